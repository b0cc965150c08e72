/*
 * Shows two kinds of list row on a test stage and checks their texts, geometry, stripes, press
 * looks and selection. The fixture turns plain RowObjects into a list, styling the rows through a
 * lambda; a test then fetches a row by index and measures it with boundsOf. After new data is
 * given to a list or row, settle() must run before anything is read back. A list is taken off its
 * parent before the next one is shown in the same test.
 */
#include <string>
#include <vector>

#include "RowsFixture.h"
#include "rows/IconLabelOverListItem.h"
#include "rows/LeaderListItem.h"

namespace sendrix {
namespace {

using platform::RowObject;

class TableRows : public RowsTest {
protected:
    // The lambda holds cols by value, so it does not depend on this call's stack.
    std::shared_ptr<platform::List> leaders(std::vector<RowObject> objects, int cols) {
        return showList<LeaderListItem>(
            std::move(objects),
            [cols](LeaderListItem& r) {
                r.nameList1 = r.nameList2 = r.nameListNum = "leader-white";
                r.nameList3 = "leader-alt";
                r.cols = cols;
                // ColumnForms takes the same 20 * T() off the right edge to find where the last
                // text ends, so the two change together.
                r.setPadding(20 * T());
            },
            900, 700);
    }
    std::shared_ptr<platform::List> prices(std::vector<RowObject> objects, float xOffset) {
        return showList<IconLabelOverListItem>(std::move(objects), [this, xOffset](IconLabelOverListItem& r) {
            r.setPadding(30 * T());
            r.labelName = "item-header";
            r.altName = "text-over-icon";
            buttonSkins(r);
            // PriceNumberSitsOverTheToken expects the picture to be at least this wide.
            r.setIconMinWidth(50 * float(SendrixTheme::iconScale));
            r.xOffset = xOffset;
        });
    }
};

// Only the rank varies between rows; it may be a number, a text or empty, as the stripe cases
// need.
RowObject leader(platform::RowValue rank) {
    return {{"numLabel", rank}, {"label1", "Dancer"}, {"label2", "$12K"}, {"label3", "Bo"}, {"userid", 9.0}};
}

// Among these cases only the even numbers go without a stripe: the text "7" counts as odd, and a
// rank that is no number, or is missing, is striped too.
TEST_F(TableRows, OddRanksLieOnTheStripe) {
    struct Case {
        platform::RowValue rank;
        std::string shown;
        bool striped;
    } cases[] = {
        {4.0, "#4", false}, {5.0, "#5", true},     {6.0, "#6", false},
        {"7", "#7", true},  {"n/a", "#n/a", true}, {std::monostate{}, "#", true},
    };
    std::vector<RowObject> objects;
    for (auto& c : cases) objects.push_back(leader(c.rank));
    auto list = leaders(objects, 3);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        auto& r = row<LeaderListItem>(*list, i);
        EXPECT_EQ(r.numLabel()->text(), cases[i].shown);
        EXPECT_EQ(r.isStriped(), cases[i].striped);
        // The half unit allows for rounding.
        EXPECT_GE(boundsOf(r).height, 50 * T() - 0.5f) << "a row is never lower than its stripe";
        auto whole = boundsOf(r);
        for (auto* l : {r.label1().get(), r.label2().get(), r.label3().get(), r.numLabel().get()})
            EXPECT_NEAR(boundsOf(*l).centre().y, whole.centre().y, 1) << l->text() << ": texts stand mid-row";
        if (cases[i].striped) {
            auto stripe = boundsOf(*r.stripe());
            EXPECT_NEAR(stripe.width, whole.width, 0.5);
            EXPECT_NEAR(stripe.height, whole.height, 0.5);
        }
    }
    // A recycled row takes the stripe of its new rank; without an object it shows nothing at all.
    auto& first = row<LeaderListItem>(*list, 0);
    // The reference to row 0 was taken while it showed rank 4, unstriped, so a stripe now proves
    // the same row object was bound anew.
    list->updateItemAt(0, leader(9.0));
    settle();
    EXPECT_TRUE(first.isStriped());
    // No object differs from an object without a rank: the last case above keeps its stripe and
    // its "#", this row loses both.
    first.setData(nullptr);
    settle();
    EXPECT_FALSE(first.isStriped());
    for (auto* l : {first.label1().get(), first.label2().get(), first.label3().get(), first.numLabel().get()})
        EXPECT_EQ(l->text(), "");
}

// With three columns the second text starts at 0.33 * 1280 = 422.4 from the row's left edge and
// the third ends at the right padding; with two columns the second text takes that right end.
TEST_F(TableRows, ColumnForms) {
    auto three = leaders({leader(4.0)}, 3);
    auto& r3 = row<LeaderListItem>(*three, 0);
    EXPECT_NEAR(boundsOf(*r3.label2()).x - boundsOf(r3).x, 0.33f * 1280, 1)
        << "the score starts at a third of the stage, whatever the row's width";
    auto right = boundsOf(r3).x + boundsOf(r3).width - 20 * T();
    EXPECT_NEAR(boundsOf(*r3.label3()).x + boundsOf(*r3.label3()).width, right, 1);
    EXPECT_NEAR(boundsOf(*r3.label1()).x - boundsOf(r3).x, 70 * float(SendrixTheme::nTextScale), 1);

    three->removeFromParent();
    auto two = leaders({leader(4.0)}, 2);
    auto& r2 = row<LeaderListItem>(*two, 0);
    auto end = boundsOf(r2).x + boundsOf(r2).width - 20 * T();
    EXPECT_NEAR(boundsOf(*r2.label2()).x + boundsOf(*r2.label2()).width, end, 1);

    // A second tap on the selected row clears the selection, which reads as -1.
    tap(r2);
    EXPECT_EQ(two->selectedIndex(), 0);
    tap(r2);
    EXPECT_EQ(two->selectedIndex(), -1);
}

TEST_F(TableRows, PriceNumberSitsOverTheToken) {
    float s = float(SendrixTheme::iconScale);
    auto token = SendrixTheme::texture("icon-token-blank");
    // Without the texture the picture checks below would have nothing to measure.
    ASSERT_TRUE(token);
    struct Case {
        float xOffset;
    } cases[] = {{0}, {-3 * s}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.xOffset);
        auto list = prices({{{"label", "Tokens"}, {"altLabel", "50"}, {"icon", token}}}, c.xOffset);
        auto& r = row<IconLabelOverListItem>(*list, 0);
        auto picture = boundsOf(*r.icon()), number = boundsOf(*r.altLabel());
        // An offset of -3 * s puts the number's centre that far left of the picture's; with 0 the
        // centres meet.
        EXPECT_NEAR(number.centre().x, picture.centre().x + c.xOffset, 1);
        EXPECT_NEAR(number.centre().y, picture.centre().y, 1);
        EXPECT_GE(picture.width, 50 * s - 0.5f);
        // Siblings are drawn in child order, so the number needs the higher index to stay visible.
        EXPECT_LT(r.icon()->parent()->getChildIndex(r.icon().get()),
                  r.icon()->parent()->getChildIndex(r.altLabel().get()))
            << "the number is written over the picture";
        // The pair is centred in the row.
        EXPECT_NEAR(boundsOf(*r.group()).centre().x, boundsOf(r).centre().x, 1);
        list->removeFromParent();
    }
}

