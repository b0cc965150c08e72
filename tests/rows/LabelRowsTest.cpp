/*
 * Builds real lists of three kinds of label row, feeds them row objects, drives touches over them,
 * and checks the resulting texts, icons, skins, selection and layout. Each test styles its rows in
 * a set-up callback, then fetches a row by index and reads its state or bounds. A row stays the
 * same object while its data or selection changes, so several tests also show what a recycled row
 * must drop or keep. After new data the tests call settle() before reading the row, while touch
 * state is read straight after the touch.
 */
#include <string>
#include <vector>

#include "RowsFixture.h"
#include "rows/FourLabelListItem.h"
#include "rows/IconLabelListItem.h"
#include "rows/TwoLabelListItem.h"

namespace sendrix {
namespace {

using platform::RowObject;

std::shared_ptr<platform::Texture> atlas(const char* name) { return SendrixTheme::texture(name); }

// The set-up values here are the numbers the layout checks repeat: padding of 20 * T() for
// two-label rows, 15 * T() and an icon column of 75 for four-label rows. Changing one here means
// changing the matching expectation.
class LabelRows : public RowsTest {
protected:
    std::shared_ptr<platform::List> twoLabelList(std::vector<RowObject> objects) {
        return showList<TwoLabelListItem>(std::move(objects), [this](TwoLabelListItem& r) {
            r.tlName = "item-header-sml";
            r.brName = "item-alt-sml";
            buttonSkins(r);
            r.setPadding(20 * T());
        });
    }
    // The tests rely on the empty default of trName: with it, the bottom-right text shares its
    // height with the bottom-left one. The callback copies the string, so it does not depend on
    // this call's argument staying alive.
    std::shared_ptr<platform::List> fourLabelList(std::vector<RowObject> objects, std::string trName = "") {
        return showList<FourLabelListItem>(std::move(objects), [this, trName](FourLabelListItem& r) {
            r.tlName = "item-header-sml";
            r.trName = trName;
            r.blName = r.brName = "item-alt-sml";
            // Given before scaling: the layout test expects the left texts at 75 * iconScale,
            // which at a scale of 0.5 would be 37.5 from the row's left edge.
            r._iconMinWidth = 75;
            buttonSkins(r);
            r.setPadding(15 * T());
        });
    }
    // Falls back on the background skin when the row reports no skin of its own, so a caller
    // always compares one name, such as "button" or "button-down".
    std::string shownSkinOf(ListItem& r) {
        return ThemedStage::skinName(r.shownSkin() ? r.shownSkin() : r.backgroundSkin().get());
    }
};

TEST_F(LabelRows, TwoLabelRowsShowTheirObjects) {
    // The third object passes a number as the top text, which has to come out as "12.5", and a
    // null texture, which has to hide the icon just as an absent key does.
    struct Case {
        RowObject object;
        std::string top, bottom;
        bool icon;
    } cases[] = {
        {{{"tlLabel", "Won the Derby"}, {"brLabel", "2 days ago"}, {"icon", atlas("icon-trophy-sml")}},
         "Won the Derby",
         "2 days ago",
         true},
        {{{"tlLabel", "Bought a horse"}}, "Bought a horse", "", false},
        {{{"tlLabel", 12.5}, {"brLabel", "x"}, {"icon", std::shared_ptr<platform::Texture>()}}, "12.5", "x", false},
    };
    std::vector<RowObject> objects;
    // Copied rather than moved, because the loop below still reads the expected values from the
    // same table.
    for (auto& c : cases) objects.push_back(c.object);
    auto list = twoLabelList(objects);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        auto& r = row<TwoLabelListItem>(*list, i);
        EXPECT_EQ(r.tlLabel()->text(), cases[i].top);
        EXPECT_EQ(r.brLabel()->text(), cases[i].bottom);
        EXPECT_EQ(r.icon()->visible(), cases[i].icon);
        EXPECT_EQ(shownSkinOf(r), "button");
    }
    EXPECT_TRUE(driver().showsText("Won the Derby"));

    // The bottom text sits at the bottom right, under the top one.
    auto& first = row<TwoLabelListItem>(*list, 0);
    // The right edge is checked against the set-up padding: in a row from 0 to 400 with T() at 1,
    // the bottom text must end at 380, give or take 1.
    auto top = boundsOf(*first.tlLabel()), bottom = boundsOf(*first.brLabel()), whole = boundsOf(first);
    EXPECT_GE(bottom.y, top.y + top.height);
    EXPECT_NEAR(bottom.x + bottom.width, whole.x + whole.width - 20 * T(), 1);
    EXPECT_GE(top.x, boundsOf(*first.icon()).x + boundsOf(*first.icon()).width);

