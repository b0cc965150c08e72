/*
 * Opens the colour picker on two stage sizes and checks its grid of cells, what a tap picks, how
 * long the colours are kept and how the picker closes. The tests read what is drawn on the stage
 * and compare it with the picker's static fields, which outlive a closing within a test and are
 * reset by the base fixture between tests. A typical path is open, read the cells, tap at stage
 * coordinates, then look at the swatch, the sounds played and the colours handed to the callback.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "ServicesTest.h"
#include "platform/input/Key.h"
#include "platform/kit/Button.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Image.h"
#include "platform/scene/Quad.h"

using namespace sendrix;

namespace {

struct Cell {
    platform::Rect at;  // on the stage
    std::uint32_t colour;
};

// GetParam is static, so the constructor can pass the stage size to ServicesTest although the
// parameter interface is the later base.
class PaletteTest : public ServicesTest, public ::testing::WithParamInterface<StageSize> {
protected:
    PaletteTest() : ServicesTest(GetParam()) {}

    // Opens the palette on a colour and notes what it hands over.
    void open(std::uint32_t colour = 0x123456) {
        // The callback appends to handedOver, so an empty list proves that nothing was handed
        // over. Layout is then validated before bounds are read, and played() empties the sound
        // list, leaving a test only the sounds of its own taps.
        ColourPicker::init([this](std::uint32_t c) { handedOver.push_back(c); }, {}, colour);
        platform::Control::validateAll();
        played();
    }
    // Reads the quads directly under the palette in child order, which the tests use as the cell
    // index: left to right, then down. Without a palette the result is empty.
    static std::vector<Cell> cells() {
        std::vector<Cell> out;
        if (!ColourPicker::palette) return out;
        for (const auto& child : ColourPicker::palette->children())
            if (auto* quad = dynamic_cast<platform::Quad*>(child.get()))
                out.push_back({quad->boundsIn(nullptr), quad->color()});
        return out;
    }
    static std::vector<std::uint32_t> colours() {
        std::vector<std::uint32_t> out;
        for (const Cell& c : cells()) out.push_back(c.colour);
        return out;
    }
    // Hidden objects are not found, and among equal names the child added last wins. A missing
    // object gives a default Rect, not a failure.
    platform::Rect boundsOf(const std::string& name) {
        auto* object = findNamed(stage(), name);
        return object ? object->boundsIn(nullptr) : platform::Rect{};
    }
    // Buttons are matched by label, at any depth under the picker's container. The walk doesn't
    // stop at a hit, so with equal labels the last one visited counts.
    platform::Rect buttonBounds(const std::string& label) {
        platform::Rect found;
        std::function<void(platform::DisplayObject&)> walk = [&](platform::DisplayObject& o) {
            if (auto* button = dynamic_cast<platform::Button*>(&o); button && button->label() == label)
                found = button->boundsIn(nullptr);
            if (auto* box = dynamic_cast<platform::Container*>(&o))
                for (const auto& child : box->children()) walk(*child);
        };
        if (ColourPicker::container) walk(*ColourPicker::container);
        return found;
    }
    std::uint32_t swatchColour() {
        auto* swatch = dynamic_cast<platform::Image*>(findNamed(stage(), "swatch"));
        // The fallback is larger than 0xFFFFFF, so a missing swatch can't pass for a 24-bit
        // colour.
        return swatch ? swatch->color() : 0xDEADBEEF;
    }

    std::vector<std::uint32_t> handedOver;
};

TEST_P(PaletteTest, CellsFillRowsOfFifteenDownToTheBottom) {
    open();
    const float W = width(), H = height(), u = 0.04f * H;
    // Fifteen pitches plus the left margin of u/2 span the stage width. At 1280x720, u is 28.8, so
    // the pitch is (1280 - 14.4) / 15 = 84.37 and the block 84.37 - 14.4 = 69.97.
    const float pitch = (W - u / 2) / 15, block = pitch - u / 2;
    const float top = buttonBounds("USE SELECTED").bottom() + u;
    auto all = cells();
    ASSERT_FALSE(all.empty());
    ASSERT_EQ(all.size() % 15, 0u) << "every row full";
    const std::size_t rows = all.size() / 15;
    EXPECT_EQ(ColourPicker::aColours.size(), all.size());
    EXPECT_NEAR(ColourPicker::nBlockSize, block, 0.01);

    // Grey steps of 0x20 per channel. An eighth step from black would be 0x100, too large for a
    // channel, so the ninth entry is 0xFFFFFF.
    const std::uint32_t first[9] = {0x000000, 0x202020, 0x404040, 0x606060, 0x808080,
                                    0xA0A0A0, 0xC0C0C0, 0xE0E0E0, 0xFFFFFF};
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        const Cell& c = all[i];
        if (i < 9) {
            EXPECT_EQ(c.colour, first[i]);
        }
        EXPECT_LE(c.colour, 0xFFFFFFu);
        EXPECT_NEAR(c.at.x, float(i % 15) * pitch + u / 2, 0.5);
        // Integer division gives the row and the remainder the column: cell 32 is in row 2, column
        // 2.
        const std::size_t row = i / 15;
        EXPECT_NEAR(c.at.y, top + float(row) * pitch, 0.5);
        EXPECT_NEAR(c.at.width, block, 0.5);
        EXPECT_NEAR(c.at.height, block, 0.5);
    }
    // Fourteen pitches, the margin and a block make 15 pitches: 1265.6 at 1280x720, which is 1280
    // - 14.4.
    EXPECT_NEAR(all[14].at.right(), W - u / 2, 0.5) << "half a unit of air at the right too";
    EXPECT_LT(all.back().at.bottom(), H - u / 2) << "the last row ends more than u/2 above the bottom";
    // Rows count from 0, so index rows is the first one not drawn. Its bottom edge must reach the
    // limit, which together with the check above pins the row count from both sides.
    EXPECT_GE(top + float(rows) * pitch + block, H - u / 2) << "and one row more would not";
    screenshot(std::string("palette-") + std::to_string(int(W)) + "x" + std::to_string(int(H)));
}

TEST_P(PaletteTest, ATapPicksTheCellUpToItsEdgesAndNothingBetweenCells) {
    open(0x123456);
    auto all = cells();
    ASSERT_GE(all.size(), 30u);
    const float gap = 0.04f * height() / 2;
    // Index of the last row's first cell: with 75 cells it is 60, and lastRow + 7 is the eighth
    // column.
    const std::size_t lastRow = all.size() - 15;
    struct Case {
        const char* what;
        std::size_t cell;
        float dx, dy;  // from the cell's top left, as parts of its side, or Edge or Gap
        bool picks;
    };
    // Both markers are negative, so they can't be mistaken for a fraction from 0 to 1. They are
    // passed on unchanged, which makes the exact float comparison in offset reliable.
    const float Edge = -1;  // exactly the cell's side: its right or bottom edge
    const float Gap = -2;  // halfway into the gap after the cell
    const Case cases[] = {
        {"the middle of the first cell", 9, 0.5f, 0.5f, true},
        {"the right edge", 10, Edge, 0.5f, true},
        {"the bottom edge", 16, 0.5f, Edge, true},
        {"the bottom right corner of the last column", 29, Edge, Edge, true},
        {"the top left corner", lastRow + 7, 0, 0, true},
        {"the last cell's corner", all.size() - 1, Edge, Edge, true},
        {"the gap to the right", 11, Gap, 0.5f, false},
        {"the gap below", 12, 0.5f, Gap, false},
        {"the stage's margin at the right", 14, Gap, 0.5f, false},
    };
    // Carries the last pick from case to case, so a tap in a gap must leave the previous colour
    // standing, not merely avoid a new one.
    std::uint32_t expected = 0x123456;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Cell& cell = all[c.cell];
        // With a side of 69.97 and a gap of 14.4, 0.5 gives 34.99, Edge 69.97 and Gap 77.17, which
        // is short of the next cell at 84.37.
        auto offset = [&](float d, float side) { return d == Edge ? side : d == Gap ? side + gap / 2 : d * side; };
        float x = cell.at.x + offset(c.dx, cell.at.width), y = cell.at.y + offset(c.dy, cell.at.height);
        ASSERT_TRUE(driver().tapAt(x, y)) << driver().error();
        if (c.picks) expected = cell.colour;
        EXPECT_EQ(ColourPicker::nColPicked, expected);
        EXPECT_EQ(swatchColour(), expected) << "the swatch shows the pick";
        // played() also empties the list, so a sound is charged to the tap that made it.
        EXPECT_EQ(played(), c.picks ? std::vector<std::string>{"soundClick"} : std::vector<std::string>{});
    }
    EXPECT_TRUE(handedOver.empty()) << "a tap only picks";
}

TEST_P(PaletteTest, TheSameCellsAtTheNextOpeningUntilRandomize) {
    open();
    auto before = colours();
    ASSERT_TRUE(tapName("back"));
    EXPECT_FALSE(ColourPicker::onStage);
    open();
    EXPECT_EQ(colours(), before) << "the palette is kept for the run";

    ASSERT_TRUE(tap("RANDOMIZE")) << driver().error();
    EXPECT_EQ(played(), std::vector<std::string>{"soundClick2"});
    auto after = colours();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(std::vector<std::uint32_t>(after.begin(), after.begin() + 9),
              std::vector<std::uint32_t>(before.begin(), before.begin() + 9))
        << "black, the greys and white stay";
    // The random part is compared as a whole, so a single cell may keep its colour by chance
    // without failing the test.
    EXPECT_NE(std::vector<std::uint32_t>(after.begin() + 9, after.end()),
              std::vector<std::uint32_t>(before.begin() + 9, before.end()));
    // The kept list must follow the screen, or the next opening would bring back the colours from
    // before the shuffle.
    EXPECT_EQ(ColourPicker::aColours, after);
    EXPECT_FALSE(ColourPicker::bPalInit);
}

TEST_P(PaletteTest, CellsBeyondAShorterPaletteGetColoursOfTheirOwn) {
    // As after a first opening on a lower stage: fewer colours kept than this stage has cells for.
    ColourPicker::aColours = {0x111111, 0x222222, 0x333333};
    // A false flag presents the three colours as a palette already made; the fixture starts with
    // an empty list and the flag true.
    ColourPicker::bPalInit = false;
    open();
    auto shown = colours();
    ASSERT_GT(shown.size(), 3u);
    EXPECT_EQ(std::vector<std::uint32_t>(shown.begin(), shown.begin() + 3),
              (std::vector<std::uint32_t>{0x111111, 0x222222, 0x333333}));
    EXPECT_EQ(ColourPicker::aColours.size(), shown.size());
    // Fixed colours go by position: index 8 is white although indexes 0 to 2 hold kept colours
    // instead of the greys.
    EXPECT_EQ(shown[8], 0xFFFFFFu) << "a missing cell among the first nine is the fixed colour";
}

TEST_P(PaletteTest, UseSelectedHandsOverThePickAndBackHandsOverNothing) {
    game->addBack([] {});  // the opener's own entry
    open(0xABCDEF);
    EXPECT_EQ(swatchColour(), 0xABCDEFu);
    // One entry is the opener's and one the picker's. Closing must remove just its own, so the
    // count returns to 1.
    EXPECT_EQ(game->backStack.size(), 2u);
    ASSERT_TRUE(tap("USE SELECTED"));
    EXPECT_EQ(handedOver, std::vector<std::uint32_t>{0xABCDEF}) << "untouched, the colour passed in";
    EXPECT_EQ(played(), std::vector<std::string>{"soundClick3"});
    EXPECT_FALSE(ColourPicker::onStage);
    EXPECT_EQ(game->backStack.size(), 1u);

    open(0x00FF00);
    auto all = cells();
    ASSERT_TRUE(driver().tapAt(all[20].at.centre().x, all[20].at.centre().y));
    ASSERT_TRUE(tap("USE SELECTED"));
    // The list still holds the first opening's colour, so only the last entry belongs to this one.
    EXPECT_EQ(handedOver.back(), all[20].colour);

    // The back button and the back key close it with nothing handed over.
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        handedOver.clear();
        open(0x00FF00);
        // Picks a cell first, so the empty list below shows that closing drops a pending pick.
        // Index 30 is the third row's first cell.
        ASSERT_TRUE(driver().tapAt(all[30].at.centre().x, all[30].at.centre().y));
        if (key)
            ASSERT_TRUE(driver().key(platform::Key::Back));
        else
            ASSERT_TRUE(tapName("back"));
        EXPECT_FALSE(ColourPicker::onStage);
        EXPECT_TRUE(handedOver.empty());
        EXPECT_EQ(game->backStack.size(), 1u);
    }
    EXPECT_EQ(ColourPicker::container, nullptr) << "the palette's screen is gone";
}

INSTANTIATE_TEST_SUITE_P(Stages, PaletteTest, ::testing::Values(StageSize{1280, 720, 96}, StageSize{2340, 1080, 400}),
                         [](const auto& stageInfo) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, hence 1280x720 with a plain x.
                             return std::to_string(stageInfo.param.width) + "x" +
                                 std::to_string(stageInfo.param.height);
                         });

}  // namespace
