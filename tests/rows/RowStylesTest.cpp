/*
 * Checks which background and padding the registered styles give two-label and four-label rows,
 * with and without the "log" style name. Such a row gets only data and perhaps a style name, so
 * what is read back comes from the theme.
 */
#include <string>

#include "RowsFixture.h"
#include "rows/FourLabelListItem.h"
#include "rows/RowStyles.h"
#include "rows/TwoLabelListItem.h"

namespace sendrix {
namespace {

// The theme's own looks of the label rows, with no skins set by the screen's factory.
class RowStyles : public RowsTest {
protected:
    // The base class has built the theme by now, and the styles are in place before a test creates
    // its first row.
    RowStyles() { registerRowStyles(theme()); }

    template <class Row>
    Row& styledRow(const std::string& styleName) {
        // The returned reference outlives this local pointer because showList() also keeps the
        // list in the fixture.
        auto list = showList<Row>({{{"tlLabel", "Entered the Cup"}}}, [styleName](Row& r) {
            if (!styleName.empty()) r.addStyleName(styleName);
        });
        return row<Row>(*list, 0);
    }
    static std::string skinOf(ListItem& r) { return ThemedStage::skinName(r.backgroundSkin().get()); }
};

TEST_F(RowStyles, LabelRowsAreButtonsUnlessTheyAreLogLines) {
    auto& plainTwo = styledRow<TwoLabelListItem>("");
    EXPECT_EQ(skinOf(plainTwo), "button");
    EXPECT_FLOAT_EQ(plainTwo.padding(), 20 * T());

    auto& logTwo = styledRow<TwoLabelListItem>("log");
    EXPECT_EQ(skinOf(logTwo), "horizontal-rule");
    EXPECT_FLOAT_EQ(logTwo.padding(), 20 * T());

    auto& plainFour = styledRow<FourLabelListItem>("");
    EXPECT_EQ(skinOf(plainFour), "button");
    EXPECT_FLOAT_EQ(plainFour.padding(), 15 * T());

    auto& logFour = styledRow<FourLabelListItem>("log");
    EXPECT_EQ(skinOf(logFour), "horizontal-rule");
    EXPECT_FLOAT_EQ(logFour.padding(), 20 * T());
}

}  // namespace
}  // namespace sendrix
