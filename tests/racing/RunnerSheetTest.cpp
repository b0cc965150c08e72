#include "RaceSceneFixture.h"

#include "horses/HorseArt.h"
#include "platform/render/Texture.h"
#include "platform/scene/FrameClip.h"

namespace sendrix::testing {
namespace {

class RunnerSheet : public RaceSceneTest {
protected:
    RunnerSheet() : art(*HorseArt::symbol("HorseSpriteSheetVector")) {}
    static HorseData horse(double cloth, double number, double saddle = 0, int boosters = 0) {
        HorseData h;
        h.nCol1 = 0x222222, h.nCol2 = 0x8B5A2B, h.nCol3 = cloth, h.nCol4 = number, h.nCol5 = 0xFFFF00;
        h.nSaddleType = int(saddle);
        h.nBoosters = boosters;
        return h;
    }
    platform::VectorArt art;
};

TEST_F(RunnerSheet, ScaleFollowsTheStageAndStaysUnderTheTextureLimit) {
    struct Case {
        double height;
        int limit;
        double scale;
    };
    for (const Case& c : {Case{480, 4096, 1}, Case{720, 4096, 1.5}, Case{1440, 2048, 2040 / 798.0}, Case{1440, 4096, 3},
                          Case{2880, 4096, 4080 / 798.0}}) {
        EXPECT_DOUBLE_EQ(HorseSpriteSheet::sheetScale(c.height, c.limit), c.scale) << c.height << " " << c.limit;
    }
    // Held to the 2048 limit, the runners come out about 15 % smaller than the stalls around them.
    EXPECT_NEAR(1 - HorseSpriteSheet::sheetScale(1440, 2048) / 3, 0.15, 0.01);
}

TEST_F(RunnerSheet, BitmapAndFramesAreTheArtTimesTheScale) {
    struct Case {
        double height;
        int width, tall;
    };
    for (const Case& c : {Case{480, 799, 513}, Case{720, 1198, 770}}) {
        HorseSpriteSheet::stageHeight = c.height;
        auto sheet = HorseSpriteSheet::createSpriteSheet(art, horse(0, 0xFFFFFF), 1);
        double s = c.height / 480;
        EXPECT_EQ(sheet->texture->pixelWidth(), c.width);
        EXPECT_EQ(sheet->texture->pixelHeight(), c.tall);
        ASSERT_EQ(sheet->runFrames->numFrames(), 11);
        ASSERT_EQ(sheet->standFrames->numFrames(), 2);
        sheet->runFrames->setCurrentFrame(0);
        auto run = sheet->runFrames->texture();
        EXPECT_FLOAT_EQ(run->region().x, float(359 * s));
        EXPECT_FLOAT_EQ(run->region().y, 0);
        EXPECT_FLOAT_EQ(run->frame().y, float(-5 * s));
        EXPECT_FLOAT_EQ(run->width(), float(229 * s));
        EXPECT_FLOAT_EQ(run->height(), float(135 * s));
        sheet->runFrames->setCurrentFrame(10);
        EXPECT_FLOAT_EQ(sheet->runFrames->texture()->frame().x, float(-2 * s)) << "run_10 is the last frame";
        auto stand = sheet->standFrames->texture();
        EXPECT_FALSE(stand->hasFrame());
        EXPECT_FLOAT_EQ(stand->region().x, float(1 * s));
        EXPECT_FLOAT_EQ(stand->width(), float(178 * s));
    }
    HorseSpriteSheet::stageHeight = 480;
}

TEST_F(RunnerSheet, SaddlePatternNumberAndGlows) {
    struct Case {
        double saddle;
        int pattern;
    };
    for (const Case& c : {Case{405, 5}, Case{4057, 5}, Case{5, 5}, Case{410, 0}, Case{411, 0}, Case{0, 0}}) {
        auto look = HorseSpriteSheet::dress(art, horse(0, 0, c.saddle), 3);
        EXPECT_EQ(look.pattern, c.pattern) << c.saddle;
        for (int layer = 1; layer <= 9; ++layer)
            EXPECT_EQ(art.part("saddle" + std::to_string(layer)).visible(), layer == c.pattern) << c.saddle;
    }
    // A dark number on a dark cloth glows light grey; a light cloth (or number) gets black.
    EXPECT_EQ(HorseSpriteSheet::dress(art, horse(0x111111, 0x222222), 1).numberGlow.color, 0xCCCCCCu);
    EXPECT_EQ(HorseSpriteSheet::dress(art, horse(0xF5F5F5, 0x222222), 1).numberGlow.color, 0x000000u);
    EXPECT_EQ(HorseSpriteSheet::dress(art, horse(0x111111, 0xFFFFFF), 1).numberGlow.color, 0x000000u);
    // Boosters: a red glow round the whole runner; none: no filter at all.
    auto boosted = HorseSpriteSheet::dress(art, horse(0, 0, 0, 2), 1);
    ASSERT_TRUE(boosted.boosterGlow);
    EXPECT_EQ(boosted.boosterGlow->color, 0xFF0000u);
    EXPECT_FALSE(HorseSpriteSheet::dress(art, horse(0, 0, 0, 0), 1).boosterGlow);
}

TEST_F(RunnerSheet, OneHolderShowsAndNumberZeroDrawsOneToSix) {
    for (double chance : {0.0, 0.01, 0.5, 0.99}) {
        HorseSpriteSheet::random = [chance] { return chance; };
        int number = HorseSpriteSheet::dress(art, horse(0, 0), 0).number;
        EXPECT_GE(number, 1);
        EXPECT_LE(number, 6);
        for (int n = 1; n <= 6; ++n) EXPECT_EQ(art.part("num" + std::to_string(n)).visible(), n == number);
    }
}

// One art instance serves every sheet: each shows only its own number and pattern, whatever came before.
TEST_F(RunnerSheet, SixSheetsInARowEachShowTheirOwn) {
    std::vector<platform::Bitmap> alone, inRow;
    auto dressed = [&](platform::VectorArt& a, int i) {
        HorseSpriteSheet::dress(a, horse(0x1E3A8A, 0xFFFFFF, 401 + i), i + 1);
        a.setScale(0.5);
        return a.rasterize();
    };
    for (int i = 0; i < 6; ++i) inRow.push_back(dressed(art, i));
    for (int i = 0; i < 6; ++i) {
        auto fresh = *HorseArt::symbol("HorseSpriteSheetVector");
        alone.push_back(dressed(fresh, i));
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(inRow[i].pixels, alone[i].pixels) << "sheet " << i + 1;
    EXPECT_NE(inRow[0].pixels, inRow[1].pixels);
}

// The sheet's picture is the dressed art drawn in one go, whichever way it is made: the number's glow drawn in
// boxes of its own lands on the same pixels, off by at most one level of 255 on a few pixels where the number and its
// glow blend with the art under them.
TEST_F(RunnerSheet, PictureIsTheArtDrawnInOneGo) {
    struct Case {
        double height, cloth, number, saddle;
        int holder, boosters;
    };
    for (const Case& c : {Case{480, 0x1E3A8A, 0xFFFFFF, 401, 1, 0}, Case{720, 0x111111, 0x222222, 405, 6, 0},
                          Case{720, 0xF5F5F5, 0xC02020, 0, 3, 0}, Case{1080, 0x1E3A8A, 0xFFFF00, 409, 4, 0},
                          Case{720, 0x1E3A8A, 0xFFFFFF, 402, 2, 3}}) {
        auto look = HorseSpriteSheet::dress(art, horse(c.cloth, c.number, c.saddle, c.boosters), c.holder);
        double scale = c.height / 480;
        art.setScale(scale);
        int width = int(std::ceil(HorseSpriteSheet::ArtWidth * scale - 1e-7)) + 1;
        int height = int(std::ceil(HorseSpriteSheet::ArtHeight * scale - 1e-7));
        platform::Bitmap once = art.rasterize(width, height);
        platform::Bitmap made =
            HorseSpriteSheet::picture(art, horse(c.cloth, c.number, c.saddle, c.boosters), look, width, height);
        ASSERT_EQ(made.width, once.width);
        ASSERT_EQ(made.height, once.height);
        // Compared premultiplied: the colour of a nearly clear pixel says little.
        int worst = 0, differing = 0;
        for (std::size_t i = 0; i < once.pixels.size(); ++i) {
            std::uint32_t a = once.pixels[i], b = made.pixels[i];
            int most = std::abs(int(a >> 24) - int(b >> 24));
            for (int shift : {0, 8, 16}) {
                double ca = double(a >> shift & 255) * double(a >> 24) / 255;
                double cb = double(b >> shift & 255) * double(b >> 24) / 255;
                most = std::max(most, int(std::lround(std::abs(ca - cb))));
            }
            worst = std::max(worst, most);
            differing += most > 0;
        }
        std::string at = std::to_string(int(c.height)) + " number " + std::to_string(c.holder);

        EXPECT_LE(worst, 1) << at;
        EXPECT_LT(differing, int(once.pixels.size() / 1000)) << at;
        if (c.boosters > 0) {
            EXPECT_EQ(made.pixels, once.pixels) << "a glowing runner is drawn in one go";
        }
        // The art is left dressed as it was: the next sheet starts from it.
        EXPECT_TRUE(art.part("num" + std::to_string(c.holder)).visible()) << at;
        EXPECT_EQ(art.rasterize(width, height).pixels, once.pixels) << at;
    }
}

}  // namespace
}  // namespace sendrix::testing