    // Recycled without an object, the row shows nothing of its last one.
    first.setData(nullptr);
    settle();
    EXPECT_EQ(first.tlLabel()->text(), "");
    EXPECT_EQ(first.brLabel()->text(), "");
    EXPECT_FALSE(first.icon()->visible());
}

TEST_F(LabelRows, TwoLabelRowSelectsOnReleaseAndNeverDeselects) {
    auto list = twoLabelList({{{"tlLabel", "A"}}, {{"tlLabel", "B"}}});
    auto& a = row<TwoLabelListItem>(*list, 0);
    auto p = centre(a);

    // Pressing and releasing at one point leaves the pointer over the row, so the state goes from
    // down to hover and not to up.
    press(p);
    EXPECT_EQ(a.currentState(), ListItem::STATE_DOWN);
    EXPECT_EQ(shownSkinOf(a), "button-down");
    release(p);
    EXPECT_EQ(a.currentState(), ListItem::STATE_HOVER);
    EXPECT_EQ(list->selectedIndex(), 0);
    EXPECT_EQ(shownSkinOf(a), "button-down") << "the pressed skin marks the selected row";

    // Read after the first selection, so the comparison covers only what the second tap announces.
    int before = changes;
    tap(a);
    EXPECT_EQ(list->selectedIndex(), 0);
    EXPECT_EQ(changes, before) << "a tap on the selected row announces nothing";

    auto& b = row<TwoLabelListItem>(*list, 1);
    // A release off the row must cancel the press: the second row goes back to up and the first
    // keeps the selection.
    press(centre(b));
    release(away());
    EXPECT_EQ(b.currentState(), ListItem::STATE_UP);
    EXPECT_EQ(list->selectedIndex(), 0);

    // Tapping never clears the selection of these rows, so the list itself has to do it before the
    // plain skin can be seen again.
    list->setSelectedIndex(-1);
    settle();
    EXPECT_EQ(shownSkinOf(a), "button");

    // With no touch followed a pointer over the row lights it.
    stage().touch(Finger, platform::TouchPhase::Hover, centre(b));
    EXPECT_EQ(b.currentState(), ListItem::STATE_HOVER);
}

// Within a single touch the pressed state follows the finger off the row and back on, and only the
// place of the release decides the selection. Unlike the two-label row, a second tap deselects.
TEST_F(LabelRows, FourLabelRowTracksTheFingerAndToggles) {
    auto list = fourLabelList({{{"tlLabel", "Dancer"}, {"blLabel", "Age 3"}, {"brLabel", "$1K"}}});
    auto& r = row<FourLabelListItem>(*list, 0);
    auto inside = centre(r);

    press(inside);
    EXPECT_EQ(shownSkinOf(r), "button-down");
    move(away());
    EXPECT_EQ(r.currentState(), ListItem::STATE_UP);
    EXPECT_EQ(shownSkinOf(r), "button");
    move(inside);
    EXPECT_EQ(r.currentState(), ListItem::STATE_DOWN);
    move(away());
    release(away());
    EXPECT_EQ(r.currentState(), ListItem::STATE_UP);
    EXPECT_EQ(list->selectedIndex(), -1);

    tap(r);
    EXPECT_EQ(list->selectedIndex(), 0);
    // This row type rests in the up state after a tap, where the two-label row stays in hover. The
    // pressed skin on the next line therefore comes from the selection alone.
    EXPECT_EQ(r.currentState(), ListItem::STATE_UP);
    EXPECT_EQ(shownSkinOf(r), "button-down") << "the pressed skin marks the selected row";
    tap(r);
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_EQ(shownSkinOf(r), "button");
}

TEST_F(LabelRows, FourLabelTextsKeepTheirPlaces) {
    auto withIcon =
        RowObject{{"tlLabel", "Dancer"}, {"blLabel", "Age 3"}, {"brLabel", "$1K"}, {"icon", atlas("icon-cash")}};
    auto withoutIcon = RowObject{{"tlLabel", "Comet"}, {"blLabel", "Age 5"}, {"brLabel", "$2K"}};
    auto list = fourLabelList({withIcon, withoutIcon});
    float indent = 75 * float(SendrixTheme::iconScale);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto& r = row<FourLabelListItem>(*list, i);
        auto whole = boundsOf(r);
        auto tl = boundsOf(*r.tlLabel()), bl = boundsOf(*r.blLabel()), br = boundsOf(*r.brLabel());
        EXPECT_NEAR(tl.x - whole.x, indent, 1) << "the left texts keep their indent with or without an icon";
        EXPECT_NEAR(bl.x - whole.x, indent, 1);
        EXPECT_GE(bl.y, tl.y + tl.height);
        EXPECT_NEAR(br.y, bl.y, 1) << "without trName the bottom-right text goes under the top-left one";
        EXPECT_NEAR(br.x + br.width, whole.x + whole.width - 15 * T(), 1);
    }
    EXPECT_TRUE(row<FourLabelListItem>(*list, 0).icon()->visible());
    EXPECT_FALSE(row<FourLabelListItem>(*list, 1).icon()->visible());

