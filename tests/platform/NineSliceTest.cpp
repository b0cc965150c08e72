/*
 * Checks how a nine-slice picture divides a texture and a target size into four edges per axis.
 * The first three tests call the grid calculation directly, with ordinary, out-of-range and
 * rounding-prone input; the last goes through an image, whose size decides its grid. In each edge
 * array, entries 0 and 3 are the outer edges and entries 1 and 2 bound the centre cell.
 */
#include <gtest/gtest.h>

#include "platform/scene/NineSliceImage.h"

using namespace platform;

TEST(NineSlice, GridKeepsCornersAndShrinksThemInProportion) {
    // A 100x60 skin with a centre cell at 20,10 of 50x30: fixed columns 20 and 30, fixed rows 10 and 20.
    struct Case {
        const char* what;
        float w, h;
        std::array<float, 4> dstX, dstY;
    };
    // Above 50x30 only the middle grows: at width 300 the right column keeps its 30, so its edge
    // is 300 - 30 = 270. Below that the centre is empty and the fixed cells share what is left:
    // width 25 is half of 50, so the columns become 10 and 15.
    const Case cases[] = {
        {"natural size", 100, 60, {0, 20, 70, 100}, {0, 10, 40, 60}},
        {"stretched", 300, 200, {0, 20, 270, 300}, {0, 10, 180, 200}},
        {"exactly the fixed cells", 50, 30, {0, 20, 20, 50}, {0, 10, 10, 30}},
        {"smaller than the fixed cells", 25, 15, {0, 10, 10, 25}, {0, 5, 5, 15}},
        {"zero size", 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"negative size counts as zero", -10, -10, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = NineSliceGrid::compute(100, 60, {20, 10, 50, 30}, c.w, c.h);
        EXPECT_EQ(g.srcX, (std::array<float, 4>{0, 20, 70, 100}));
        EXPECT_EQ(g.srcY, (std::array<float, 4>{0, 10, 40, 60}));
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(g.dstX[i], c.dstX[i]);
            EXPECT_FLOAT_EQ(g.dstY[i], c.dstY[i]);
        }
    }
}

TEST(NineSlice, CentreOutsideTheTextureNeverInvertsCells) {
    struct Case {
        const char* what;
        Rect centre;
    };
    const Case cases[] = {
        {"centre past the right edge", {80, 10, 50, 30}},
        {"negative origin", {-10, -10, 20, 20}},
        {"negative size", {20, 10, -5, -5}},
        {"centre larger than the texture", {0, 0, 500, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (float target : {0.f, 10.f, 40.f, 400.f}) {
            auto g = NineSliceGrid::compute(100, 60, c.centre, target, target);
            // Equal neighbours pass because a cell may be empty; only an edge lying before the
            // previous one fails.
            for (int i = 0; i < 3; ++i) {
                EXPECT_LE(g.srcX[i], g.srcX[i + 1]);
                EXPECT_LE(g.srcY[i], g.srcY[i + 1]);
                EXPECT_LE(g.dstX[i], g.dstX[i + 1]);
                EXPECT_LE(g.dstY[i], g.dstY[i + 1]);
            }
            EXPECT_FLOAT_EQ(g.dstX[3], target);
            EXPECT_FLOAT_EQ(g.srcX[3], 100);
        }
    }
}

// Found by the fuzzer: shrinking fixed cells in proportion rounded a cell edge a hair past the target.
TEST(NineSlice, RoundingNeverTurnsACellInsideOut) {
    // Hex literals name these floats exactly. Shortened decimals could round to neighbouring
    // values and miss the case.
    auto g = NineSliceGrid::compute(0x1.40d8cap-31f, 0x1.40604p-25f, {0x1.64406p-25f, 0, 0x1.fcp-126f, 0x1p-63f},
                                    0x1.604062p-63f, 0x1.406066p-25f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_LE(g.dstX[i], g.dstX[i + 1]) << i;
        EXPECT_LE(g.dstY[i], g.dstY[i + 1]) << i;
    }
}

TEST(NineSlice, ImageSizeDrivesItsGrid) {
    auto tex = Texture::fromBitmap(Bitmap(100, 60, 0xFFFFFFFF));
    NineSliceImage skin(tex, {20, 10, 50, 30});
    EXPECT_FLOAT_EQ(skin.width(), 100);
    skin.setSize(400, 80);
    EXPECT_FLOAT_EQ(skin.width(), 400);
    EXPECT_FLOAT_EQ(skin.scaleX(), 1);
    // The right column keeps its 30, so its edge is 400 - 30.
    EXPECT_FLOAT_EQ(skin.grid().dstX[2], 370);
}
