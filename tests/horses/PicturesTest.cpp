/*
 * Draws horse portraits, standing horses and saddles from the packaged art and checks the pixels:
 * size, colour counts, outline and glow. Most checks compare two pictures that differ in one
 * argument, so that shading and line art common to both cancel out. The pure rules behind them,
 * the saddle type and the number's glow colour, have table tests that need no art. Some results
 * are also saved as PNG files, which no test reads back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "PictureFixture.h"
#include "horses/HorseArt.h"
#include "horses/HorsePortraitImage.h"
#include "horses/HorseStandingImage.h"
#include "horses/Saddle.h"
#include "platform/render/Texture.h"
#include "records/Item.h"

using namespace sendrix;
using platform::Bitmap;

namespace {
// Stands for a number that a record never received; drawing has to take it as 0, black.
const double Unset = std::numeric_limits<double>::quiet_NaN();
}

TEST(SaddleType, TurnsSaddleIdsAndTypesIntoPatternLayers) {
    struct Case {
        double value;
        int type;
    };
    // Values 1 to 9 count as they are and 401 to 409 by their last digit. Four digits starting
    // with 40 lose the last one first: 4013 becomes 401 and gives 1. 411 and 4110 lead past layer
    // 9 and give 0, as do 0, negative, unset and other values. Fractions are cut, so 405.7 gives
    // 5.
    const Case cases[] = {
        {401, 1}, {405, 5},  {409, 9}, {4050, 5}, {4059, 5}, {4013, 1}, {5, 5},     {1, 1},     {9, 9},    {410, 0},
        {411, 0}, {4110, 0}, {0, 0},   {150, 0},  {10, 0},   {-5, 0},   {405.7, 5}, {Unset, 0}, {1000, 0}, {1001, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Saddle::saddleType(c.value), c.type) << c.value;
}

TEST_F(PictureTest, PicturesHaveTheSizesAsked) {
    struct Case {
        const char* what;
        // Drawn while the table is built, so a failure inside drawing shows before the first size
        // is compared.
        Bitmap picture;
        int width, height;
    };
    // Margins make pictures larger than asked. The saddle is (160 + 5) by (124 + 5) units: at 48 /
    // 160 = 0.3 that is 49.5 by 38.7, rounded up to 50 by 39. A final false gives the height
    // instead of the width, and 271 high yields the same standing horse as 381 wide.
    const Case cases[] = {
        {"portrait by width", HorsePortraitImage::drawBitmap(120, 1, 0, 0xFFFFFF), 120, 120},
        {"portrait by height", HorsePortraitImage::drawBitmap(75, 3, 0, 0, true, true, false), 75, 75},
        {"standing horse 381 wide", HorseStandingImage::drawBitmap(381, 0, 0, 0, 0), 383, 273},
        {"standing horse 271 high", HorseStandingImage::drawBitmap(271, 0, 0, 0, 0, false), 383, 273},
        {"standing horse half size", HorseStandingImage::drawBitmap(190, 0, 0, 0, 0), 191, 137},
        // 160 x 124 art with a 5 unit margin, at 48 / 160.
        {"saddle 48 wide", Saddle::createBitmap(48, SaddleStyle{405, 0, 0xFFFFFF, 0xFF0000}), 50, 39},
        {"saddle 160 wide", Saddle::createBitmap(160, SaddleStyle{}), 165, 129},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.picture.width, c.width) << c.what;
        EXPECT_EQ(c.picture.height, c.height) << c.what;
    }
    auto texture = HorsePortraitImage::drawTexture(90, 2, 0, 0);
    EXPECT_EQ(texture->pixelWidth(), 90);
    EXPECT_FALSE(texture->source().empty()) << "the portrait keeps its pixels for a lost graphics context";
    EXPECT_TRUE(Saddle::create(48, Item{})->source().empty()) << "a saddle lets them go";
    // A size of 0 gives an empty bitmap instead of an error.
    EXPECT_EQ(HorsePortraitImage::drawBitmap(0, 1, 0, 0).width, 0) << "nothing to draw is no crash";
}

TEST_F(PictureTest, TintsColourTheHairAndBodyAndKeepTheShape) {
    // Colours as records carry them: 16777216 is one above white and draws black, as does an unset colour.
    struct Case {
        double colour;
        std::uint32_t shows;
    };
    // Only the low 24 bits count: 16777216 is 0x1000000 and leaves 0, and 0x1A2B3C + 0x5000000
    // leaves 0x1A2B3C.
    const Case cases[] = {{0xC98B3C, 0xC98B3C}, {0x3355FF, 0x3355FF}, {0xFFFFFF, 0xFFFFFF},
                          {16777216, 0x000000}, {Unset, 0x000000},    {0x1A2B3C + 0x5000000, 0x1A2B3C}};
    // The reference with both tints grey. Line art that is black or white whatever the tint
    // appears in it too and is subtracted below.
    Bitmap grey = HorsePortraitImage::drawBitmap(200, 3, 0x808080, 0x808080, false, false);
    for (const Case& c : cases) {
        Bitmap body = HorsePortraitImage::drawBitmap(200, 3, 0x808080, c.colour, false, false);
        Bitmap hair = HorsePortraitImage::drawBitmap(200, 3, c.colour, 0x808080, false, false);
        EXPECT_TRUE(sameAlpha(body, grey)) << "a tint changes colours, never the outline";
        EXPECT_TRUE(sameAlpha(hair, grey));
        // Flat, unshaded parts of the head show the colour exactly; the hair covers less than the body.
        int bodyPixels = countColour(body, c.shows) - countColour(grey, c.shows);
        int hairPixels = countColour(hair, c.shows) - countColour(grey, c.shows);
        EXPECT_GT(bodyPixels, 2000) << std::hex << c.shows;
        EXPECT_GT(hairPixels, 300) << std::hex << c.shows;
        EXPECT_GT(bodyPixels, hairPixels);
    }
    Bitmap standing = HorseStandingImage::drawBitmap(381, 0x222222, 0xC98B3C, 0x4F7A2E, 0xFFFFFF);
    EXPECT_GT(countColour(standing, 0xC98B3C), 5000) << "body";
    EXPECT_GT(countColour(standing, 0x4F7A2E), 500) << "saddle cloth";
    keep(standing, "standing-horse");
}

TEST_F(PictureTest, GenderPicksTheHeadAndBackgroundsShowOneAtMost) {
    auto portrait = [](int gender, bool background = true, bool alt = false) {
        return HorsePortraitImage::drawBitmap(100, gender, 0x5B3A1E, 0xA1671D, background, true, true, alt);
    };
    Bitmap male = portrait(0), mare = portrait(1);
    EXPECT_NE(male.pixels, mare.pixels);
    // Only gender 1 has a head of its own here; the others, even 7 and -1, fall back to the one
    // for 0.
    for (int gender : {2, 3, 7, -1}) EXPECT_EQ(portrait(gender).pixels, male.pixels) << gender;

    Bitmap none = portrait(1, false), normal = portrait(1, true), alternative = portrait(1, true, true);
    EXPECT_EQ(portrait(1, false, true).pixels, none.pixels) << "no background wins over the alternative one";
    EXPECT_NE(normal.pixels, alternative.pixels);
    EXPECT_NE(normal.pixels, none.pixels);
    // The top left corner lies outside the head: background there, or nothing.
    EXPECT_EQ(alpha(none.at(8, 8)), 0);
    EXPECT_EQ(alpha(normal.at(8, 8)), 255);
    keep(normal, "portrait-mare");
    keep(portrait(3, false), "portrait-stallion-plain");
}

TEST_F(PictureTest, BoostedHorsesGlowRed) {
    Bitmap plain = HorsePortraitImage::drawBitmap(200, 1, 0x222222, 0xEEEEEE, false, false);
    // The 2 at the end switches the glow on. Neither picture has a background, which would fill
    // the pixels where the halo is looked for.
    Bitmap boosted = HorsePortraitImage::drawBitmap(200, 1, 0x222222, 0xEEEEEE, false, false, true, false, 2);
    int halo = 0;
    for (std::size_t i = 0; i < plain.pixels.size(); ++i) {
        std::uint32_t p = boosted.pixels[i];
        // Counts only pixels that are empty in the plain portrait, so red within the head cannot
        // pass for a halo.
        if (alpha(plain.pixels[i]) == 0 && alpha(p) > 20 && red(p) > 200 && green(p) < 60 && blue(p) < 60) ++halo;
    }
    EXPECT_GT(halo, 500) << "a red halo round the head where the plain portrait is empty";
    keep(boosted, "portrait-boosted");
}

TEST_F(PictureTest, SaddlePatternFollowsTheTypeRule) {
    // The colours after the id are cloth, number and pattern, all different, so each can be
    // counted by itself.
    auto saddle = [](double id) { return Saddle::createBitmap(160, SaddleStyle{id, 0x29241E, 0xFFFFFF, 0xFBB040}); };
    Bitmap five = saddle(405), plain = saddle(0);
    EXPECT_NE(five.pixels, plain.pixels);
    EXPECT_GT(countColour(five, 0xFBB040), 300) << "the pattern in its colour";
    // Type 0 shows no pattern layer, so the pattern's colour must not appear anywhere.
    EXPECT_EQ(countColour(plain, 0xFBB040), 0);
    for (double id : {4051.0, 4059.0, 5.0}) EXPECT_EQ(saddle(id).pixels, five.pixels) << id;
    for (double id : {410.0, 411.0, 150.0}) EXPECT_EQ(saddle(id).pixels, plain.pixels) << id;
    EXPECT_NE(saddle(404).pixels, five.pixels) << "each type its own layer";
    EXPECT_GT(countColour(plain, 0x29241E), 2000) << "cloth";
    EXPECT_GT(countColour(plain, 0xFFFFFF), 50) << "number";
    for (int id = 401; id <= 411; ++id) keep(saddle(id), "saddle-" + std::to_string(id));
}

TEST(NumberGlow, LightGreyOnlyWhereNumberAndClothAreBothDark) {
    struct Case {
        double number, cloth;
        std::uint32_t glow;
    };
    // The light glow needs both colours dark: 0x8B3417 on 0x29241E still counts, but 0xA1A1A1 on
    // black does not and gets the black glow. 16777216 and an unset cloth both read as black,
    // hence the light glow in the last case.
    const Case cases[] = {
        {0x000000, 0x000000, 0xCCCCCC}, {0xFFFFFF, 0x000000, 0x000000}, {0x000000, 0xFFFFFF, 0x000000},
        {0x8B3417, 0x29241E, 0xCCCCCC}, {0xA1A1A1, 0x000000, 0x000000}, {16777216, Unset, 0xCCCCCC},
    };
    for (const Case& c : cases) {
        platform::Glow g = HorseArt::numberGlow(c.number, c.cloth);
        EXPECT_EQ(g.color, c.glow) << std::hex << c.number << " on " << c.cloth;
        EXPECT_EQ(g.blurX, 2);
        EXPECT_EQ(g.strength, 5);
    }
}

TEST_F(PictureTest, SaddleNumberGlowShowsOnADarkCloth) {
    // A black number on a black cloth reads only by its light halo: against the same saddle drawn without
    // any glow, pixels round the digit turn lighter.
    Bitmap dark = Saddle::createBitmap(160, SaddleStyle{0, 0x000000, 0x000000, 0});
    auto art = HorseArt::symbol("SaddleDesigner");
    ASSERT_TRUE(art);
    // Saddle id 0 shows no pattern, so all nine layers have to be hidden by hand to match; one
    // left visible would differ for reasons other than the glow.
    for (int layer = 1; layer <= 9; ++layer) art->part("saddle" + std::to_string(layer)).setVisible(false);
    art->part("saddle").tint(0);
    art->part("num1").part("num1").tint(0);
    // Drawn at the size of the first picture, so that pixels can be compared index by index.
    Bitmap unlit = art->rasterize(dark.width, dark.height);
    int lighter = 0;
    // The glow is grey, so the red channel alone tells light from dark; the margin of 30 ignores
    // slight differences in edge smoothing.
    for (std::size_t i = 0; i < dark.pixels.size(); ++i)
        if (red(dark.pixels[i]) > red(unlit.pixels[i]) + 30) ++lighter;
    EXPECT_GT(lighter, 40);
    keep(dark, "saddle-black-on-black");
}
