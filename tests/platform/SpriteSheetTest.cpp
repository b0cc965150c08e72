/*
 * Checks how a sprite sheet cuts named regions out of one bitmap and places each cut inside an
 * optional larger frame. Regions are given in unscaled units, and the sheet multiplies them by its
 * scale. From there they are used in two ways: copied into bitmaps of their own, or turned into
 * sub-textures of an uploaded picture for a frame clip. The second way first takes the bitmap out
 * of the sheet, so the regions must remain usable without the pixels.
 */
#include <gtest/gtest.h>

#include "platform/scene/FrameClip.h"
#include "platform/art/SpriteSheet.h"

using platform::Bitmap;
using platform::SpriteRect;
using platform::SpriteRegion;
using platform::SpriteSheet;

namespace {

// The runner sheet's thirteen poses: two standing without frames, eleven running in one 229 x 135 frame.
std::vector<SpriteRegion> runnerRegions() {
    // The frame offsets count only when framed is true. They are zero or negative because they
    // give the frame's corner as seen from the cut.
    struct Row {
        const char* name;
        double x, y, w, h;
        bool framed;
        double fx, fy;
    };
    // run_10 stands before run_09, and the check for name order depends on it; sorting this table
    // would make that check prove nothing.
    const Row rows[] = {
        {"stand_0", 1, 0, 178, 134, false, 0, 0},      {"stand_1", 181, 0, 178, 134, false, 0, 0},
        {"run_00", 359, 0, 229, 130, true, 0, -5},     {"run_01", 588, 0, 210, 135, true, -9, 0},
        {"run_02", 1, 133, 209, 123, true, -10, -5},   {"run_03", 213, 133, 206, 126, true, -12, -6},
        {"run_04", 419, 133, 208, 126, true, -11, -6}, {"run_05", 1, 258, 205, 130, true, -12, -5},
        {"run_06", 208, 259, 211, 128, true, -8, -7},  {"run_07", 419, 259, 210, 124, true, -9, -11},
        {"run_08", 1, 387, 210, 126, true, -9, -9},    {"run_10", 433, 386, 225, 126, true, -2, -9},
        {"run_09", 213, 387, 216, 126, true, -7, -9},
    };
    std::vector<SpriteRegion> out;
    for (const Row& r : rows) {
        // A region starts without a frame, which is different from a frame of zero size: without
        // one, the cut's own size is used.
        SpriteRegion region{r.name, {r.x, r.y, r.w, r.h}, std::nullopt};
        if (r.framed) region.frame = SpriteRect{r.fx, r.fy, 229, 135};
        out.push_back(region);
    }
    return out;
}

}  // namespace

TEST(SpriteSheet, CutsNamedRegionsScaledWithTheirFrames) {
    for (double scale : {1.0, 1.5}) {
        // The bitmap is made at the scaled size, cut down to whole pixels (799 * 1.5 gives 1198),
        // while the regions go in unscaled.
        SpriteSheet sheet(Bitmap(int(799 * scale), int(513 * scale)), runnerRegions(), scale);
        auto run = sheet.regionsWithPrefix("run_");
        ASSERT_EQ(run.size(), 11u);
        EXPECT_EQ(run.front()->name, "run_00");
        EXPECT_EQ(run[9]->name, "run_09") << "frames come in name order, not table order";
        EXPECT_EQ(run.back()->name, "run_10");
        // The cuts differ in size, but every pose must report the same frame, or the figure would
        // jump from one frame to the next.
        for (const SpriteRegion* r : run) {
            auto p = SpriteSheet::placement(*r);
            EXPECT_DOUBLE_EQ(p.frameWidth, 229 * scale) << r->name;
            EXPECT_DOUBLE_EQ(p.frameHeight, 135 * scale) << r->name;
        }
        // The placement turns the sign round: a frame corner at -9 puts the cut 9 to the right,
        // 13.5 at scale 1.5.
        auto p01 = SpriteSheet::placement(*sheet.region("run_01"));
        EXPECT_DOUBLE_EQ(p01.offsetX, 9 * scale);
        EXPECT_DOUBLE_EQ(p01.offsetY, 0);
        EXPECT_DOUBLE_EQ(sheet.region("run_01")->region.x, 588 * scale);

        auto stand = sheet.regionsWithPrefix("stand_");
        ASSERT_EQ(stand.size(), 2u);
        auto ps = SpriteSheet::placement(*stand[1]);
        EXPECT_DOUBLE_EQ(ps.offsetX, 0);
        EXPECT_DOUBLE_EQ(ps.frameWidth, 178 * scale) << "an unframed cut is its own frame";
        EXPECT_EQ(sheet.region("run_11"), nullptr);
    }
}