    auto& r = row<FourLabelListItem>(*list, 0);
    r.setData(nullptr);
    settle();
    // The top-right label is read as well, so it has to exist even though these rows were set up
    // with an empty trName.
    for (auto* l : {r.tlLabel().get(), r.trLabel().get(), r.blLabel().get(), r.brLabel().get()})
        EXPECT_EQ(l->text(), "");
    EXPECT_FALSE(r.icon()->visible());
}

TEST_F(LabelRows, AnIconWiderThanTheIndentShrinksIntoItsColumnClearOfTheTexts) {
    // A horse portrait of the pickers (80 wide at the theme's icon scale) and an atlas icon of the city hall's
    // rows, in rows whose texts are indented 75.
    auto portrait = platform::Texture::fromBitmap(platform::Bitmap(80, 80, 0xFF8B5A2B));
    auto list = fourLabelList({{{"tlLabel", "Copper Comet"}, {"blLabel", "G1 Mare"}, {"icon", portrait}},
                               {{"tlLabel", "Buy Tokens"}, {"blLabel", ""}, {"icon", atlas("icon-tokens")}}});
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto& r = row<FourLabelListItem>(*list, i);
        auto whole = boundsOf(r), icon = boundsOf(*r.icon()), tl = boundsOf(*r.tlLabel()), bl = boundsOf(*r.blLabel());
        ASSERT_TRUE(r.icon()->visible());
        // An icon of no width could pass the edge checks below, so that is ruled out first.
        EXPECT_GT(icon.width, 0);
        // The half unit of margin makes an icon that merely touches the text column fail.
        EXPECT_LT(icon.right(), tl.x - 0.5f) << "the icon ends before the texts begin";
        EXPECT_LT(icon.right(), bl.x - 0.5f);
        EXPECT_GT(icon.y, whole.y + 0.5f) << "the icon stays off the row's top border";
        EXPECT_LT(icon.bottom(), whole.bottom() - 0.5f);
    }
}

TEST_F(LabelRows, DisabledOrRemovedRowsForgetTheirTouch) {
    auto list = fourLabelList({{{"tlLabel", "A"}}, {{"tlLabel", "B"}}});
    auto& a = row<FourLabelListItem>(*list, 0);
    list->setEnabled(false);
    settle();
    tap(a);
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_EQ(a.currentState(), ListItem::STATE_UP);
    list->setEnabled(true);
    settle();

    // Holds the row by shared pointer, so the plain reference stays valid while the list leaves
    // the stage and comes back.
    auto held = std::static_pointer_cast<FourLabelListItem>(a.shared_from_this());
    auto p = centre(a);
    press(p);
    EXPECT_EQ(a.touchID, Finger);
    list->removeFromParent();
    // Removal alone has to end the touch: -1 means that no finger is followed.
    EXPECT_EQ(a.touchID, -1);
    EXPECT_EQ(a.currentState(), ListItem::STATE_UP);
    stage().add(list);
    settle();
    // The finger lifts at the old point after the list has returned to the stage. A row that still
    // remembered the press would select itself here.
    release(p);
    EXPECT_EQ(list->selectedIndex(), -1);
}

