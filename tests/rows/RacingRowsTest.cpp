/*
 * Shows race rows and runner rows in a real list and reads back their texts, textures, bounds and
 * selection. The race tests share one helper for the list and one for the row objects, so a test
 * varies only the state and the horse value. The runner test builds its own list, as its columns
 * and style names differ. New data goes in through the list or the row, and settle() must run
 * before the result is read, or the expectations would see the previous layout.
 */
#include <string>
#include <vector>

#include "RowsFixture.h"
#include "rows/RaceListItem.h"
#include "rows/RaceRunnersListItem.h"

namespace sendrix {
namespace {

using platform::RowObject;

class RacingRows : public RowsTest {
protected:
    // A test that reads many rows has to pass a greater height, because row() throws for an index
    // the list is not showing.
    std::shared_ptr<platform::List> raceList(std::vector<RowObject> objects, float height = 600) {
        return showList<RaceListItem>(
            std::move(objects),
            [](RaceListItem& r) {
                r.tlName = r.trName = "header2";
                r.blName = r.brName = "item-grey";
                r.numName = "race-no";
                // The padding belongs in the factory: a race row takes its margins when it is set
                // up, and a later setPadding() does not move its labels.
                r.setPadding(20 * T());
            },
            700, height);
    }
    std::string background(RaceListItem& r) { return ThemedStage::skinName(r.backgroundSkin().get()); }
};

// Both values are variants rather than numbers, so that cases can pass a text or an empty value
// where a row expects a number. Without a second argument the race has no horse mark.
RowObject race(platform::RowValue state, platform::RowValue hasHorse = 0.0) {
    return {{"numLabel", "#12"},        {"tlLabel", "Maiden"},  {"trLabel", "Entering"}, {"blLabel", "$25K"},
            {"brLabel", "Soft, 1200m"}, {"hasHorse", hasHorse}, {"state", state}};
}

TEST_F(RacingRows, RaceBackgroundAndHorseMarkFollowTheRace) {
    // States 2, 3 and 4 have textures of their own; the other values tried, among them 5, -2, a
    // word and an empty value, fall back to the plain button. The mark needs a value above zero:
    // 1, 57 and the text "8" show it, while 0, -3 and an empty value do not.
    struct Case {
        platform::RowValue state, hasHorse;
        const char* texture;
        bool horseMark;
    } cases[] = {
        {2.0, 0.0, "button-yellow", false}, {3.0, 1.0, "button-grey", true}, {4.0, 57.0, "button-alt", true},
        {1.0, -3.0, "button", false},       {0.0, "8", "button", true},      {5.0, std::monostate{}, "button", false},
        {-2.0, 0.0, "button", false},       {"soon", 0.0, "button", false},  {std::monostate{}, 0.0, "button", false},
    };
    std::vector<RowObject> objects;
    for (auto& c : cases) objects.push_back(race(c.state, c.hasHorse));
    auto list = raceList(objects, 2000);  // every case in view
    for (int i = 0; i < int(std::size(cases)); ++i) {
        // Names the failing case by its index, since the expectations below are the same for each
        // pass.
        SCOPED_TRACE(i);
        auto& r = row<RaceListItem>(*list, i);
        EXPECT_EQ(background(r), cases[i].texture);
        EXPECT_EQ(r.horseMark()->visible(), cases[i].horseMark);
        EXPECT_EQ(r.numLabel()->text(), "#12");
        EXPECT_EQ(r.brLabel()->text(), "Soft, 1200m");
    }
    EXPECT_TRUE(driver().showsText("Maiden"));
}

TEST_F(RacingRows, ARecycledRaceRowTakesTheNewStatus) {
    auto list = raceList({race(4.0)});
    auto& r = row<RaceListItem>(*list, 0);
    // Keeps the raw address only to compare it after the update, which tells a changed texture
    // from a replaced skin.
    auto* skin = r.backgroundSkin().get();
    EXPECT_EQ(background(r), "button-alt");
    list->updateItemAt(0, race(1.0));
    settle();
    EXPECT_EQ(background(r), "button");
    EXPECT_EQ(r.backgroundSkin().get(), skin) << "the background is kept, only its texture changes";

    // The object carries a state and nothing else, so the row must clear the fields that are
    // absent instead of keeping "Maiden" and the other old texts.
    list->updateItemAt(0, RowObject{{"state", 2.0}});
    settle();
    EXPECT_EQ(r.tlLabel()->text(), "") << "nothing of the last race stays";
    EXPECT_FALSE(r.horseMark()->visible());
    EXPECT_EQ(background(r), "button-yellow");

    // From betting to a negative status: the plain skin, like any status without a colour of its own.
    list->updateItemAt(0, race(-1.0));
    settle();
    EXPECT_EQ(background(r), "button");
}

TEST_F(RacingRows, RaceRowTogglesAndKeepsItsSetUpMargins) {
    auto list = raceList({race(1.0), race(2.0)});
    auto& r = row<RaceListItem>(*list, 0);
    auto before = boundsOf(*r.numLabel());
    EXPECT_NEAR(before.x - boundsOf(r).x, 20 * T(), 1);
    // boundsOf() settles before it measures, so an unchanged x means the row ignores the new
    // padding, not that its layout is still pending.
    r.setPadding(60);
    EXPECT_EQ(boundsOf(*r.numLabel()).x, before.x);

    // A touch on any part of the row (here its prize text) is the row's.
    EXPECT_EQ(stage().hitTest(stage().globalToLocal(centre(*r.blLabel()))), &r);
    // Selection toggles: this tap selects row 0, and the next one on the same row brings the index
    // back to -1.
    tap(*r.blLabel());
    EXPECT_EQ(list->selectedIndex(), 0);
    EXPECT_EQ(r.currentState(), ListItem::STATE_UP) << "a race row has no pressed look";
    tap(r);
    EXPECT_EQ(list->selectedIndex(), -1);
    // A touch that starts on the row but ends off it must not select.
    press(centre(r));
    release(away());
    EXPECT_EQ(list->selectedIndex(), -1);
}

TEST_F(RacingRows, RunnerRowsReadOnOneLine) {
    auto list =
        showList<RaceRunnersListItem>({{{"label1", 1.0},
                                        {"label2", "Dancer"},
                                        {"label3", "A very long owner name that goes on and on"},
                                        {"label4", "3.5"}},
                                       {{"label1", 2.0}, {"label2", "Comet"}, {"label3", "Bo"}, {"label4", 12.0}}},
                                      [](RaceRunnersListItem& r) {
                                          r.label1Name = r.label2Name = r.label4Name = "info-white-nowrap";
                                          r.label3Name = "info-orange";
                                          r.setPadding(7);
                                      });
    auto& first = row<RaceRunnersListItem>(*list, 0);
    EXPECT_EQ(first.label1()->text(), "1");
    // The number 12.0 is shown without a decimal part, whereas the text "3.5" in the first row is
    // passed as text.
    EXPECT_EQ(row<RaceRunnersListItem>(*list, 1).label4()->text(), "12");
    auto whole = boundsOf(first), name = boundsOf(*first.label2()), owner = boundsOf(*first.label3()),
         odds = boundsOf(*first.label4());
    EXPECT_NEAR(odds.x + odds.width, whole.x + whole.width, 1) << "the odds stay flush right";
    EXPECT_GE(owner.x, name.x + name.width);
    EXPECT_LE(owner.x + owner.width, odds.x + 1) << "a long owner stays between the name and the odds";
    // Stops the test here when there is no clip, because the next line dereferences it.
    ASSERT_TRUE(first.label3()->clipRect());
    EXPECT_LE(owner.x + first.label3()->clipRect()->width, odds.x + 1) << "its text is cut at the odds";
    // The gap from the right edge of the first label to the left edge of the second is the
    // padding, 7 here and 30 after the change below.
    EXPECT_NEAR(name.x - boundsOf(*first.label1()).x - boundsOf(*first.label1()).width, 7, 1);

    first.setPadding(30);
    name = boundsOf(*first.label2());
    EXPECT_NEAR(name.x - boundsOf(*first.label1()).x - boundsOf(*first.label1()).width, 30, 1)
        << "the runner row applies its margin at every layout";

    // No skins set: no background in any state, and a tap still selects.
    press(centre(first));
    EXPECT_EQ(first.currentState(), ListItem::STATE_DOWN);
    EXPECT_EQ(first.shownSkin(), nullptr);
    release(centre(first));
    EXPECT_EQ(list->selectedIndex(), 0);
    // The finger was lifted over the row, so the row rests in the hover state and not in the up
    // state.
    EXPECT_EQ(first.currentState(), ListItem::STATE_HOVER);
    tap(first);
    EXPECT_EQ(list->selectedIndex(), 0) << "a runner row is never deselected by a tap";

    first.setData(nullptr);
    settle();
    EXPECT_EQ(first.label2()->text(), "");
}

}  // namespace
}  // namespace sendrix
