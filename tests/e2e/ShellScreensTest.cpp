/*
 * Runs the game client through GameFixture and checks the screens around the races: title menu,
 * account pages, settings, tutorial and town map. Input goes in as taps, typed text and the back
 * key. The results are read from the texts shown, the dialogs, the back stack and the static
 * onStage flags of the screens. Since play is animated, a test settles or advances the fixture
 * before it reads what a step led to, and skips that where it wants the state in the middle of a
 * fade. The helpers halfway down search the display tree for controls and text bounds, which the
 * layout tests compare with the stage.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "platform/kit/List.h"
#include "platform/kit/PopUpManager.h"
#include "horses/Stables.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/text/TextBlock.h"
#include "platform/scene/Image.h"
#include "theme/SendrixTheme.h"
#include "platform/kit/ToggleButton.h"
#include "platform/kit/ToggleSwitch.h"

namespace sendrix::testing {
namespace {

// Each screen opened from the title menu, with what the back key leads to.
struct BackCase {
    const char* name;
    std::vector<const char*> taps;  // from the title menu
    const char* shown;  // a text of the screen
    // Points at the screen's static flag, so the table can be built before the game starts and the
    // flag is read only after the key was pressed.
    bool* onStage;
};

TEST(BackKey, LeavesEachScreenTheWayItsBackButtonDoes) {
    const BackCase cases[] = {
        {"account choice", {"PLAY"}, "Account Selection", &AccountSelection::onStage},
        {"registration", {"PLAY", "CREATE ACCOUNT"}, "REGISTER NEW ACCOUNT", &Register::onStage},
        {"login", {"PLAY", "I already have an account"}, "LOGIN TO PLAY", &Login::onStage},
        {"register from login",
         {"PLAY", "I already have an account", "REGISTER NEW"},
         "REGISTER NEW ACCOUNT",
         &Register::onStage},
    };
    // One game serves the whole table, so a case has to end on the title menu: the next one taps
    // its way from there.
    GameFixture game;
    ASSERT_TRUE(game.start());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : c.taps) {
            ASSERT_TRUE(game.tap(t)) << game.error();
            ASSERT_TRUE(game.settle());
        }
        // Proves that the taps arrived. Without it a tap path that stops short could still pass
        // the checks after the key.
        ASSERT_TRUE(game.showsText(c.shown));
        ASSERT_TRUE(game.back());
        ASSERT_TRUE(game.settle());
        EXPECT_FALSE(*c.onStage);
        EXPECT_TRUE(Main::onStage);
        EXPECT_TRUE(game.showsText("GALDRUN SENDRIX v2.802"));
        // One press empties the stack however deep the taps went: registration reached through the
        // login is three taps away and still leads straight to the title menu.
        EXPECT_TRUE(game.game().backStack.empty());
    }
    // On the title menu itself the stack is empty: the key does nothing and the program goes on.
    ASSERT_TRUE(game.back());
    game.settle();
    EXPECT_TRUE(Main::onStage);

    // The settings overlay and the map have their own entries.
    ASSERT_TRUE(game.tapName("settings")) << game.error();
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(game.showsText("Race Results Notification"));
    ASSERT_TRUE(game.back());
    game.settle();
    EXPECT_FALSE(Settings::onStage);
    Map::init();
    game.settle();
    // Exactly one entry, the map's own. Had the settings overlay left its entry behind when it
    // closed, the count would be 2.
    ASSERT_EQ(game.game().backStack.size(), 1u);
    ASSERT_TRUE(game.back());
    ASSERT_TRUE(game.settle());
    EXPECT_FALSE(Map::onStage);
    EXPECT_TRUE(Main::onStage);
}

TEST(BackKey, DoesNothingWhileADialogABusyScreenOrAFadeIsUp) {
    // A state that must swallow the back key, with the way to bring it up and the way to end it.
    // The fade's raise chains a fade in after the fade out, so its lower has nothing to close and
    // just lets both run out.
    struct Blocker {
        const char* name;
        std::function<void(GameFixture&)> raise, lower;
    } blockers[] = {
        {"dialog", [](GameFixture&) { Messages::displayMessage("Hold on", "Wait"); },
         [](GameFixture& g) { ASSERT_TRUE(g.answerDialog()); }},
        {"achievement dialog", [](GameFixture&) { Messages::displayMessage("First win", "", {}, "mcIcon23"); },
         [](GameFixture&) { Messages::closeAlert(); }},
        {"busy page", [](GameFixture&) { Loading::init(); }, [](GameFixture&) { Loading::close(); }},
        {"light veil", [](GameFixture&) { LoadingAlt::init(); }, [](GameFixture&) { LoadingAlt::close(); }},
        {"fade", [](GameFixture&) { PageFX::fadeOut(nullptr, [] { PageFX::fadeIn(nullptr); }); },
         [](GameFixture& g) { g.settle(); }},
    };
    GameFixture game;
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.tap("PLAY"));
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(AccountSelection::onStage);
    for (const auto& b : blockers) {
        SCOPED_TRACE(b.name);
        b.raise(game);
        // Pressed right after raise with no time passed in between, so the fade is still at its
        // beginning when the key arrives.
        ASSERT_TRUE(game.back());
        // Gives a key that was wrongly accepted the time to show its effect before the stack and
        // the flag are read.
        game.advance(1);
        // The one entry is the account choice's own; a key that got through would have used it up.
        EXPECT_EQ(game.game().backStack.size(), 1u);
        EXPECT_TRUE(AccountSelection::onStage);
        b.lower(game);
        // A blocker that stayed up would also swallow the key in the next round and make that case
        // pass for the wrong reason.
        EXPECT_FALSE(Game::backKeyBlocked());
    }
    // The counter-check: with the blockers gone the same key on the same screen works, so it was
    // they that held it back.
    ASSERT_TRUE(game.back());
    ASSERT_TRUE(game.settle());
    EXPECT_FALSE(AccountSelection::onStage);
    EXPECT_TRUE(Main::onStage);
}

TEST(Settings, PreferencesAndTheSoundSwitchSurviveARestart) {
    GameFixture game;
    ASSERT_TRUE(game.start());
    // The starting state matters, because the tap below flips the switch: from a muted start it
    // would end up unmuted.
    EXPECT_FALSE(Sounds::muted);
    ASSERT_TRUE(game.tapName("sound"));
    game.settle();
    EXPECT_TRUE(Sounds::muted);
    EXPECT_TRUE(Main::muteButton->isSelected());

    ASSERT_TRUE(game.tapName("settings"));
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(Settings::onStage);
    EXPECT_TRUE(Settings::btnRaceResults->isSelected()) << "a fresh install starts with every preference on";
    // Three preferences cover three histories: race results is never touched, daily bonus is
    // turned off, and newborn goes off and on again. After the restart they must read true, false
    // and true.
    Settings::btnDailyBonus->setSelected(false);
    Settings::btnNewborn->setSelected(false);
    Settings::btnNewborn->setSelected(true);  // flipped twice: saved as it began
    ASSERT_TRUE(game.tap("DONE"));
    game.settle();
    EXPECT_FALSE(Settings::onStage);
    EXPECT_TRUE(game.game().backStack.empty());

    ASSERT_TRUE(game.restart());
    EXPECT_TRUE(Sounds::muted);
    EXPECT_TRUE(Main::muteButton->isSelected()) << "the switch shows the stored state";
    EXPECT_TRUE(Game::bRaceResults);
    EXPECT_FALSE(Game::bDailyBonus);
    EXPECT_TRUE(Game::bNewbornArrival);
    ASSERT_TRUE(game.tapName("settings"));
    ASSERT_TRUE(game.settle());
    // The flag was checked above; this checks that the reopened overlay draws its button from it.
    EXPECT_FALSE(Settings::btnDailyBonus->isSelected());
    EXPECT_TRUE(game.requests().empty()) << "preferences never reach the server";
}

TEST(Tutorial, FirstLessonsFollowTheirTriggersAndOk) {
    GameFixture game;
    ASSERT_TRUE(game.start());
    // The trigger comes before NewUser: its name is recorded, but no lesson appears.
    Tutorial::triggerStep("Stables");
    EXPECT_TRUE(game.dialogs().empty()) << "off until a new user starts it";
    EXPECT_EQ(Tutorial::sCurrentTriggerName, "Stables");

    // The rows build on each other and must keep their order. From step 1, Stables shows its
    // lesson and OK leads to 2, Horse to 3 and Namer to 4. The second Stables finds nothing to
    // show and stays at 4, Brush goes from 4 to 11, and Feed leaves 11 as it is.
    struct Step {
        const char* trigger;
        const char* header;  // "" when nothing shows
        int stepAfterOk;
    } steps[] = {
        {"Stables", "Welcome to stables", 2}, {"Horse", "Horse Naming", 3},
        {"Namer", "HORSE CUSTOMIZATION", 4},  {"Stables", "", 4},
        {"Brush", "Ready to Race", 11},       {"Feed", "", 11},
    };
    Tutorial::triggerStep("NewUser");
    EXPECT_EQ(Tutorial::nTutorialStep, 1);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.trigger);
        // Clears what the previous trigger left, so that the single dialog counted below belongs
        // to this one.
        ASSERT_TRUE(game.closeDialogs()) << game.error();
        Tutorial::triggerStep(s.trigger);
        // Tests the first character, which is the terminator for "". Such a row has no dialog to
        // answer, so the step is compared at once.
        if (!*s.header) {
            EXPECT_TRUE(game.dialogs().empty());
            EXPECT_EQ(Tutorial::nTutorialStep, s.stepAfterOk);
            continue;
        }
        // Has to stop the test on a mismatch, as the next line reads the first dialog.
        ASSERT_EQ(game.dialogs().size(), 1u);
        EXPECT_EQ(game.dialogs()[0].header, s.header);
        EXPECT_TRUE(game.showsText(s.header)) << "the lesson shows as a dialog";
        ASSERT_TRUE(game.answerDialog()) << game.error();
        ASSERT_TRUE(game.settle());
        // Compared after the answer, since it is the OK that moves the lesson on, as the field's
        // name says.
        EXPECT_EQ(Tutorial::nTutorialStep, s.stepAfterOk);
    }

    // The step survives a restart.
    ASSERT_TRUE(game.restart());
    EXPECT_EQ(Tutorial::nTutorialStep, 11);
}

TEST(TownMap, OpenedDirectlyListsItsTenPlacesAndTheMoney) {
    GameFixture game;
    ASSERT_TRUE(game.start());
    // An amount that shows the shortening: 1250 is 1.25 thousand and reads "$1.3K" on the map,
    // rounded up to one decimal.
    game.game().nCash = 1250;
    game.game().nTokens = 7;
    // The title menu is taken down by hand, because the map is opened here without the taps that
    // normally lead to it.
    Main::undraw();
    Map::init();
    ASSERT_TRUE(game.settle());
    // The list scrolls on small screens: the rows are read from it, the first ones from the screen.
    std::vector<std::string> places;
    for (const auto& row : Map::menuList->dataProvider()) places.push_back(row.text("text"));
    EXPECT_EQ(places,
              (std::vector<std::string>{"MY STABLES", "RACES", "CITYHALL", "SHOP", "AIRPORT", "SOCIAL", "SCIENCE LAB",
                                        "MARKET", "STUD FARM", "LEADERBOARD"}));
    EXPECT_EQ(Map::menuList->dataProvider().back().text("altText"), "Take on the world!");
    EXPECT_TRUE(game.showsText("MY STABLES"));
    EXPECT_TRUE(game.showsText("Upgrades and passes"));
    EXPECT_TRUE(game.showsText("$1.3K"));
    EXPECT_TRUE(game.game().avatar->texture()) << "a player without a picture sees the stand-in, not a gap";
    EXPECT_EQ(game.game().backStack.size(), 1u);
    // Calling init on a map that is already up must not push a second entry, or the back key would
    // need two presses to get past it.
    Map::init();
    EXPECT_EQ(game.game().backStack.size(), 1u) << "a second init leaves the map's close alone";

    // A place that fades first and one that leaves at once: the map is gone either way.
    ASSERT_TRUE(game.tap("AIRPORT"));
    // Read before settle, while the fade is still running; after settling the flag is false.
    EXPECT_TRUE(Map::onStage) << "the airport waits for the fade";
    ASSERT_TRUE(game.settle());
    EXPECT_FALSE(Map::onStage);
    Map::init();
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(game.tap("SHOP"));
    // No settle in between: the shop takes the map down within the tap itself.
    EXPECT_FALSE(Map::onStage);
}

TEST(AccountNag, TemporaryPlayerGateLeadsToItAndBackToTheMap) {
    GameFixture game;
    ASSERT_TRUE(game.start());
    // False means the caller may carry on with its action; true means that the gate has taken over
    // and the caller should stop.
    EXPECT_FALSE(AccountSelection::tempPlayerCheck("stables")) << "no account yet: the action goes on";
    game.game().setAccountMode(1);
    // A do-nothing entry stands for the screen the player was on. The gate has to drop it, which
    // is checked before settling.
    game.game().addBack([] {});
    EXPECT_TRUE(AccountSelection::tempPlayerCheck("stables"));
    EXPECT_TRUE(game.game().backStack.empty());
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(AccountNag::onStage);
    EXPECT_TRUE(game.showsText("REGISTER TO ACCESS"));
    EXPECT_TRUE(game.showsText("CREATE ACCOUNT"));
    ASSERT_TRUE(game.tapName("more-features")) << game.error();
    ASSERT_TRUE(game.settle());
    EXPECT_TRUE(game.showsText("A free stable expansion"));
    // Pressed on the second page of the nag. It leaves the nag altogether instead of turning back
    // to the first page, and lands on the map, which this test never opened itself.
    ASSERT_TRUE(game.back());
    ASSERT_TRUE(game.settle());
    EXPECT_FALSE(AccountNag::onStage);
    EXPECT_TRUE(Map::onStage);
}

// A control anywhere on the stage that is shown and passes the test.
template <class T>
T* findShown(platform::DisplayObject& from, const std::function<bool(T&)>& test) {
    // A hidden part ends the search of its whole branch, so a control that is visible by its own
    // flag but sits in a hidden screen is not found.
    if (!from.visible()) return nullptr;
    // The part itself is tried before its children, and both the type and the test have to fit.
    if (auto* match = dynamic_cast<T*>(&from); match && test(*match)) return match;
    // Children are searched from last to first, so of several matches side by side the one added
    // last, which is drawn on top, wins.
    if (auto* box = dynamic_cast<platform::Container*>(&from))
        for (int i = box->numChildren() - 1; i >= 0; --i)
            if (auto* hit = findShown<T>(*box->childAt(i), test)) return hit;
    return nullptr;
}

// Null when no shown button has that name, so callers check before they use it.
platform::Button* backButton(GameFixture& game) {
    return findShown<platform::Button>(game.driver().stage(), [](platform::Button& b) { return b.name() == "back"; });
}

TEST(BackKey, ClosesTheMapUnderATileCaption) {
    GameFixture game;
    ASSERT_TRUE(game.start());
    game.game().nCash = 1250;
    Main::undraw();
    Map::init();
    ASSERT_TRUE(game.settle());
    // The tile takes the tap, not its label.
    auto* tile =
        findShown<platform::Label>(game.driver().stage(), [](platform::Label& l) { return l.text() == "$1.3K"; });
    // The label is found by its shortened text, so a changed money format stops the test here
    // rather than at a null pointer.
    ASSERT_NE(tile, nullptr);
    auto at = tile->boundsIn(nullptr);
    // The centre of the label in stage coordinates: a label at x 100 and 40 wide is tapped at x
    // 120.
    ASSERT_TRUE(game.tapAt(at.x + at.width / 2, at.y + at.height / 2)) << game.error();
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(game.showsText("Current cash you have"));
    EXPECT_FALSE(Game::backKeyBlocked()) << "a caption is not a dialog";
    ASSERT_TRUE(game.back());
    ASSERT_TRUE(game.settle());
    EXPECT_FALSE(Map::onStage);
    EXPECT_TRUE(Main::onStage);
    EXPECT_FALSE(game.showsText("Current cash you have")) << "the caption leaves with its map";
    // Counts what the pop-up manager still holds, so a caption that is merely out of sight would
    // be noticed.
    EXPECT_EQ(platform::PopUpManager::popUpCount(), 0);
}

// The town map straight from the start, laid out.
void openMap(GameFixture& game) {
    // A failed ASSERT in a helper leaves only the helper. Callers wrap it in
    // ASSERT_NO_FATAL_FAILURE so that the test stops too.
    ASSERT_TRUE(game.start());
    Main::undraw();
    Map::init();
    ASSERT_TRUE(game.settle());
    // Brings pending layout up to date, as the tests read scroll ranges and bounds straight
    // afterwards.
    platform::Control::validateAll();
}

TEST(TownMap, ThePlaceListScrollsWithoutAScrollBar) {
    // Collected over the screens: a list that fits has a maximum of 0 and says nothing about
    // scrolling, so at least one must exceed it.
    bool scrolls = false;
    for (const Screen& screen :
         {Screen{1280, 720, 96, "desktop"}, Screen{2340, 1080, 400, "android"}, Screen{1136, 640, 326, "ios"}}) {
        SCOPED_TRACE(screen.width);
        GameFixture game(screen);
        ASSERT_NO_FATAL_FAILURE(openMap(game));
        scrolls = scrolls || Map::menuList->maxVerticalScrollPosition() > 0;
        // Moves the list to its end, since a scroll bar could appear on movement; where the list
        // fits this is position 0.
        Map::menuList->setVerticalScrollPosition(Map::menuList->maxVerticalScrollPosition());
        game.advance(0.1);
        EXPECT_FALSE(Map::menuList->verticalScrollBar()->visible());
    }
    EXPECT_TRUE(scrolls) << "on some screen the list is longer than its place";
}

// The bounds on the stage of the visible text blocks reading text, under a part.
void textBoxes(const platform::DisplayObject& from, const std::string& text, std::vector<platform::Rect>& out) {
    // Appends to out and never clears it, so the caller passes an empty list. Hidden branches are
    // skipped as a whole.
    if (!from.visible()) return;
    // The whole text has to match, so "BACK" does not pick up a longer text that contains it.
    if (auto* block = dynamic_cast<const platform::TextBlock*>(&from); block && block->ownText() == text)
        out.push_back(block->boundsIn(nullptr));
    if (auto* box = dynamic_cast<const platform::Container*>(&from))
        for (const auto& child : box->children()) textBoxes(*child, text, out);
}

TEST(TownMap, TheCornerLabelsStandApart) {
    for (const Screen& screen : {Screen{1280, 720, 96, "desktop"}, Screen{2340, 1080, 400, "android"}}) {
        SCOPED_TRACE(screen.width);
        GameFixture game(screen);
        ASSERT_NO_FATAL_FAILURE(openMap(game));
        std::vector<platform::Rect> boxes;  // left to right
        for (const char* label : {"SHOUTBOX", "HELP", "BACK"}) {
            std::vector<platform::Rect> found;
            textBoxes(*Map::container, label, found);
            // A label found twice would make it unclear which box to measure, and one not found
            // would leave nothing to read.
            ASSERT_EQ(found.size(), 1u) << label;
            boxes.push_back(found[0]);
        }
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            // At least half a letter's height between two words, as a player reads separate labels.
            const float gap = boxes[i].x - boxes[i - 1].right();
            // With one label ending at x 180, the next starting at 200 and 30 high, the gap is 20
            // and the limit 15, so it passes. Overlapping labels give a negative gap and fail.
            EXPECT_GE(gap, 0.5f * boxes[i].height) << "between label " << i - 1 << " and " << i;
        }
        // The gaps above keep the boxes in order from left to right, so the last right edge is the
        // outermost.
        EXPECT_LE(boxes.back().right(), float(screen.width));
    }
}

TEST(AccountScreens, HaveTheStablesBackButton) {
    GameFixture game;
    ASSERT_TRUE(game.start());
    // The unit is 4% of the stage height. On a stage 720 high u is 28.8, so the button's top is
    // expected at 14.4 and its right edge 14.4 short of the width, give or take 1.
    const float W = float(game.driver().stage().stageWidth()), u = 0.04f * float(game.driver().stage().stageHeight());
    auto check = [&](const std::string& screen) {
        SCOPED_TRACE(screen);
        platform::Control::validateAll();
        // Looked up again for each screen, because every screen brings its own button.
        platform::Button* back = backButton(game);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->hasStyleName("icon-button"));
        auto* icon = dynamic_cast<platform::Image*>(back->currentIcon());
        ASSERT_NE(icon, nullptr);
        // Compares with the theme's own texture, so a similar picture from elsewhere does not
        // pass.
        EXPECT_EQ(icon->texture(), SendrixTheme::iconBackNoDrop);
        auto at = back->boundsIn(nullptr);
        EXPECT_NEAR(at.y, u / 2, 1);
        EXPECT_NEAR(at.x + at.width, W - u / 2, 1);
        EXPECT_TRUE(game.screenshot("back-button-" + screen)) << game.error();
    };
    struct Case {
        const char* name;
        std::vector<const char*> taps;  // from the title menu; none: the register nag of a temporary player
        bool* onStage;
        bool* backTo;
    } cases[] = {
        {"account-choice", {"PLAY"}, &AccountSelection::onStage, &Main::onStage},
        {"register", {"PLAY", "CREATE ACCOUNT"}, &Register::onStage, &Main::onStage},
        {"login", {"PLAY", "I already have an account"}, &Login::onStage, &Main::onStage},
        {"nag", {}, &AccountNag::onStage, &Map::onStage},
    };
    for (const auto& c : cases) {
        for (const char* t : c.taps) {
            ASSERT_TRUE(game.tap(t)) << game.error();
            ASSERT_TRUE(game.settle());
        }
        // The nag cannot be tapped to from the title menu here, so it is raised directly. Its row
        // comes last, because the temporary account mode set for it would carry over into later
        // rows.
        if (c.taps.empty()) {
            game.game().setAccountMode(1);
            AccountSelection::tempPlayerPrompt();
            ASSERT_TRUE(game.settle());
        }
        ASSERT_TRUE(*c.onStage) << c.name;
        check(c.name);
        ASSERT_TRUE(game.tapName("back")) << game.error();
        ASSERT_TRUE(game.settle());
        EXPECT_FALSE(*c.onStage) << c.name;
        EXPECT_TRUE(*c.backTo) << c.name;
        // The nag leads back to the map, while the steps that follow tap PLAY on the title menu.
        if (Map::onStage) {
            Map::undraw();
            Main::init();
            ASSERT_TRUE(game.settle());
        }
    }

    // The busy page, then the stable the account screens' button now matches.
    game.game().setAccountMode(0);
    Loading::init();
    game.advance(0.1);
    EXPECT_TRUE(game.screenshot("busy-page")) << game.error();
    Loading::close();
    ASSERT_TRUE(game.tap("PLAY"));
    ASSERT_TRUE(game.settle());
    ASSERT_TRUE(game.tap("PLAY NOW"));
    ASSERT_TRUE(game.settle());
    game.closeDialogs();
    ASSERT_TRUE(Stables::onStage);
    // The same check as for the account screens, so the stable's button must agree in place, style
    // and icon.
    check("stable");
}

// Every screen at a desktop and a phone size, for looking at.
class Screens : public ::testing::TestWithParam<Screen> {};

TEST_P(Screens, EveryShellScreen) {
    GameFixture game(GetParam());
    // Keeps the pictures of the two sizes apart, as in "1280x720-title".
    const std::string tag = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    ASSERT_TRUE(game.start());
    // A failed picture is reported but does not end the walk, so the later screens are still
    // taken.
    auto shoot = [&](const std::string& name) { EXPECT_TRUE(game.screenshot(tag + "-" + name)) << game.error(); };
    shoot("title");
    ASSERT_TRUE(game.tapName("settings"));
    game.settle();
    shoot("settings");
    ASSERT_TRUE(game.tap("DONE"));
    game.settle();
    ASSERT_TRUE(game.tap("PLAY"));
    game.settle();
    shoot("account-choice");
    ASSERT_TRUE(game.tap("CREATE ACCOUNT"));
    game.settle();
    ASSERT_TRUE(game.typeInto("email", "new.player@example.com"));
    shoot("register");
    // The key leads from registration straight to the title menu, not to the account choice, which
    // is why PLAY is tapped again.
    ASSERT_TRUE(game.back());
    game.settle();
    ASSERT_TRUE(game.tap("PLAY"));
    game.settle();
    ASSERT_TRUE(game.tap("I already have an account"));
    game.settle();
    ASSERT_TRUE(game.typeInto("email", "new.player@example.com"));
    ASSERT_TRUE(game.typeInto("password", "secret"));
    shoot("login");
    ASSERT_TRUE(game.back());
    game.settle();
    game.game().nCash = 12500;
    game.game().nTokens = 20;
    Main::undraw();
    Map::init();
    game.settle();
    shoot("map");
    // Set before the prompt, which is meant for a temporary player.
    game.game().setAccountMode(1);
    AccountSelection::tempPlayerPrompt();
    game.settle();
    shoot("nag-1");
    AccountNag::clickMoreFeatures();
    game.settle();
    shoot("nag-2");
}

// The width names the case, as in "DesktopAndPhone/Screens.EveryShellScreen/1280". Names within a
// suite must be unique, so a further screen needs a width of its own.
INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, Screens,
                         ::testing::Values(Screen{1280, 720, 96, "desktop"}, Screen{2340, 1080, 400, "android"}),
                         [](const auto& p) { return std::to_string(p.param.width); });

}  // namespace
}  // namespace sendrix::testing