TEST_F(LabelRows, TileTriggersThenToggles) {
    // Declared before the list, because the callbacks below hold a reference to it.
    std::vector<std::string> events;
    auto list = showList<IconLabelListItem>(
        {{{"label", "$1,200"}, {"icon", atlas("icon-cash")}, {"caption", "Your cash"}}, {{"label", "7"}}},
        [&events](IconLabelListItem& r) {
            r.labelName = "info";
            r.setIconMinWidth(50);
            r.onTriggered.connect(
                [&events, &r] { events.push_back(r.isSelected() ? "triggered selected" : "triggered"); }, r.life());
        });
    list->onChange.connect([&] { events.push_back("change " + std::to_string(list->selectedIndex())); }, list->life());
    auto& cash = row<IconLabelListItem>(*list, 0);
    EXPECT_EQ(cash.label()->text(), "$1,200");

    tap(cash);
    tap(cash);
    tap(cash);
    // Each tap triggers before it changes the selection, so the trigger sees the old state. The
    // second tap logs "triggered selected" while index 0 is still chosen, and then "change -1".
    EXPECT_EQ(events,
              (std::vector<std::string>{"triggered", "change 0", "triggered selected", "change -1", "triggered",
                                        "change 0"}));
    EXPECT_EQ(list->selectedItem()->text("caption"), "Your cash");
    EXPECT_EQ(cash.currentState(), ListItem::STATE_UP) << "a tile has no pressed look";
    EXPECT_EQ(cash.shownSkin(), nullptr);

    events.clear();
    press(centre(cash));
    release(away());
    EXPECT_TRUE(events.empty()) << "a touch that ends off the tile neither triggers nor selects";

    // No icon: the label still starts after the icon column.
    auto& count = row<IconLabelListItem>(*list, 1);
    // Either form counts as no icon, since the tile may not have created one before it gets a
    // texture.
    EXPECT_TRUE(!count.icon() || !count.icon()->visible());
    float column = 50 * float(SendrixTheme::iconScale);
    EXPECT_NEAR(boundsOf(*count.label()).x - boundsOf(count).x, column, 1);

    // The icon, added when its first texture came, stays beneath the label through later ones.
    list->updateItemAt(0, RowObject{{"label", "$900"}, {"icon", atlas("icon-tokens")}});
    list->updateItemAt(0, RowObject{{"label", "$1,200"}, {"icon", atlas("icon-cash")}});
    settle();
    // A lower child index is drawn first, so the icon lies beneath the label.
    EXPECT_LT(cash.getChildIndex(cash.icon().get()), cash.getChildIndex(cash.label().get()));

    auto before = boundsOf(*cash.label());
    cash.setPadding(40);
    EXPECT_EQ(boundsOf(*cash.label()).x, before.x) << "the tile's layout does not read padding";

    cash.setData(nullptr);
    settle();
    EXPECT_EQ(cash.label()->text(), "");
    EXPECT_FALSE(cash.icon()->visible());
}

TEST_F(LabelRows, TileAlignedToTheTopCentresItsIconInTheBand) {
    float s = float(SendrixTheme::iconScale);
    auto icon = atlas("icon-cash");
    // Without a texture the tile might have no icon to measure, so the test stops here instead.
    ASSERT_TRUE(icon);
    auto list = showList<IconLabelListItem>({{{"label", "Speed"}, {"icon", icon}}}, [s](IconLabelListItem& r) {
        r.labelName = "info";
        r.tileAlign = "manual-center";
        r.iconHeight = 80 * s;
        r.setIconMinWidth(60);
    });
    auto& tile = row<IconLabelListItem>(*list, 0);
    float iconH = boundsOf(*tile.icon()).height;
    // The icon is centred in the band of iconHeight, not in the tile: with a band of 40 and an
    // icon 24 high, it starts 8 below the tile's top. The label stays at the top.
    EXPECT_NEAR(boundsOf(*tile.icon()).y - boundsOf(tile).y, (80 * s - iconH) / 2, 1);
    EXPECT_NEAR(boundsOf(*tile.label()).y, boundsOf(tile).y, 1);
}

TEST_F(LabelRows, StyleNamesAreReadOnlyAtSetUp) {
    auto list = showList<IconLabelListItem>({{{"label", "x"}}}, [](IconLabelListItem& r) { r.labelName = "info"; });
    auto& tile = row<IconLabelListItem>(*list, 0);
    // The row was already set up as "info". Taking its object away and giving it back would expose
    // a name that is read again with each new object.
    tile.labelName = "info-white";
    tile.setData(nullptr);
    tile.setData(&list->dataProvider()[0]);
    settle();
    EXPECT_TRUE(tile.label()->hasStyleName("info"));
    EXPECT_FALSE(tile.label()->hasStyleName("info-white"));
}

}  // namespace
}  // namespace sendrix
