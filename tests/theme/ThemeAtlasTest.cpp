/*
 * Checks the pictures behind the theme, from lookup by name to the pixels that reach the screen.
 * The first tests compare textures, regions and nine-slice centres as objects, and the later ones
 * draw frames through the headless driver and read colours from a screenshot. The atlas is static
 * state of the theme, filled when a ThemedStage constructs it, so a stage has to exist before any
 * lookup. The pixel tests rely on the black stage: a pixel whose colour bits are all zero means
 * nothing was drawn there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/kit/Button.h"
#include "platform/kit/ToggleButton.h"
#include "platform/base/Errors.h"
#include "platform/kit/Label.h"
#include "ThemedStage.h"

namespace sendrix {
namespace {

using platform::Rect;

TEST(ThemeAtlas, NamedTexturesPanelRegionsAndNineSliceImages) {
    ThemedStage screen;
    ASSERT_TRUE(SendrixTheme::atlas);
    EXPECT_EQ(SendrixTheme::instance, &screen.theme());
    // Pointers to the fields, so one loop can cover the static textures and the one that belongs
    // to the theme object.
    const std::shared_ptr<platform::Texture>* named[] = {
        &SendrixTheme::backgroundTexture,
        &SendrixTheme::iconStables,
        &SendrixTheme::iconShoutbox,
        &SendrixTheme::iconBackNoDrop,
        &SendrixTheme::iconSoundOff,
        &SendrixTheme::logo,
        &SendrixTheme::zqLogo,
        &SendrixTheme::tessalyLogo,
        &screen.theme().headerBG,
    };
    for (auto* t : named) EXPECT_TRUE(*t);
    // Shared pointers are equal only when they hold the same object, so this also shows that a
    // lookup by name returns the existing texture, not a new one.
    EXPECT_EQ(SendrixTheme::iconShoutbox, SendrixTheme::texture("icon-speechbubble"));

    // The two panel pieces are regions of the one stone picture, which holds both.
    auto stone = SendrixTheme::backgroundTexture;
    // The right piece ends at 400 + 270 = 670, so a narrower picture could not hold it.
    EXPECT_GE(stone->width(), 670);
    EXPECT_GE(stone->height(), 480);
    auto left = screen.theme().panelLeftTexture, right = screen.theme().panelRightTexture;
    // Regions are given in the coordinates of the root texture, hence the stone's own origin is
    // added. The left piece covers columns 130 to 400 of the stone and the right one 400 to 670,
    // so they meet without a gap.
    EXPECT_EQ(left->region(), (Rect{stone->region().x + 130, stone->region().y, 270, 480}));
    EXPECT_EQ(right->region(), (Rect{stone->region().x + 400, stone->region().y, 270, 480}));
    EXPECT_EQ(&left->root(), &SendrixTheme::atlas->texture()->root());

    auto a = screen.theme().scale9Image("button", SendrixTheme::buttonTextureRect);
    auto b = screen.theme().scale9Image("button", SendrixTheme::buttonTextureRect);
    EXPECT_NE(a, b) << "no two controls share a skin";
    EXPECT_EQ(a->texture(), b->texture());
    // The part that stretches runs from x 20 to 64 and from y 26 to 49; what lies outside keeps
    // its corners and edges.
    EXPECT_EQ(a->centre(), (Rect{20, 26, 44, 23}));
}

TEST(ThemeAtlas, PackagedCentresAgreeWithTheGridsTheSkinsWereDrawnFor) {
    ThemedStage screen;
    std::ifstream file(std::string(SENDRIX_TEST_ASSET_DIR) + "/atlas/scale9.txt");
    ASSERT_TRUE(file) << "the build copies the centres beside the atlas";
    std::string name;
    Rect r;
    int read = 0;
    // Each row is a name and four numbers, and the loop ends at the first row that cannot be read
    // in full. The counter makes a file that yields no rows fail.
    while (file >> name >> r.x >> r.y >> r.width >> r.height) {
        ++read;
        EXPECT_EQ(SendrixTheme::gridOf(name), r) << name;
        auto texture = SendrixTheme::texture(name);
        ASSERT_TRUE(texture) << name;
        EXPECT_LE(r.x + r.width, texture->width()) << name << ": the centre lies inside the picture";
        EXPECT_LE(r.y + r.height, texture->height()) << name;
    }
    EXPECT_GT(read, 0);
}

TEST(ThemeAtlas, MissingNamesShowNothingAndNeverCrash) {
    ThemedStage screen;
    EXPECT_EQ(SendrixTheme::texture("no-such-picture"), nullptr);
    // An unknown name still gives an image object, only without a texture, so callers can size and
    // place it as usual.
    auto skin = screen.theme().scale9Image("no-such-picture", {1, 1, 1, 1});
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->texture(), nullptr);
    skin->setSize(100, 40);
    screen.stage().add(skin);
    // Runs a frame with the image on the stage, so drawing is tried without a texture as well.
    screen.driver().advance(0.05);
    EXPECT_TRUE(screen.driver().screenshot("missing-name"));
}

TEST(ThemeAtlas, WithoutAnyAtlasTheScreenStillShowsItsTexts) {
    auto empty = std::filesystem::path(::testing::TempDir()) / "no-assets";
    std::filesystem::create_directories(empty);
    std::vector<std::string> errors;
    // The handler holds a reference to the local errors, so it must be taken off again before this
    // function returns.
    platform::setErrorHandler([&](const std::string& e) { errors.push_back(e); });
    {
        ThemedStage screen;
        // Comes after the stage, whose constructor sets the folder to the real assets. The second
        // theme then loads from the empty folder and replaces what lookups find.
        platform::Files::setAppFolder(empty);
        SendrixTheme again(screen.stage());
        EXPECT_FALSE(errors.empty()) << "a missing atlas is reported";
        EXPECT_EQ(SendrixTheme::texture("button"), nullptr);
        auto b = screen.show(std::make_shared<platform::Button>("PLAY"));
        screen.driver().advance(0.05);
        EXPECT_TRUE(screen.driver().showsText("PLAY"));
        // Taken off while the second theme still exists; at the end of the block that theme is
        // destroyed before the stage.
        b->removeFromParent(true);
    }
    platform::setErrorHandler(nullptr);
}

// The middle pixel of a button's skin, drawn through the stage.
std::uint32_t skinPixel(ThemedStage& screen, platform::Button& b) {
    // A frame has to be drawn first, or the screenshot would not show the latest state.
    screen.driver().advance(0.05);
    auto shot = screen.driver().app().screenshot();
    auto c = b.boundsIn(nullptr);
    // Samples 8 pixels in from the left edge at half height, away from the label. For a button at
    // 100, 100 of 300 by 120 that is x 108, y 160. Pixels are stored row by row, so the index is y
    // * width + x.
    int x = int(c.x + 8), y = int(c.y + c.height / 2);
    return shot.pixels[std::size_t(y) * std::size_t(shot.width) + std::size_t(x)];
}

TEST(ThemeAtlas, SkinsShowAgainAfterTheGraphicsContextIsRecreated) {
    ThemedStage screen;
    auto b = screen.show(std::make_shared<platform::Button>(""));
    b->setPosition(100, 100);
    b->setSize(300, 120);
    std::uint32_t before = skinPixel(screen, *b);
    EXPECT_NE(before & 0xFFFFFF, 0u) << "the skin drew something on the black stage";
    screen.stage().disposeContext();
    screen.stage().recreateContext();
    // The helper draws a new frame, so this colour comes from the recreated context.
    EXPECT_EQ(skinPixel(screen, *b), before);
}

// A chosen toggle (a betting runner's tile) reads as chosen beside an unchosen one: the middles of their faces
// differ plainly in colour, not by a shade.
TEST(ThemeAtlas, AChosenToggleStandsOutFromAnUnchosenOne) {
    ThemedStage screen;
    std::shared_ptr<platform::ToggleButton> tiles[2];
    for (int i = 0; i < 2; ++i) {
        tiles[i] = screen.show(std::make_shared<platform::ToggleButton>(), {"toggle"});
        // The tiles cover y 100 to 250 and 300 to 450, so they do not overlap and each centre
        // belongs to one tile.
        tiles[i]->setPosition(100, 100 + 200 * float(i));
        tiles[i]->setSize(500, 150);
    }
    tiles[1]->setSelected(true);
    platform::Control::validateAll();
    screen.driver().advance(0.05);
    auto shot = screen.driver().app().screenshot();
    auto middle = [&](platform::ToggleButton& b) {
        auto c = b.boundsIn(nullptr).centre();
        return shot.pixels[std::size_t(c.y) * std::size_t(shot.width) + std::size_t(c.x)];
    };
    const std::uint32_t plain = middle(*tiles[0]), chosen = middle(*tiles[1]);
    int distance = 0;
    // Adds up the differences of the three 8-bit channels, at most 765. A shift of 30 in each
    // gives 90 and fails, 34 gives 102 and passes. The casts to int keep a negative difference
    // from wrapping.
    for (int shift : {0, 8, 16}) distance += std::abs(int((plain >> shift) & 0xFF) - int((chosen >> shift) & 0xFF));
    EXPECT_GE(distance, 100) << std::hex << plain << " beside " << chosen;
}

TEST(ThemeAtlas, StretchedSkinsLeaveNoGapsBetweenTheirCells) {
    ThemedStage screen;
    // Sizes and places that are not whole pixels, as text-scaled layouts give them.
    const float sizes[][4] = {{10.3f, 10.7f, 300.4f, 120.6f}, {40.5f, 200.25f, 171.7f, 90.2f}};
    for (const auto& [x, y, w, h] : sizes) {
        auto skin = screen.theme().scale9Image("button", SendrixTheme::buttonTextureRect);
        skin->setPosition(x, y);
        skin->setSize(w, h);
        screen.stage().add(skin);
        screen.driver().advance(0.05);
        auto shot = screen.driver().app().screenshot();
        int row = int(y + h / 2);
        // Walks one row at half height, which crosses the seams between the left, middle and right
        // cells. Four pixels are left out at each end, where a fractional edge may be only partly
        // covered: the second size scans x 44 to 207 on row 245.
        for (int px = int(x) + 4; px < int(x + w) - 4; ++px) {
            std::uint32_t p = shot.pixels[std::size_t(row) * std::size_t(shot.width) + std::size_t(px)];
            ASSERT_NE(p & 0xFFFFFF, 0u) << "the black stage shows through at x " << px;
        }
        skin->removeFromParent(true);
    }
}

}  // namespace
}  // namespace sendrix
