/*
 * Draws eleven kinds of rows with sample data and saves two pictures of them. A test first covers
 * the stage with a dark quad, then calls place() for one panel and list after another, and finally
 * settles and takes the screenshot. The assertions only prove that the picture was written; how
 * the rows look is left to the eye. Sample data mixes full rows with rows that lack a picture or a
 * text, so gaps in the data show up beside complete rows.
 */
#include <string>
#include <vector>

#include "RowsFixture.h"
#include "platform/scene/Quad.h"
#include "platform/layout/TiledRowsLayout.h"
#include "rows/ChatListItem.h"
#include "rows/EquipListItem.h"
#include "rows/FourLabelListItem.h"
#include "rows/IconLabelListItem.h"
#include "rows/IconLabelOverListItem.h"
#include "rows/ItemSlotListItem.h"
#include "rows/LeaderListItem.h"
#include "rows/RaceListItem.h"
#include "rows/RaceRunnersListItem.h"
#include "rows/SocialListItem.h"
#include "rows/TwoLabelListItem.h"

namespace sendrix {
namespace {

using platform::RowObject;
// Shortens the sample tables below, which name a texture in many of their objects.
std::shared_ptr<platform::Texture> atlas(const char* name) { return SendrixTheme::texture(name); }

// One list of every row kind, on the panels their screens put behind them, for a look by eye.
class RowsScreenshot : public RowsTest {
protected:
    // Unlike showList(), it takes a position and a panel colour, can tile the rows, and does not
    // settle. The caller has to settle once after the last panel, before the screenshot.
    template <class Row>
    std::shared_ptr<platform::List> place(float x, float y, float w, float h, platform::Color panel,
                                          std::vector<RowObject> objects, std::function<void(Row&)> factory,
                                          bool tiled = false) {
        // The panel is added before the list and has the same place and size, so the rows are
        // drawn over it.
        auto back = std::make_shared<platform::Quad>(w, h, panel);
        back->setPosition(x, y);
        stage().add(back);
        auto list = std::make_shared<platform::List>();
        // Without this the list keeps its default layout; the tiled form suits small cells such as
        // icons with a short label.
        if (tiled) {
            auto tiles = std::make_shared<platform::TiledRowsLayout>();
            tiles->setGap(8);
            tiles->setPadding(8);
            list->setLayout(tiles);
        }
        list->itemRendererFactory = [factory] {
            auto row = std::make_shared<Row>();
            // Called without a check for an empty function, so a caller must always pass a
            // factory.
            factory(*row);
            return std::static_pointer_cast<platform::ListRow>(row);
        };
        list->setPosition(x, y);
        list->setSize(w, h);
        list->setDataProvider(std::move(objects));
        stage().add(list);
        // The list is not stored in the fixture; the stage it was added to keeps it.
        return list;
    }
};

constexpr platform::Color Parchment = 0xEFE6D2, Dark = 0x3A332B;

TEST_F(RowsScreenshot, LabelRacingAndEquipmentRows) {
    // Goes in first, as later children are drawn above it, and covers the whole 1280 by 720 stage.
    stage().add(std::make_shared<platform::Quad>(1280, 720, 0x29241E));
    // Panels stand 10 apart: this one ends at x 10 + 410 = 420 and the next begins at 430. Moving
    // or widening one means checking its neighbours.
    place<TwoLabelListItem>(
        10, 10, 410, 340, Dark,
        {{{"tlLabel", "Won the Spring Cup"}, {"brLabel", "2 days ago"}, {"icon", atlas("icon-trophy")}},
         {{"tlLabel", "Bought Comet"}, {"brLabel", "5 days ago"}, {"icon", atlas("icon-market")}}},
        [this](TwoLabelListItem& r) {
            // The factory captures the fixture because buttonSkins() is a member that reads the
            // theme; factories that need no skins capture nothing of it.
            r.tlName = "item-header-sml";
            r.brName = "item-alt-sml";
            buttonSkins(r);
            r.setPadding(20 * T());
        });
    // Its second object has no icon, which puts a row without a picture right below one with a
    // picture.
    auto four = place<FourLabelListItem>(
        430, 10, 410, 340, Dark,
        {{{"tlLabel", "Dancer"}, {"blLabel", "Age 3"}, {"brLabel", "Rating 71"}, {"icon", atlas("icon-stables")}},
         {{"tlLabel", "Comet"}, {"blLabel", "Age 5"}, {"brLabel", "Rating 64"}}},
        [this](FourLabelListItem& r) {
            r.tlName = "header2";
            r.blName = r.brName = "item-alt-sml";
            r._iconMinWidth = 90;
            buttonSkins(r);
            r.setPadding(15 * T());
        });
    // Selects the second row so that the selected and the unselected look appear in one picture.
    four->setSelectedIndex(1);
    // Two tiles have a caption and the third has none, to compare both forms side by side.
    place<IconLabelListItem>(
        850, 10, 420, 160, Parchment,
        {{{"label", "$12,400"}, {"icon", atlas("icon-cash-sml")}, {"caption", "Cash"}},
         {{"label", "35"}, {"icon", atlas("icon-tokens-sml")}, {"caption", "Tokens"}},
         {{"label", "Speed 8"}, {"icon", atlas("icon-rating-sml")}}},
        [](IconLabelListItem& r) {
            r.labelName = "info";
            r.setIconMinWidth(55);
        },
        true);
    // The second owner name is too long for its column, so the picture shows the text being cut
    // before the odds.
    place<RaceRunnersListItem>(
        850, 180, 420, 170, Dark,
        {{{"label1", 1.0}, {"label2", "Dancer"}, {"label3", "Bo's Stable"}, {"label4", "3.5"}},
         {{"label1", 2.0}, {"label2", "Comet"}, {"label3", "A very long owner name indeed"}, {"label4", "12"}},
         {{"label1", 3.0}, {"label2", "Sparrow"}, {"label3", "Al"}, {"label4", "7.25"}}},
        [](RaceRunnersListItem& r) {
            r.label1Name = r.label2Name = r.label4Name = "info-white-nowrap";
            r.label3Name = "info-orange";
            r.setPadding(7);
        });
    // States 1 to 4 give the plain, yellow, grey and alternate textures in turn. Only the first
    // race carries a horse value, 57, and so shows the mark; the others leave the key out. The
    // last race has an empty title.
    place<RaceListItem>(10, 360, 620, 350, Dark,
                        {{{"numLabel", "#12"},
                          {"tlLabel", "Maiden"},
                          {"trLabel", "Entering"},
                          {"blLabel", "$25K"},
                          {"brLabel", "in 2h 10m, Soft, 1200m"},
                          {"hasHorse", 57.0},
                          {"state", 1.0}},
                         {{"numLabel", "#13"},
                          {"tlLabel", "Sprint"},
                          {"trLabel", "Betting"},
                          {"blLabel", "$40K"},
                          {"brLabel", "in 5m, Good, 1000m"},
                          {"state", 2.0}},
                         {{"numLabel", "#14"},
                          {"tlLabel", "Cup"},
                          {"trLabel", "Closed"},
                          {"blLabel", "$1.2M"},
                          {"brLabel", "Firm, 2400m"},
                          {"state", 3.0}},
                         {{"numLabel", "#15"},
                          {"tlLabel", ""},
                          {"trLabel", "Ended"},
                          {"blLabel", "$8K"},
                          {"brLabel", "Heavy, 1600m"},
                          {"state", 4.0}}},
                        [](RaceListItem& r) {
                            r.tlName = r.trName = "header2";
                            r.blName = r.brName = "item-grey";
                            r.numName = "race-no";
                            r.setPadding(20 * T());
                        });
    // The three objects cover a positive, a negative and a zero "cond", and only the second has an
    // alternative label.
    place<EquipListItem>(640, 360, 630, 350, Dark,
                         {{{"label", "Racing Saddle lv2"}, {"icon", atlas("icon-hammer")}, {"cond", 72.0}},
                          {{"label", "Apples"}, {"altLabel", "x12"}, {"icon", atlas("icon-happy")}, {"cond", -1.0}},
                          {{"label", "Worn Bridle"}, {"icon", atlas("icon-balance")}, {"cond", 0.0}}},
                         [this](EquipListItem& r) {
                             r.setPadding(15 * T());
                             r.labelName = "strong-small";
                             r.altLabelName = "results-content";
                             buttonSkins(r);
                         });
    settle();
    // On failure the driver's own error text is added to the test output.
    ASSERT_TRUE(driver().screenshot("rows-labels-racing-equipment")) << driver().error();
}

TEST_F(RowsScreenshot, SlotTablePriceFriendAndChatRows) {
    stage().add(std::make_shared<platform::Quad>(1280, 720, 0x29241E));
    // The slot side comes to 0.58 * 1280 / 6, about 123.7. Four such sides with three gaps and two
    // paddings of 8 make about 535, which fits the 620 wide panel on one line.
    float slot = 0.58f * 1280 / 6;
    // Like the equipment rows, these mix positive and negative "cond" values, and the last slot
    // has no picture name.
    place<ItemSlotListItem>(
        10, 10, 620, 170, Dark,
        {{{"icon", atlas("icon-hammer")}, {"cond", 80.0}},
         {{"icon", atlas("icon-balance")}, {"cond", 25.0}},
         {{"icon", atlas("icon-happy")}, {"cond", -1.0}},
         {{"icon", ""}, {"cond", -1.0}}},
        [slot](ItemSlotListItem& r) {
            r.iconScale = float(SendrixTheme::iconScale);
            r.size = slot;
        },
        true);
    // Ranks 4 to 7 alternate between plain and striped rows: 5 and 7 are odd and lie on the
    // stripe.
    place<LeaderListItem>(10, 190, 620, 250, Dark,
                          {{{"numLabel", 4.0}, {"label1", "Dancer"}, {"label2", "$120K"}, {"label3", "Bo's Stable"}},
                           {{"numLabel", 5.0}, {"label1", "Comet"}, {"label2", "$98K"}, {"label3", "Al"}},
                           {{"numLabel", 6.0}, {"label1", "Sparrow"}, {"label2", "$76K"}, {"label3", "Cy"}},
                           {{"numLabel", 7.0}, {"label1", "Thistle"}, {"label2", "$51K"}, {"label3", "Di"}}},
                          [](LeaderListItem& r) {
                              r.nameList1 = r.nameList2 = r.nameListNum = "leader-white";
                              r.nameList3 = "leader-alt";
                              r.setPadding(20 * T());
                          });
    place<IconLabelOverListItem>(10, 450, 620, 260, Dark,
                                 {{{"label", "Tokens"}, {"altLabel", "50"}, {"icon", atlas("icon-token-blank")}},
                                  {{"label", "30 Days"}, {"altLabel", "120"}, {"icon", atlas("icon-token-blank")}}},
                                 [this](IconLabelOverListItem& r) {
                                     r.setPadding(30 * T());
                                     r.labelName = "item-header";
                                     r.altName = "text-over-icon";
                                     buttonSkins(r);
                                     // The least picture width and the offset are both multiplied
                                     // by the icon scale, so the number keeps its place over the
                                     // token when that scale changes.
                                     r.setIconMinWidth(50 * float(SendrixTheme::iconScale));
                                     r.xOffset = -3 * float(SendrixTheme::iconScale);
                                 });
    // The rows differ in what they lack: the second and third have no "icon" key, and the third
    // has no "label3" either. Its long name tries the width of the first column.
    place<SocialListItem>(
        640, 10, 630, 330, Dark,
        {{{"icon", ""}, {"numLabel", 1.0}, {"label1", "Bo"}, {"label2", "$1.2M"}, {"label3", "2 hours ago"}},
         {{"numLabel", 2.0}, {"label1", "Al"}, {"label2", "$40K"}, {"label3", "3 days ago"}},
         {{"numLabel", 3.0}, {"label1", "A player with a long name"}, {"label2", "$0"}}},
        [](SocialListItem& r) {
            r.nameList1 = r.nameList2 = r.nameListNum = "info-white";
            r.nameList3 = "info-alt";
            r.setPadding(20 * T());
            r.iconMinWidth = 80 * T();
        });
    // A short message stands above a long one, to show how the row deals with text of different
    // lengths.
    place<ChatListItem>(
        640, 350, 630, 360, Dark,
        {{{"name", "Bo"}, {"time", "5 minutes ago"}, {"text", "Anyone racing at the Spring Cup?"}, {"avatar", ""}},
         {{"name", "Al"},
          {"time", "1 hour ago"},
          {"text",
           "My mare finally won on soft ground after three seconds in a row, so the new saddle "
           "was worth every coin."},
          {"avatar", ""}}},
        [](ChatListItem& r) { r.setPadding(10 * T()); });
    // Brings the rows of this whole screen up to date in one pass; place() has left that undone.
    settle();
    ASSERT_TRUE(driver().screenshot("rows-slots-tables-prices-friends-chat")) << driver().error();
}

}  // namespace
}  // namespace sendrix
