/*
 * Drives the horse screen, its pop-up, its equipment page and the trainer choice, and checks what
 * they show against the horse's record. The first tests open records and read the static state of
 * Horse: the menu rows, the current page, the status bars and the back stack. The sized tests draw
 * on a desktop's and a phone's stage and compare the bounds of named parts in stage coordinates. A
 * record keeps keys from earlier fills, so cases that set unusual keys take an id of their own,
 * and a loop closes the screen before its next case opens it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "HorseFixture.h"
#include "platform/kit/DefaultListRow.h"
#include "shell/AssetCache.h"
#include "platform/kit/ImageLoader.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/scene/Quad.h"
#include "shell/Utils.h"

using namespace sendrix;

namespace {

using Rows = std::vector<std::string>;

}  // namespace

// Being unnamed outweighs stud and entered, as the case that sets all three shows. A listing, a
// race entry or a stay away each replace the care rows, and the stay away does so in friend mode
// too. PARENTAGE ends the menu in all the cases.
TEST_F(HorseTest, TheMenuFollowsTheHorsesState) {
    struct Case {
        const char* what;
        Row row;
        bool friends;
        Rows menu;
    };
    const Rows atHome = {"FEED", "TRAIN", "BRUSH", "RACE", "GELD", "EQUIP", "SET FREE", "PARENTAGE"};
    const Rows mareAtHome = {"FEED", "TRAIN", "BRUSH", "RACE", "EQUIP", "SET FREE", "PARENTAGE"};
    const Case cases[] = {
        {"own named stallion at home", {}, false, atHome},
        {"mare", {{"gender", "1"}}, false, mareAtHome},
        {"gelding", {{"gender", "2"}}, false, mareAtHome},
        {"unnamed, whatever else it does",
         {{"colored", "0"}, {"stud", "3"}, {"entered", "9"}},
         false,
         {"NAME", "CUSTOM", "PARENTAGE"}},
        {"at stud (1)", {{"stud", "1"}}, false, {"STUDDED", "PARENTAGE"}},
        {"at stud (2)", {{"stud", "2"}}, false, {"STUDDED", "PARENTAGE"}},
        {"for sale", {{"stud", "3"}}, false, {"FOR SALE", "PARENTAGE"}},
        {"listed some other way", {{"stud", "7"}}, false, {"FOR SALE", "PARENTAGE"}},
        {"entered in a race", {{"entered", "12"}, {"enteredshort", "4"}}, false, {"SCRATCH", "PARENTAGE"}},
        {"away at the stud farm", {{"studfarm", "3600"}}, false, {"PARENTAGE"}},
        {"another player's horse", {{"uid", "77"}}, false, {"PARENTAGE"}},
        {"a friend's horse", {{"uid", "77"}}, true, {"FEED", "BRUSH", "PARENTAGE"}},
        {"a friend's horse away", {{"uid", "77"}, {"studfarm", "60"}}, true, {"PARENTAGE"}},
    };
    // The ids start at 401. Keys such as stud, entered and studfarm are not in the fixture's row,
    // so on a shared record they would carry over from one case into the next.
    int id = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Row row = c.row;
        row["id"] = std::to_string(++id);
        open(horse(row), false, c.friends);
        EXPECT_EQ(menu(), c.menu);
        EXPECT_TRUE(shows(c.menu.front())) << "the list shows the first rows; the rest scroll into view";
        Horse::close();
    }

    // The pop-up shows the horse without any menu.
    open(horse(), true);
    EXPECT_EQ(menuList(), nullptr);
    EXPECT_FALSE(shows("FEED"));
    EXPECT_TRUE(shows("Copper Comet"));
    auto* panel = findNamed(*Horse::container, "horse-panel");
    ASSERT_NE(panel, nullptr);
    // The left margin is 0.165 of the width, rounded down: 0.165 * 1280 = 211.2, so the panel
    // starts at 211.
    EXPECT_FLOAT_EQ(panel->x(), std::floor(0.165f * 1280)) << "centred";
}

// The time left comes in seconds: 28800 reads 8 hrs, 1500 reads 25 mins, 86400 stays at 24 hrs
// rather than a day, and 59 reads <1 min. A feed of 2 leaves the row open just as 1 does.
TEST_F(HorseTest, LockedCareRowsShowTheTimeLeftAndDoNothing) {
    playAsTemporary();
    struct Case {
        Row row;
        Rows care;  // FEED, TRAIN, BRUSH as the menu shows them
    };
    const Case cases[] = {
        {{{"feed", "0"}, {"feedt", "28800"}}, {"FEED (8 hrs)", "TRAIN", "BRUSH"}},
        {{{"train", "0"}, {"traint", "59"}}, {"FEED", "TRAIN (<1 min)", "BRUSH"}},
        {{{"brush", "0"}, {"brusht", "86400"}, {"feed", "2"}}, {"FEED", "TRAIN", "BRUSH (24 hrs)"}},
        {{{"train", "0"}, {"traint", "1500"}}, {"FEED", "TRAIN (25 mins)", "BRUSH"}},
    };
    for (const Case& c : cases) {
        Row row = c.row;
        // The login sets the player's id, so the horse takes its uid from there; with another uid
        // the menu would be PARENTAGE alone.
        row["uid"] = Utils::numberToText(game->nUserID);
        // The cases share record 321. That works here because the fixture's row sets feed, train
        // and brush anew each time, and an old feedt does not show on an unlocked row.
        open(horse(row));
        Rows rows = menu();
        Rows care(rows.begin(), rows.begin() + 3);
        EXPECT_EQ(care, c.care);
        for (const auto& button : Horse::aButtons) {
            if (button.has("isEnabled")) {
                EXPECT_EQ(button.texture("icon"), SendrixTheme::texture("icon-padlock")) << button.text("text");
            }
        }
        Horse::close();
    }

    // A tap on a locked row asks nothing of the server.
    open(horse({{"uid", Utils::numberToText(game->nUserID)}, {"feed", "0"}, {"feedt", "100"}}));
    ASSERT_TRUE(tapMenu("FEED"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastRequest("horse-feed.php"), "");
    EXPECT_EQ(Horse::currentPage, "HORSE");
}

// Tiles show a tenth of the value, with one decimal where there is one: 57 reads 5.7 and 60 reads
// 6. Boosters add a whole point whatever their number, so 57 reads 6.7 with one booster and 10
// reads 2 with three. Under 10 the own horse gets the unlock button in place of the tiles.
TEST_F(HorseTest, StatTilesOrTheUnlockButtonForTheOwnHorseOnly) {
    struct Case {
        const char* what;
        Row row;
        bool friends;
        bool unlock;
        std::string strength;  // the strength tile, "" for no tiles
        std::string effects;  // the effects line, "" for none
    };
    const Case cases[] = {
        {"strength 9", {{"str", "9"}}, false, true, "", "No Special Effects"},
        {"strength 10", {{"str", "10"}}, false, false, "1", "No Special Effects"},
        {"strength 10, boosted", {{"str", "10"}, {"boosters", "3"}}, false, false, "2", "Boosted (3 races)"},
        {"strength 57", {{"str", "57"}}, false, false, "5.7", "No Special Effects"},
        {"strength 60", {{"str", "60"}}, false, false, "6", "No Special Effects"},
        {"strength 57, boosted", {{"str", "57"}, {"boosters", "1"}}, false, false, "6.7", "Boosted (1 races)"},
        {"another player's horse", {{"uid", "77"}, {"str", "3"}}, false, false, "", "No Special Effects"},
        {"friend mode", {{"uid", "77"}, {"str", "57"}}, true, false, "", ""},
        {"friend mode, weak", {{"uid", "77"}, {"str", "3"}}, true, false, "", ""},
    };
    int id = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Row row = c.row;
        row["id"] = std::to_string(++id);
        open(horse(row), false, c.friends);
        EXPECT_EQ(shows("UNLOCK HORSE PERFORMANCE STATS"), c.unlock);
        bool tiles = !c.strength.empty();
        EXPECT_EQ(shows("Preference"), tiles) << "the track conditions tile";
        auto shown = texts();
        if (tiles) {
            EXPECT_NE(std::find(shown.begin(), shown.end(), c.strength), shown.end())
                << ::testing::PrintToString(shown);
        }
        // Covers both forms of the line, "No Special Effects" and "Boosted (n races)", so a case
        // without effects fails on either.
        EXPECT_EQ(shows("Special Effects") || shows("Boosted ("), !c.effects.empty());
        if (!c.effects.empty()) {
            EXPECT_TRUE(shows(c.effects));
        }
        Horse::close();
    }
}

TEST_F(HorseTest, TheHorsePageShowsTheRecordAndItsForm) {
    // The empty currentform has to overwrite the fixture's "1-4-2" for the line "No races run" to
    // appear.
    open(horse({{"currentform", ""},
                {"cups", "3"},
                {"places", "4"},
                {"shows", "5"},
                {"boosters", "2"},
                {"cond1", "3"},
                {"cond5", "1"}}));
    for (const char* text : {"Copper Comet", "12 day old Group 1 Stallion", "12.5K", "No races run", "42", "7", "3",
                             "4", "5", "Boosted (2 races)"})
        EXPECT_TRUE(shows(text)) << text;
    ASSERT_NE(Horse::healthStatusBar, nullptr);
    // The bars take a fraction of 100: health 80 gives 0.8 and happy 70 gives 0.7. The rested bar
    // reads the fat key, which counts rest and not tiredness, so 90 fills it to 0.9.
    EXPECT_DOUBLE_EQ(Horse::healthStatusBar->percent(), 0.8);
    EXPECT_DOUBLE_EQ(Horse::restedStatusBar->percent(), 0.9);
    EXPECT_DOUBLE_EQ(Horse::happyStatusBar->percent(), 0.7);
    EXPECT_EQ(Tutorial::sCurrentTriggerName, "Horse");

    // The back key leaves the horse screen; the stable beneath refills its stalls.
    ASSERT_EQ(game->backStack.size(), 1u);
    game->backStack.back()();
    EXPECT_FALSE(Horse::onStage);
    EXPECT_TRUE(game->backStack.empty());
}

// With true as its fourth argument, init asks the server for the horse and draws when the reply is
// in. The copy passed in lends its id to the request, while the record shown is the registry's.
TEST_F(HorseTest, ThePopUpLoadsItsHorseFirst) {
    HorseData& mine = ownStarterHorse();
    HorseData copy = mine;  // openers pass a copy of their own
    const std::size_t stable = game->backStack.size();
    Horse::init(copy, true, false, true);
    EXPECT_FALSE(Horse::onStage) << "nothing until the horse arrives";
    ASSERT_TRUE(settle());
    show();
    EXPECT_TRUE(Horse::onStage);
    EXPECT_EQ(Horse::oHorse, &mine) << "the registry's record";
    EXPECT_EQ(lastRequest("get-horse.php"), "get-horse.php?h=" + Utils::numberToText(mine.nHorseID));
    EXPECT_EQ(menuList(), nullptr);
    EXPECT_TRUE(shows(mine.sHorseName));
    EXPECT_NE(Tutorial::sCurrentTriggerName, "Horse") << "the pop-up is no lesson";
    Horse::close();
    EXPECT_EQ(game->backStack.size(), stable);

    // A reply without a horse draws nothing and leaves the back entry, as a failed load does.
    HorseData unknown;
    unknown.nHorseID = 987654;
    Horse::init(unknown, true, false, true);
    ASSERT_TRUE(settle());
    show();
    EXPECT_FALSE(Horse::onStage);
    // The back entry is pushed before the reply is known, so it is there although nothing was
    // drawn, and back still has to take it off.
    EXPECT_EQ(game->backStack.size(), stable + 1);
    game->backStack.back()();
    EXPECT_EQ(game->backStack.size(), stable);
    EXPECT_FALSE(Horse::onStage);

    // A horse that arrives after its pop-up was closed draws nothing.
    Horse::init(copy, true, false, true);
    // Back runs before the reply has been handled, and settle() then lets it come in with no
    // pop-up left to fill.
    game->backStack.back()();
    ASSERT_TRUE(settle());
    show();
    EXPECT_FALSE(Horse::onStage);
}

TEST_F(HorseTest, TheEquipmentPageReplacesTheMenuAndBackReturnsToTheHorsePage) {
    open(horse());
    const std::size_t entries = game->backStack.size();
    ASSERT_TRUE(tapMenu("EQUIP"));
    show(0.5);
    EXPECT_EQ(Horse::currentPage, "EQUIP");
    // The menu is still found in the container: the page hides it, and back makes it visible
    // again.
    ASSERT_NE(menuList(), nullptr);
    EXPECT_FALSE(menuList()->visible());
    EXPECT_TRUE(Horse::equipsLeftLabel->visible());
    EXPECT_TRUE(shows("Copper Comet")) << "the name and the portrait row stay";

    game->backStack.back()();
    show(0.5);
    EXPECT_TRUE(Horse::onStage) << "back leaves the equipment page, not the screen";
    EXPECT_EQ(Horse::currentPage, "HORSE");
    EXPECT_TRUE(menuList()->visible());
    EXPECT_FALSE(Horse::equipsLeftLabel->visible());
    EXPECT_TRUE(shows("Race Form:"));
    EXPECT_EQ(game->backStack.size(), entries);
}

TEST_F(HorseTest, AnUnnamedHorseOffersFreeAndCustomNaming) {
    // A colored of 0 is what marks the horse as unnamed; the record still has the name Copper
    // Comet from the fixture.
    open(horse({{"colored", "0"}}));
    clearDialogs();
    ASSERT_TRUE(tapMenu("CUSTOM"));
    expectAsked("Custom Name", "Custom naming your horse costs 1 Token.  They can also be renamed via the City Hall.",
                {"Okay", "Cancel"});
}

// The horse screen on a desktop window and on a phone held sideways (short for its width, large text).
class HorseScreenSizeTest : public HorseTest, public ::testing::WithParamInterface<StableScreen> {
protected:
    HorseScreenSizeTest() : HorseTest(GetParam()) {}

    static platform::Rect onStage(const std::string& name) {
        auto* part = findNamed(*Horse::container, name);
        return part ? part->boundsIn(nullptr) : platform::Rect{};
    }
    // The bounds on the stage of every visible label under a part, with its text.
    static void labelsUnder(const platform::DisplayObject& from,
                            std::vector<std::pair<std::string, platform::Rect>>& out) {
        // An invisible part hides all beneath it, so its whole branch is left out. Pairs are added
        // to out without clearing it, so callers pass an empty vector.
        if (!from.visible()) return;
        if (auto* label = dynamic_cast<const platform::Label*>(&from); label && !label->ownText().empty())
            out.emplace_back(label->ownText(), label->boundsIn(nullptr));
        if (auto* box = dynamic_cast<const platform::Container*>(&from))
            for (const auto& child : box->children()) labelsUnder(*child, out);
    }
    // An opaque board under a panel: visible, solid, below the panel in the overlay and covering the given box.
    static void expectBoardUnder(platform::LayoutGroup& overlay, const std::string& boardName,
                                 platform::DisplayObject& panel, platform::Rect side) {
        SCOPED_TRACE(boardName);
        auto* board = dynamic_cast<platform::Quad*>(findNamed(overlay, boardName));
        ASSERT_NE(board, nullptr) << "a solid board stands under the panel";
        EXPECT_TRUE(board->visible());
        EXPECT_EQ(board->alpha(), 1.0);
        const platform::Rect box = board->boundsIn(nullptr);
        EXPECT_LE(box.x, side.x);
        EXPECT_GE(box.right(), side.right());
        EXPECT_LE(box.y, side.y);
        EXPECT_GE(box.bottom(), side.bottom());
        // Children are drawn in index order, so the lower index lies behind. Both parts have to be
        // direct children of the overlay for the comparison to mean anything.
        EXPECT_LT(overlay.getChildIndex(board), overlay.getChildIndex(&panel)) << "under the panel, not over it";
    }
};

TEST_P(HorseScreenSizeTest, EveryRowOfThePanelAndEveryMenuRowInViewStandWholeOnTheStage) {
    const float W = float(GetParam().width), H = float(GetParam().height);
    // An own stallion with its stats unlocked and two effects: the longest horse page, and the longest menu.
    open(horse({{"boosters", "2"}, {"cond1", "3"}, {"cond5", "1"}}));
    ASSERT_TRUE(Horse::onStage);
    auto* panel = dynamic_cast<platform::ScrollContainer*>(findNamed(*Horse::container, "horse-panel"));
    ASSERT_NE(panel, nullptr);
    // Zero means that the content is no taller than the panel, on the phone's stage as well.
    EXPECT_EQ(panel->maxVerticalScrollPosition(), 0.f) << "the panel's rows need no scrolling";

    std::vector<std::pair<std::string, platform::Rect>> labels;
    labelsUnder(*panel, labels);
    // The fixture's strength of 57 and end of 75, each boosted by one point, read 6.7 and 8.5; 42
    // is the rating.
    for (const char* text : {"6.7", "8.5", "Boosted (2 races)", "42"}) {
        auto hit = std::find_if(labels.begin(), labels.end(),
                                [&](const auto& l) { return l.first.find(text) != std::string::npos; });
        ASSERT_NE(hit, labels.end()) << text;
        EXPECT_LE(hit->second.bottom(), H) << text << " stands inside the stage";
        EXPECT_GE(hit->second.y, 0.f) << text;
    }
    // The portrait gave up height, not the bars beside it: each bar is still as high as its icon and inside.
    for (auto* bar : {Horse::healthStatusBar.get(), Horse::restedStatusBar.get(), Horse::happyStatusBar.get()}) {
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(bar->layoutGroup, nullptr);
        EXPECT_LE(bar->layoutGroup->boundsIn(nullptr).bottom(), H);
        // The check on the bottom edge alone would pass for a bar squeezed to nothing.
        EXPECT_GT(bar->layoutGroup->boundsIn(nullptr).height, 0.f);
    }

    // The panel stands on an opaque board: the stable beneath (its stall numbers, its cash button) never shows
    // among the horse's numbers.
    auto* board = dynamic_cast<platform::Quad*>(findNamed(*Horse::container, "horse-board"));
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->visible());
    EXPECT_EQ(board->alpha(), 1.0);
    const platform::Rect boardBox = board->boundsIn(nullptr), panelBox = panel->boundsIn(nullptr);
    // The board starts no further right than the panel and runs to the stage's right edge and over
    // its full height, so it also covers the margin around the panel.
    EXPECT_LE(boardBox.x, panelBox.x);
    EXPECT_GE(boardBox.right(), W);
    EXPECT_LE(boardBox.y, 0.f);
    EXPECT_GE(boardBox.bottom(), H);
    EXPECT_LT(Horse::container->getChildIndex(board), Horse::container->getChildIndex(panel));

    // Each menu row the menu's view shows is shown whole: none is cut through at the menu's bottom.
    auto* list = menuList();
    ASSERT_NE(list, nullptr);
    const platform::Rect view = list->boundsIn(nullptr);
    int whole = 0;
    for (auto* row : list->rows()) {
        if (!row->visible()) continue;
        const platform::Rect box = row->boundsIn(nullptr);
        EXPECT_GE(box.height, 0.1f * view.height) << row->ownText() << ": a row a finger can tap";
        // Half a unit is allowed for rounding. With a view from 100 to 500, a row from 460 to 520
        // is neither inside, as 520 is over 500.5, nor outside, as 460 is under 499.5, and so
        // counts as cut through.
        const bool inside = box.y >= view.y - 0.5f && box.bottom() <= view.bottom() + 0.5f;
        const bool outside = box.bottom() <= view.y + 0.5f || box.y >= view.bottom() - 0.5f;
        EXPECT_TRUE(inside || outside) << "a row from " << box.y << " to " << box.bottom() << " in a view from "
                                       << view.y << " to " << view.bottom();
        if (inside) ++whole;
        // Its icon stands inside it, clear of its edges.
        if (auto* menuRow = dynamic_cast<platform::DefaultListRow*>(row); inside && menuRow && menuRow->iconLoader()) {
            // The icon keeps a tenth of the row's height free above and below: in a row 80 high
            // that is 8 on each side.
            const platform::Rect icon = menuRow->iconLoader()->boundsIn(nullptr);
            EXPECT_GE(icon.y - box.y, 0.1f * box.height) << row->ownText();
            EXPECT_GE(box.bottom() - icon.bottom(), 0.1f * box.height) << row->ownText();
        }
    }
    // Guards the loop above too, which would pass with no rows in view.
    EXPECT_GE(whole, 4) << "at least four actions in view";
    EXPECT_LE(view.bottom(), H);
}

// A menu row's label is a control's: it never breaks inside a word ("PARENTAG" over "E"), it shrinks until
// its longest word fits, on one line, every letter inside its row.
TEST_P(HorseScreenSizeTest, EachMenuRowsLabelStandsOnOneLineInsideItsRow) {
    open(horse());
    ASSERT_TRUE(Horse::onStage);
    auto* list = menuList();
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(Horse::aButtons.empty());
    // Labels already measured. Several rows are in view at once, so the same text comes up again
    // as the list scrolls.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < Horse::aButtons.size(); ++i) {
        list->scrollToDisplayIndex(int(i));
        settle();
        for (auto* row : list->rows()) {
            auto* menuRow = dynamic_cast<platform::DefaultListRow*>(row);
            if (!row->visible() || !menuRow || !menuRow->label()) continue;
            const platform::Label& label = *menuRow->label();
            const std::string text = label.ownText();
            if (text.empty() || !seen.insert(text).second) continue;
            SCOPED_TRACE(text);
            // A block with the label's own format and no width set gives the height of a single
            // line; a wrapped label would be taller than that.
            platform::TextBlock oneLine;
            oneLine.setFormat(label.textFormat());
            oneLine.setText(text);
            ASSERT_NE(label.textRenderer(), nullptr);
            EXPECT_LE(label.textRenderer()->textHeight(), oneLine.textHeight()) << "one line";
            const platform::Rect box = row->boundsIn(nullptr), drawn = label.textRenderer()->boundsIn(nullptr);
            // The text width is compared with the box it is drawn in, which catches letters that
            // stick out while the box itself stays in the row.
            EXPECT_LE(label.textRenderer()->textWidth(), drawn.width + 0.5f) << "every letter in its box";
            EXPECT_GE(drawn.x, box.x);
            EXPECT_LE(drawn.right(), box.right() + 0.5f) << "inside its row";
        }
    }
    // The loop skips rows without complaint, so this proves that it got to the end of the menu.
    EXPECT_TRUE(seen.count("PARENTAGE")) << "the last row was looked at";
}

// Tests of the suite that are defined below this line run at both sizes as well, since GoogleTest
// expands the parameters at start-up.
INSTANTIATE_TEST_SUITE_P(BothSizes, HorseScreenSizeTest,
                         ::testing::Values(StableScreen{1280, 720, 96, "desktop"},
                                           StableScreen{2340, 1080, 400, "android"}),
                         [](const auto& param) { return std::string(param.param.os); });

// The picker opened over the horse screen and the horse pop-up opened over another screen stand on solid
// boards: the horse screen's own name, bars and numbers, or the betting tiles, never show through their text.
TEST_P(HorseScreenSizeTest, ThePickersDetailSideAndThePopUpStandOnSolidBoardsInsideTheStage) {
    const float W = float(GetParam().width), H = float(GetParam().height);
    HorseData& child = horse();
    open(child);
    // An id of its own, or the mare would overwrite the child's record while the horse screen
    // still shows it.
    HorseData& parent = horse({{"id", "322"}, {"name", "Midnight Flame"}, {"gender", "1"}});
    HorseSelect::init({&parent}, {}, "Parentage", "Parentage for Copper Comet");
    show();
    ASSERT_TRUE(HorseSelect::onStage);
    auto* details = findNamed(*HorseSelect::container, "horse-details");
    ASSERT_NE(details, nullptr);
    const platform::Rect detailBox = details->boundsIn(nullptr);
    // Its side: from the left column's edge to the stage's right edge, title to bottom.
    auto* list = findNamed(*HorseSelect::container, "horse-list");
    ASSERT_NE(list, nullptr);
    const float columnRight = list->boundsIn(nullptr).right();
    EXPECT_LE(columnRight, detailBox.x);
    // The board has to cover the whole side right of the list, not just the box of the details:
    // with a list ending at 500 on a stage 1280 wide, that is 780 across and the full height.
    expectBoardUnder(*HorseSelect::container, "picker-board", *details, {columnRight, 0, W - columnRight, H});
    HorseSelect::close();
    Horse::close();

    // The pop-up: a horse of another player, with a race history and an effect, opened as the betting tiles'
    // portraits open it.
    HorseData& runner = horse({{"id", "323"}, {"uid", "77"}, {"boosters", "1"}});
    open(runner, true);
    ASSERT_TRUE(Horse::onStage);
    auto* panel = dynamic_cast<platform::ScrollContainer*>(findNamed(*Horse::container, "horse-panel"));
    ASSERT_NE(panel, nullptr);
    const platform::Rect panelBox = panel->boundsIn(nullptr);
    EXPECT_GE(panelBox.y, 0.f);
    EXPECT_LE(panelBox.bottom(), H) << "the panel ends at the stage's bottom";
    EXPECT_EQ(panel->maxVerticalScrollPosition(), 0.f) << "the panel's rows need no scrolling";
    std::vector<std::pair<std::string, platform::Rect>> labels;
    labelsUnder(*panel, labels);
    ASSERT_FALSE(labels.empty());
    for (const auto& [text, box] : labels) {
        EXPECT_GE(box.y, 0.f) << text;
        EXPECT_LE(box.bottom(), H) << text << " stands inside the stage";
    }
    expectBoardUnder(*Horse::container, "horse-board", *panel, panelBox);
}

TEST_P(HorseScreenSizeTest, EachTrainerStandsOnItsButtonNeverOverIt) {
    const float H = float(GetParam().height);
    // The cache is looked up by stage size, so a size that has none yet gets it built here, before
    // the trainers are drawn.
    if (!AssetCache::cacheExists("2.802", Assets::stageSize())) Assets::createCache(nullptr);
    settle();
    open(horse());
    Train::init();
    show();
    ASSERT_TRUE(Train::onStage);
    struct Pair {
        const char* picture;
        const char* button;
    };
    for (const Pair& p : {Pair{"strength-trainer", "STRENGTH"}, Pair{"endurance-trainer", "ENDURANCE"}}) {
        SCOPED_TRACE(p.button);
        auto* picture = findNamed(*Train::container, p.picture);
        ASSERT_NE(picture, nullptr);
        platform::DisplayObject* button = nullptr;
        for (const auto& child : Train::container->children())
            if (auto* b = dynamic_cast<platform::Button*>(child.get()); b && b->label() == p.button) button = b;
        ASSERT_NE(button, nullptr);
        const platform::Rect card = picture->boundsIn(nullptr), under = button->boundsIn(nullptr);
        EXPECT_LE(card.bottom(), under.y) << "the picture ends above its button's top edge";
        // At most a twentieth of the stage's height: 36 on the 720 stage and 54 on the 1080 one.
        EXPECT_LE(under.y - card.bottom(), 0.05f * H) << "and stands close on it";
        // The width both share: a picture from 100 to 300 over a button from 150 to 350 gives 300
        // - 150 = 150, while side by side it would be zero or less.
        EXPECT_GT(std::min(card.right(), under.right()) - std::max(card.x, under.x), 0.f) << "above it";
        EXPECT_LE(under.bottom(), H);
    }
}

namespace {

// The horse screen on a desktop's and on a phone's stage.
class HorseScreenSizes : public HorseTest, public ::testing::WithParamInterface<StableScreen> {
protected:
    HorseScreenSizes() : HorseTest(GetParam()) {}

    // Goes depth first and returns the first label whose full text matches, visible or not; null
    // when there is none.
    static platform::Label* labelShowing(platform::DisplayObject& from, const std::string& text) {
        if (auto* label = dynamic_cast<platform::Label*>(&from); label && label->text() == text) return label;
        if (auto* box = dynamic_cast<platform::Container*>(&from))
            for (const auto& child : box->children())
                if (auto* hit = labelShowing(*child, text)) return hit;
        return nullptr;
    }
};

}  // namespace

TEST_P(HorseScreenSizes, ANameOfOneLongWordStaysClearOfTheBackButton) {
    const std::string name(25, 'W');  // the longest name the server takes, in its widest letter
    open(horse({{"name", name}}));
    ASSERT_TRUE(Horse::container);
    platform::Label* label = labelShowing(*Horse::container, name);
    ASSERT_NE(label, nullptr);
    // Searched from the stage's root, so the button need not be part of the horse screen's
    // container.
    platform::DisplayObject* back = findNamed(screen.stage(), "back");
    ASSERT_NE(back, nullptr);
    const platform::Rect box = label->boundsIn(nullptr), backBox = back->boundsIn(nullptr);
    // Uses the width of the drawn letters, as the label's box may be wider than its text.
    const float right = box.x + label->textRenderer()->textWidth();
    // A name cut short to fit would keep clear of the button too, so the drawn text has to be the
    // whole name.
    EXPECT_EQ(label->textRenderer()->ownText(), name) << "every letter is shown";
    EXPECT_LE(right, backBox.x) << "clear of the back button";
    EXPECT_LE(right, float(screen.stage().stageWidth()));
    platform::DisplayObject* info = labelShowing(*Horse::container, "12 day old Group 1 Stallion");
    ASSERT_NE(info, nullptr);
    // The name may wrap, as long as the box with all its lines ends above the info line.
    EXPECT_LE(box.y + box.height, info->boundsIn(nullptr).y) << "the name's lines stand above the info line";
    // The width in the picture's name keeps the two sizes apart.
    EXPECT_TRUE(screen.driver().screenshot("horse-long-name-" + std::to_string(GetParam().width)));
}

INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, HorseScreenSizes,
                         ::testing::Values(StableScreen{1280, 720, 326, "desktop"},
                                           StableScreen{2340, 1080, 400, "android"}));