TEST(SpriteSheet, FrameBitmapPlacesTheCutInsideItsFrame) {
    Bitmap pixels(4, 2);
    // Each pixel holds its column number plus one, the same in both rows, so a copied pixel tells
    // which column it came from.
    for (int x = 0; x < 4; ++x) pixels.at(x, 0) = pixels.at(x, 1) = 0xFF000000u | std::uint32_t(x + 1);
    SpriteSheet sheet(pixels, {{"a", {2, 0, 2, 2}, SpriteRect{-1, -2, 4, 5}}, {"b", {0, 0, 2, 2}, std::nullopt}});
    Bitmap a = sheet.frameBitmap(*sheet.region("a"));
    ASSERT_EQ(a.width, 4);
    ASSERT_EQ(a.height, 5);
    // The cut starts at column 2 and sits 1 right and 2 down in its 4x5 frame. So 1,2 shows column
    // 2, value 3, and 2,3 shows column 3, value 4. Pixels the cut does not reach stay 0.
    EXPECT_EQ(a.at(1, 2), 0xFF000003u);
    EXPECT_EQ(a.at(2, 3), 0xFF000004u);
    EXPECT_EQ(a.at(0, 0), 0u);
    EXPECT_EQ(a.at(3, 4), 0u);
    Bitmap b = sheet.frameBitmap(*sheet.region("b"));
    EXPECT_EQ(b.width, 2);
    // Without a frame the cut begins at 0,0, so 1,1 is column 1 and holds 2.
    EXPECT_EQ(b.at(1, 1), 0xFF000002u);
    Bitmap taken = sheet.takeBitmap();
    EXPECT_EQ(taken.width, 4);
    EXPECT_EQ(sheet.regions().size(), 2u) << "regions outlive the upload of the pixels";
}

TEST(SpriteSheet, FeedsAFrameClipWithFramedSubTextures) {
    const double scale = 2;
    SpriteSheet sheet(Bitmap(int(799 * scale), int(513 * scale)), runnerRegions(), scale);
    // The sheet gives up its pixels here, so the textures below can be built only from its regions
    // and the texture passed in.
    auto texture = platform::Texture::fromBitmap(sheet.takeBitmap());
    platform::FrameClock clock;
    platform::FrameClip run(sheet.textures(texture, "run_"), 21, clock);
    ASSERT_EQ(run.numFrames(), 11);
    auto frames = sheet.textures(texture, "run_");
    for (const auto& frame : frames) {
        EXPECT_FLOAT_EQ(frame->width(), 229 * scale);
        EXPECT_FLOAT_EQ(frame->height(), 135 * scale);
    }
    // Entry 1 is run_01: its region starts at 588 * 2 = 1176. The texture's frame keeps the
    // negative sign, -18, where placement gives a positive offset.
    EXPECT_FLOAT_EQ(frames[1]->region().x, 588 * scale);
    EXPECT_FLOAT_EQ(frames[1]->frame().x, -9 * scale);
    auto stand = sheet.textures(texture, "stand_");
    ASSERT_EQ(stand.size(), 2u);
    EXPECT_FALSE(stand[0]->hasFrame());
    EXPECT_FLOAT_EQ(stand[0]->width(), 178 * scale);
    // A null texture gives an empty list, not a list of null frames.
    EXPECT_TRUE(sheet.textures(nullptr, "run_").empty());
}
