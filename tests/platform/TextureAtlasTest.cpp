/*
 * Checks how TextureAtlas turns a text descriptor and one image into named regions. Most tests
 * build the atlas in memory from a blank bitmap, since only the figures matter there; the last one
 * goes through real files in a TempFolder. Between them they cover lookup by name and prefix,
 * scaling from pixels to points, clipping to the image, and what comes back when input is bad or
 * absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "platform/render/ImageFile.h"
#include "platform/render/TextureAtlas.h"

using namespace platform;

namespace {

const char* Descriptor = R"(# name x y w h [frameX frameY frameW frameH] [centre cx cy cw ch]
gate-2 10 0 10 10
gate-10 20 0 10 10
gate-1 0 0 10 10
button 0 20 80 40 centre 20 10 40 20
star 100 0 30 20 -5 -10 40 40
gatehouse 40 0 10 10

broken 1 2 three 4
short 1 2
badcentre 0 0 1 1 centre 1 2
gate-1 50 50 5 5
)";

}  // namespace

TEST(TextureAtlas, LooksUpByNameAndPrefixInNameOrder) {
    std::vector<std::string> errors;
    TextureAtlas atlas(Texture::fromBitmap(Bitmap(256, 128)), Descriptor, &errors);

    auto button = atlas.getTexture("button");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->region(), (Rect{0, 20, 80, 40}));
    EXPECT_FLOAT_EQ(button->width(), 80);
    EXPECT_EQ(atlas.getTexture("button"), button);  // one texture per name
    EXPECT_EQ(atlas.getCentre("button"), (Rect{20, 10, 40, 20}));
    EXPECT_FALSE(atlas.getCentre("gate-1"));

    for (const char* unknown : {"", "nope", "gate", "broken", "short", "BUTTON"}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(atlas.getTexture(unknown), nullptr);
    }

    // Names sort as text, not by number, so gate-10 comes before gate-2. The hyphen sorts before
    // letters, which puts gatehouse last.
    EXPECT_EQ(atlas.getNames("gate"), (std::vector<std::string>{"gate-1", "gate-10", "gate-2", "gatehouse"}));
    EXPECT_EQ(atlas.getNames("gate-"), (std::vector<std::string>{"gate-1", "gate-10", "gate-2"}));
    auto gates = atlas.getTextures("gate-");
    ASSERT_EQ(gates.size(), 3u);
    EXPECT_FLOAT_EQ(gates[0]->region().x, 0);  // the first gate-1 line wins over the repeat
    EXPECT_FLOAT_EQ(gates[1]->region().x, 20);
    EXPECT_TRUE(atlas.getTextures("zzz").empty());

    // Each malformed line is reported with its number; the rest still load.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("line 9"), std::string::npos);
    EXPECT_NE(errors[3].find("repeated name gate-1"), std::string::npos);
}

TEST(TextureAtlas, TrimmedEntriesKeepTheirFrameAndTextureScale) {
    TextureAtlas atlas(Texture::fromBitmap(Bitmap(256, 128), 2), Descriptor);
    auto star = atlas.getTexture("star");
    ASSERT_TRUE(star);
    // At texture scale 2 every figure halves into points.
    EXPECT_EQ(star->region(), (Rect{50, 0, 15, 10}));
    EXPECT_TRUE(star->hasFrame());
    // The frame, not the trimmed region, gives the size: the region is 15 by 10 points, but width
    // and height report the frame's 20 by 20.
    EXPECT_EQ(star->frame(), (Rect{-2.5f, -5, 20, 20}));
    EXPECT_FLOAT_EQ(star->width(), 20);
    EXPECT_FLOAT_EQ(star->height(), 20);
    EXPECT_EQ(atlas.getCentre("button"), (Rect{10, 5, 20, 10}));
}

TEST(TextureAtlas, EntriesPastTheImageStayInsideIt) {
    // A descriptor that does not match its image (an old atlas next to a new descriptor).
    TextureAtlas atlas(Texture::fromBitmap(Bitmap(64, 64)), "edge 48 48 32 32\noutside 100 100 8 8\n");
    auto edge = atlas.getTexture("edge");
    ASSERT_TRUE(edge);
    // The entry asks for 48 to 80 on each axis, and the image ends at 64, so 16 remain.
    EXPECT_EQ(edge->region(), (Rect{48, 48, 16, 16}));
    auto outside = atlas.getTexture("outside");
    // An entry wholly outside still yields a texture, only with an empty region, so callers can't
    // take a non-null result to mean there is something to draw.
    ASSERT_TRUE(outside);
    EXPECT_TRUE(outside->region().empty());
}

TEST(TextureAtlas, WithoutTextureOrDescriptorAnswersNothing) {
    TextureAtlas empty(nullptr, Descriptor);
    EXPECT_EQ(empty.getTexture("button"), nullptr);
    EXPECT_TRUE(empty.getTextures("gate").empty());
    TextureAtlas blank(Texture::fromBitmap(Bitmap(4, 4)), "");
    EXPECT_TRUE(blank.getNames().empty());
}

TEST(TextureAtlas, LoadsFromFilesAndSaysWhatIsMissing) {
    namespace fs = std::filesystem;
    TempFolder folder;  // of its own: another run of the suite may write the same files at the same time
    const fs::path& dir = folder.path();
    Bitmap art(4, 2, 0xFF112233);
    art.at(3, 1) = 0x80FFFFFF;  // straight alpha survives the trip
    ASSERT_TRUE(savePng(art, (dir / "art.png").string()));
    // The temporary stream closes at the end of this statement, so the text is on disk before load
    // reads it.
    std::ofstream(dir / "art.txt") << "corner 2 0 2 2\n";

    auto atlas = TextureAtlas::load((dir / "art.png").string(), (dir / "art.txt").string(), 2);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->texture()->source().at(3, 1), 0x80FFFFFFu);
    EXPECT_EQ(atlas->texture()->source().at(0, 0), 0xFF112233u);
    ASSERT_TRUE(atlas->getTexture("corner"));
    // The scale of 2 passed to load halves the 2 pixel width to 1 point, while source() above is
    // still addressed in pixels.
    EXPECT_FLOAT_EQ(atlas->getTexture("corner")->width(), 1);

    std::vector<std::string> errors;
    EXPECT_FALSE(TextureAtlas::load((dir / "none.png").string(), (dir / "art.txt").string(), 1, &errors));
    EXPECT_FALSE(TextureAtlas::load((dir / "art.png").string(), (dir / "none.txt").string(), 1, &errors));
    // Both failed loads append to the same list, so the second message, about the descriptor, is
    // at index 1.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("none.txt"), std::string::npos);

    const char garbage[] = "not a picture at all";
    EXPECT_TRUE(decodeImage(garbage, sizeof garbage).empty());
    EXPECT_TRUE(decodeImage(nullptr, 0).empty());
}
