/*
 * Pins how a short side in pixels and a density turn into a text scale, a texture scale and a set
 * of font sizes. Both scales are a density factor times a multiplier chosen by the short side in
 * inches: the text factor is the density / 326, the texture factor a fixed band. The tests walk
 * the edges of bands, multipliers and font rows, then input with no usable size or density.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "theme/ScreenMetrics.h"

namespace sendrix {
namespace {

struct Case {
    int shortSide;
    double dpi;
    double textScale, textureScale;
    double fontSize3;  // names the ladder row: 24, 28, 30, 32 or 34
};

void expectMeasures(const Case& c) {
    ScreenMetrics m = ScreenMetrics::measure(c.shortSide, c.dpi);
    SCOPED_TRACE(::testing::Message() << c.shortSide << " px at " << c.dpi << " dpi");
    // Decimals in the tables are rounded to four places, so half a unit of the fourth place is
    // allowed.
    EXPECT_NEAR(m.textScale, c.textScale, 5e-5);
    EXPECT_NEAR(m.textureScale, c.textureScale, 5e-5);
    EXPECT_EQ(m.fontSize3, c.fontSize3);
}

TEST(ScreenMetrics, WorkedExamples) {
    // For 700 px at 250 dpi: 2.8 inches gives the multiplier 1.5, so text is 250 / 326 * 1.5 =
    // 1.1503 and texture is 0.75 * 1.5 = 1.125.
    const Case cases[] = {
        {640, 326, 1, 1, 24},          {750, 326, 1.15, 1.15, 30},    {900, 400, 1.227, 1.25, 30},
        {900, 520, 1.5951, 1, 24},     {700, 250, 1.1503, 1.125, 32}, {800, 240, 1.2515, 1.3125, 34},
        {768, 132, 0.8098, 1.125, 34},
    };
    for (const auto& c : cases) expectMeasures(c);
}

TEST(ScreenMetrics, DensityBandsTakeTheNextBandUpAtTheirEdgeAndFallBackToOneFrom500) {
    // A short side of 2.2 inches keeps both multipliers at 1, so the texture scale is the band alone,
    // while the text scale keeps following the density.
    const double bands[][2] = {{199, 0.5},  {200, 0.75}, {299, 0.75}, {300, 1}, {399, 1},
                               {400, 1.25}, {499, 1.25}, {500, 1},    {800, 1}};
    for (const auto& [dpi, band] : bands) {
        int side = int(std::lround(dpi * 2.2));
        ScreenMetrics m = ScreenMetrics::measure(side, dpi);
        EXPECT_DOUBLE_EQ(m.textureScale, band) << dpi << " dpi";
        EXPECT_NEAR(m.textScale, dpi / 326, 1e-9) << dpi << " dpi";
    }
}

TEST(ScreenMetrics, ShortSideEdgesPickLadderRowsAndMultipliers) {
    // At 100 dpi the band factor is 0.5 and the short side in inches is the pixels / 100.
    const Case cases[] = {
        {199, 100, 1 / 3.26, 0.5, 24},      {200, 100, 1 / 3.26, 0.5, 28},      {209, 100, 1 / 3.26, 0.5, 28},
        {210, 100, 1 / 3.26, 0.5, 30},      {230, 100, 1.15 / 3.26, 0.575, 30}, {240, 100, 1.25 / 3.26, 0.625, 30},
        {250, 100, 1.25 / 3.26, 0.625, 30}, {251, 100, 1.25 / 3.26, 0.625, 32}, {260, 100, 1.35 / 3.26, 0.675, 32},
        {270, 100, 1.5 / 3.26, 0.75, 32},   {310, 100, 1.7 / 3.26, 0.875, 32},  {311, 100, 1.7 / 3.26, 0.875, 34},
        {400, 100, 1.7 / 3.26, 0.875, 34},  {401, 100, 1.9 / 3.26, 1.05, 34},   {500, 100, 1.9 / 3.26, 1.05, 34},
        {501, 100, 2 / 3.26, 1.125, 34},
    };
    for (const auto& c : cases) expectMeasures(c);
}

TEST(ScreenMetrics, EachLadderRowGivesItsWholeSetOfSteps) {
    struct Row {
        int shortSide;
        double steps[7];
    } rows[] = {
        {150, {20, 22, 24, 33, 41, 47, 54}}, {205, {20, 24, 28, 36, 42, 48, 56}}, {220, {20, 25, 30, 40, 50, 60, 80}},
        {280, {21, 26, 32, 42, 53, 66, 83}}, {350, {22, 27, 34, 43, 55, 70, 90}},
    };
    for (const auto& r : rows) {
        ScreenMetrics m = ScreenMetrics::measure(r.shortSide, 100);
        // The last entry is fontSize8, so a failure at step 6 means that field.
        double got[] = {m.fontSize1, m.fontSize2, m.fontSize3, m.fontSize4, m.fontSize5, m.fontSize6, m.fontSize8};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(got[i], r.steps[i]) << r.shortSide << " px, step " << i;
    }
}

TEST(ScreenMetrics, UnknownDensityGivesReadableTextNotNothing) {
    const double unknown[] = {0, -5, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    ScreenMetrics fallback = ScreenMetrics::measure(1080, 96);
    for (double dpi : unknown) {
        ScreenMetrics m = ScreenMetrics::measure(1080, dpi);
        // Equality alone would pass if the 96 dpi result were itself zero, hence this floor.
        EXPECT_GT(m.textScale, 0.2) << dpi;
        EXPECT_DOUBLE_EQ(m.textScale, fallback.textScale) << dpi;
        EXPECT_DOUBLE_EQ(m.textureScale, fallback.textureScale) << dpi;
    }
    // With no short side the multiplier stays 1, and the density of 326 then gives exactly 1.
    ScreenMetrics none = ScreenMetrics::measure(0, 326);
    EXPECT_DOUBLE_EQ(none.textScale, 1) << "no screen at all still measures";
    EXPECT_EQ(none.fontSize3, 24);
}

}  // namespace
}  // namespace sendrix
