/*
 * Packs small generated bitmaps and inspects both halves of the result: the picture and the list
 * of entries that says where each input went. Placement is checked by geometry and by reading
 * pixels back, over every pairing of three paddings with three extrusions. Other tests cover
 * refused input and the comparison of an atlas with a list of required names. The last one sends
 * the entries through the written descriptor into the texture atlas, so that the writing and
 * reading sides must agree on the format.
 */
#include <gtest/gtest.h>

#include "platform/art/AtlasPacker.h"
#include "platform/render/TextureAtlas.h"

using platform::AtlasEntry;
using platform::AtlasPacker;
using platform::Bitmap;

namespace {

// Pictures of assorted sizes, each filled with a colour of its own and a different corner pixel.
std::vector<std::pair<std::string, Bitmap>> pictures() {
    // Two pictures share the size 64 by 64, so equal sizes must still get separate places. The
    // single pixel and the long strip are the extremes of shape.
    const int sizes[][2] = {{64, 64}, {32, 32}, {84, 75}, {5, 9}, {200, 40}, {1, 1}, {31, 63}, {64, 64}, {17, 3}};
    std::vector<std::pair<std::string, Bitmap>> out;
    std::uint32_t color = 0xFF102030;
    for (const auto& s : sizes) {
        Bitmap b(s[0], s[1], color);
        // The white corner makes a shifted or turned copy visible. In the 1 by 1 picture it is the
        // only pixel.
        b.at(0, 0) = 0xFFFFFFFF;
        // The step raises red, green and blue separately and leaves alpha at FF: 0xFF102030
        // becomes 0xFF152739. Over nine pictures no channel overflows into the next.
        color += 0x00050709;
        out.emplace_back("pic-" + std::to_string(out.size()), b);
    }
    return out;
}

bool overlaps(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh) {
    // The comparisons are strict, so boxes that only touch do not overlap: one spanning 0 to 10
    // and one starting at 10 are apart.
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

}  // namespace

TEST(AtlasPacker, PacksWithoutOverlapKeepingPaddingAndExtrusion) {
    auto input = pictures();
    for (int padding : {0, 2, 4})
        for (int extrude : {0, 1, 2}) {
            // The options are padding, extrusion and the largest side allowed, in that order.
            auto result = AtlasPacker::pack(input, {padding, extrude, 4096});
            ASSERT_TRUE(result.ok) << result.error;
            ASSERT_EQ(result.entries.size(), input.size());
            const Bitmap& image = result.image;
            for (std::size_t i = 0; i < result.entries.size(); ++i) {
                const AtlasEntry& e = result.entries[i];
                // Entries are matched to their inputs by name, so the packer may return them in
                // another order.
                const Bitmap* source = nullptr;
                for (const auto& [name, b] : input)
                    if (name == e.name) source = &b;
                ASSERT_NE(source, nullptr);
                EXPECT_EQ(e.width, source->width);
                EXPECT_EQ(e.frameWidth, source->width);
                EXPECT_EQ(e.frameX, 0);
                // The ring of extruded pixels plus the padding stays inside the image and clear of every other.
                int grow = extrude + padding;
                EXPECT_GE(e.x - grow, 0) << e.name;
                EXPECT_GE(e.y - grow, 0) << e.name;
                EXPECT_LE(e.x + e.width + grow, image.width) << e.name;
                EXPECT_LE(e.y + e.height + grow, image.height) << e.name;
                for (std::size_t j = i + 1; j < result.entries.size(); ++j) {
                    const AtlasEntry& o = result.entries[j];
                    // The first box takes the padding on its left and top only, because neighbours
                    // share one strip of it. With extrude 1 and padding 2, an entry 32 wide at x =
                    // 10 spans 7 to 43, and the right end holds just the extruded pixel.
                    EXPECT_FALSE(overlaps(e.x - extrude - padding, e.y - extrude - padding,
                                          e.width + 2 * extrude + padding, e.height + 2 * extrude + padding,
                                          o.x - extrude, o.y - extrude, o.width + 2 * extrude, o.height + 2 * extrude))
                        << e.name << " and " << o.name << " padding " << padding << " extrude " << extrude;
                }
                EXPECT_EQ(image.at(e.x, e.y), 0xFFFFFFFFu);
                EXPECT_EQ(image.at(e.x + e.width - 1, e.y + e.height - 1), source->at(e.width - 1, e.height - 1));
                if (extrude > 0) {
                    EXPECT_EQ(image.at(e.x - extrude, e.y - extrude), 0xFFFFFFFFu) << "the corner is extruded";
                    // Extrusion repeats the edge pixel of the same row outward, so the outermost
                    // ring pixel on the right equals the last source pixel at half height.
                    EXPECT_EQ(image.at(e.x + e.width - 1 + extrude, e.y + e.height / 2),
                              source->at(e.width - 1, e.height / 2));
                }
                // The pixel just outside the ring is read. The bound is tested again because a
                // failed EXPECT above does not stop the test, and a negative x must not reach the
                // image.
                if (padding > 0 && e.x - extrude - 1 >= 0) {
                    EXPECT_EQ(image.at(e.x - extrude - 1, e.y), 0u) << "padding stays transparent";
                }
            }
        }
}

TEST(AtlasPacker, RefusesWhatCannotMakeAnAtlas) {
    struct Case {
        std::vector<std::pair<std::string, Bitmap>> input;
        const char* why;
    };
    // Each row breaks one rule, and the words beside it need only occur somewhere in the message.
    // The last picture is 300 wide against a limit of 256.
    const Case cases[] = {
        {{{"a", Bitmap(4, 4)}, {"a", Bitmap(2, 2)}}, "comes twice"},
        {{{"has space", Bitmap(4, 4)}}, "white space"},
        {{{"empty", Bitmap()}}, "no pixels"},
        {{{"huge", Bitmap(300, 10)}}, "do not fit"},
    };
    for (const Case& c : cases) {
        auto result = AtlasPacker::pack(c.input, {2, 1, 256});
        EXPECT_FALSE(result.ok) << c.why;
        EXPECT_NE(result.error.find(c.why), std::string::npos) << result.error;
    }
}

TEST(AtlasPacker, FindsRequiredNamesMissingFromTheAtlas) {
    // A # ends the line's content even after a name, and blank lines yield no name.
    auto names = AtlasPacker::readNameList("# the game's names\nbutton\n  icon-help  # for the title menu\n\nlogo\n");
    EXPECT_EQ(names, (std::vector<std::string>{"button", "icon-help", "logo"}));
    std::vector<AtlasEntry> entries{{"logo", 0, 0, 1, 1, 0, 0, 1, 1}, {"button", 2, 0, 1, 1, 0, 0, 1, 1}};
    EXPECT_EQ(AtlasPacker::missingNames(entries, names), std::vector<std::string>{"icon-help"});
    entries.push_back({"icon-help", 4, 0, 1, 1, 0, 0, 1, 1});
    EXPECT_TRUE(AtlasPacker::missingNames(entries, names).empty());
}

TEST(AtlasEntry, TextureAtlasReadsTheDescriptorThePackerWrites) {
    auto input = pictures();
    auto result = AtlasPacker::pack(input);
    ASSERT_TRUE(result.ok) << result.error;
    // A copy is extended, so the loop below still sees only untrimmed entries from the packer.
    auto entries = result.entries;
    // The numbers are x, y, width and height in the atlas, then the frame's x, y, width and
    // height. The negative offsets put the 30 by 28 remainder at (1, 2) within its 32 by 32
    // original.
    entries.push_back({"trimmed-star", 1, 1, 30, 28, -1, -2, 32, 32});
    std::vector<std::string> errors;
    platform::TextureAtlas atlas(platform::Texture::fromBitmap(result.image), AtlasEntry::writeDescriptor(entries),
                                 &errors);
    // GoogleTest evaluates the streamed message only on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(atlas.getNames().size(), entries.size());
    for (const AtlasEntry& e : result.entries) {
        const auto* read = atlas.entry(e.name);
        ASSERT_NE(read, nullptr) << e.name;
        EXPECT_EQ(read->region.x, float(e.x));
        EXPECT_EQ(read->region.y, float(e.y));
        EXPECT_EQ(read->region.width, float(e.width));
        EXPECT_EQ(read->region.height, float(e.height));
        EXPECT_FALSE(read->frame) << "an untrimmed picture has no frame";
    }
    const auto* star = atlas.entry("trimmed-star");
    ASSERT_NE(star, nullptr);
    ASSERT_TRUE(star->frame);
    EXPECT_EQ(star->frame->y, -2.f);
    EXPECT_EQ(star->frame->width, 32.f);
}