TEST_F(TableRows, PriceRowPressAndRecycle) {
    auto token = SendrixTheme::texture("icon-token-blank");
    auto list = prices({{{"label", "Tokens"}, {"altLabel", "50"}, {"icon", token}}}, 0);
    auto& r = row<IconLabelOverListItem>(*list, 0);
    auto inside = centre(r);
    press(inside);
    EXPECT_EQ(ThemedStage::skinName(r.shownSkin()), "button-down");
    // Dragging off drops the pressed look before the finger lifts, and the release outside then
    // selects nothing.
    move(away());
    EXPECT_EQ(r.shownSkin(), nullptr);
    release(away());
    EXPECT_EQ(list->selectedIndex(), -1);
    tap(r);
    EXPECT_EQ(list->selectedIndex(), 0);
    EXPECT_EQ(r.shownSkin(), nullptr) << "a selected price row has no look of its own";

    // Measured while the picture is loaded, to compare with the same distance once the new object
    // brings no icon.
    float besidePicture = boundsOf(*r.label()).x - boundsOf(*r.icon()).x;
    list->updateItemAt(0, RowObject{{"label", "Days"}, {"altLabel", "30"}});
    settle();
    EXPECT_FALSE(r.icon()->isLoaded());
    EXPECT_EQ(r.label()->text(), "Days");
    EXPECT_NEAR(boundsOf(*r.label()).x - boundsOf(*r.icon()).x, besidePicture, 0.5)
        << "the texts keep their places without a picture";
    r.setData(nullptr);
    settle();
    EXPECT_EQ(r.label()->text(), "");
    EXPECT_FALSE(r.icon()->isLoaded());
}

}  // namespace
}  // namespace sendrix
