/*
 * Checks inventory rows and item slots by showing them in a list and reading back their texts,
 * visible parts, bounds and skins. The "cond" value of a row object steers both kinds of row: it
 * decides whether a condition bar appears, and in an inventory row the quantity text takes the
 * bar's place. Other tests swap a row's object to see that nothing of the last item remains, or
 * send touches and compare the pressed look with the list's selection.
 */
#include <string>
#include <vector>

#include "RowsFixture.h"
#include "rows/EquipListItem.h"
#include "rows/ItemSlotListItem.h"

namespace sendrix {
namespace {

using platform::RowObject;

class EquipRows : public RowsTest {
protected:
    // Takes the objects by value and moves them on, so a caller can pass a temporary or keep its
    // own vector.
    std::shared_ptr<platform::List> inventory(std::vector<RowObject> objects) {
        return showList<EquipListItem>(std::move(objects), [this](EquipListItem& r) {
            r.setPadding(15 * T());
            r.labelName = "strong-small";
            r.altLabelName = "results-content";
            buttonSkins(r);
        });
    }
};

// The quantity and the icon are filled in whatever the condition is, so a hidden quantity is the
// row's own choice and not a lack of data. The parameter is a RowValue so that tests can also pass
// text or no value.
RowObject item(platform::RowValue cond) {
    return {
        {"label", "Saddle lv2"}, {"altLabel", "x3"}, {"icon", SendrixTheme::texture("icon-hammer")}, {"cond", cond}};
}

// The bar needs a condition that reads as a number of 0 or more, and the text "40" will do. With
// -1, no value or "worn" the quantity shows instead. Bar and hammer come and go together.
TEST_F(EquipRows, ConditionBarOrQuantity) {
    struct Case {
        platform::RowValue cond;
        bool bar;
        float value;
    } cases[] = {
        {0.0, true, 0},   {100.0, true, 100},           {55.0, true, 55},   {"40", true, 40},
        {-1.0, false, 0}, {std::monostate{}, false, 0}, {"worn", false, 0},
    };
    std::vector<RowObject> objects;
    for (auto& c : cases) objects.push_back(item(c.cond));
    auto list = inventory(objects);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        auto& r = row<EquipListItem>(*list, i);
        EXPECT_EQ(r.label()->text(), "Saddle lv2");
        EXPECT_TRUE(r.icon()->visible());
        EXPECT_EQ(r.bar()->visible(), cases[i].bar);
        EXPECT_EQ(r.hammer()->visible(), cases[i].bar);
        EXPECT_EQ(r.altLabel()->visible(), !cases[i].bar);
        // Rows without a bar have a 0 in the table merely to fill the place, so their value is not
        // compared.
        if (cases[i].bar) {
            EXPECT_EQ(r.bar()->value(), cases[i].value);
        }
    }
    // The fill grows with the value: none at 0, the bar's inside at 100.
    auto& empty = row<EquipListItem>(*list, 0);
    auto& full = row<EquipListItem>(*list, 1);
    EXPECT_NEAR(boundsOf(*empty.bar()->fillSkin()).width, 0, 0.5);
    // The fill is inset by 3 scaled units on both sides: at a scale of 1, a bar 100 wide has 94
    // inside.
    float inner = boundsOf(*full.bar()).width - 2 * 3 * float(SendrixTheme::iconScale);
    EXPECT_NEAR(boundsOf(*full.bar()->fillSkin()).width, inner, 1);
}

TEST_F(EquipRows, ARecycledInventoryRowShowsOnlyItsNewItem) {
    auto list = inventory({item(70.0)});
    auto& r = row<EquipListItem>(*list, 0);
    // This object has no "icon" key, so the row itself must hide the picture the saddle left
    // behind.
    list->updateItemAt(0, RowObject{{"label", "Apples"}, {"altLabel", "x12"}, {"cond", -1.0}});
    settle();
    EXPECT_FALSE(r.bar()->visible());
    EXPECT_FALSE(r.hammer()->visible());
    EXPECT_TRUE(r.altLabel()->visible());
    EXPECT_EQ(r.altLabel()->text(), "x12");
    EXPECT_FALSE(r.icon()->visible());

    // A least width for the picture holds for pictures narrower than it.
    r.setIconMinWidth(90);
    // The saddle brings back the picture that the apples hid, so there is something to measure.
    list->updateItemAt(0, item(10.0));
    settle();
    EXPECT_GE(boundsOf(*r.icon()).width, 90 - 0.5f);

    // A row without an object loses its text and picture but not its least height.
    r.setData(nullptr);
    settle();
    EXPECT_EQ(r.label()->text(), "");
    EXPECT_FALSE(r.icon()->visible());
    EXPECT_GE(boundsOf(r).height, 80 * float(SendrixTheme::nTextScale) - 0.5f) << "a row is never lower than 80";
}

TEST_F(EquipRows, InventoryPressedSkinFollowsTheFinger) {
    auto list = inventory({item(-1.0)});
    auto& r = row<EquipListItem>(*list, 0);
    auto inside = centre(r);
    // Asks for the skin at the time of each call, because it changes as the finger moves.
    auto name = [&] { return ThemedStage::skinName(r.shownSkin()); };
    press(inside);
    EXPECT_EQ(name(), "button-down");
    move(away());
    EXPECT_EQ(r.shownSkin(), nullptr) << "off the row the kit's background is the look again";
    move(inside);
    EXPECT_EQ(name(), "button-down");
    move(away());
    release(away());
    // The finger was on the row twice, but it was lifted outside, and that is what counts for the
    // selection.
    EXPECT_EQ(list->selectedIndex(), -1);
    tap(r);
    EXPECT_EQ(list->selectedIndex(), 0);
    EXPECT_EQ(r.shownSkin(), nullptr) << "a selected inventory row has no look of its own";
    EXPECT_EQ(ThemedStage::skinName(r.backgroundSkin().get()), "button");
}

TEST_F(EquipRows, ARowIsTappedByTheTextItShows) {
    // The second row gets its own name so that a tap by text can tell the two apart. Its condition
    // of 80 hides its "x3", which leaves the first row as the one showing that text.
    auto shoe = item(80.0);
    shoe.set("label", "Fast Shoe lv2");
    auto list = inventory({item(-1.0), shoe});
    EXPECT_EQ(row<EquipListItem>(*list, 1).ownText(), "Fast Shoe lv2") << "the row reads as its name";
    ASSERT_TRUE(driver().tap("Fast Shoe lv2")) << driver().error();
    EXPECT_EQ(list->selectedIndex(), 1);
    ASSERT_TRUE(driver().tap("x3")) << "a finger on the saddles' quantity lands on their row: " << driver().error();
    EXPECT_EQ(list->selectedIndex(), 0);
}

TEST_F(EquipRows, SlotsShowFrameItemAndCondition) {
    // This comes to 742.4 / 6, or about 123.7, and the frame must come out at that width.
    float size = 0.58f * 1280 / 6;
    // One slot has an item with a condition, one an item without, and one is empty, with an empty
    // icon text. The frame must show in all three.
    auto list = showList<ItemSlotListItem>({{{"icon", SendrixTheme::texture("icon-hammer")}, {"cond", 80.0}},
                                            {{"icon", SendrixTheme::texture("icon-hammer")}, {"cond", -1.0}},
                                            {{"icon", ""}, {"cond", -1.0}}},
                                           [size](ItemSlotListItem& r) {
                                               r.iconScale = float(SendrixTheme::iconScale);
                                               r.size = size;
                                           });
    struct Expect {
        bool icon, bar;
    } expected[] = {{true, true}, {true, false}, {false, false}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto& slot = row<ItemSlotListItem>(*list, i);
        EXPECT_TRUE(slot.frame()->visible());
        EXPECT_NEAR(boundsOf(*slot.frame()).width, size, 0.5);
        EXPECT_EQ(slot.icon()->visible(), expected[i].icon);
        EXPECT_EQ(slot.bar()->visible(), expected[i].bar);
    }
    auto& worn = row<ItemSlotListItem>(*list, 0);
    auto frame = boundsOf(*worn.frame()), icon = boundsOf(*worn.icon());
    EXPECT_NEAR(icon.centre().x, frame.centre().x, 1);
    EXPECT_NEAR(icon.centre().y, frame.centre().y, 1);
    EXPECT_EQ(worn.bar()->value(), 80);

    tap(worn);
    EXPECT_EQ(list->selectedIndex(), 0);
    // A second tap on a slot clears the selection.
    tap(worn);
    EXPECT_EQ(list->selectedIndex(), -1);
}

}  // namespace
}  // namespace sendrix
