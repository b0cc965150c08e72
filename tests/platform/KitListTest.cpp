/*
 * Drives lists, pickers and scroll containers on a headless stage by touches, by code and by text
 * scripts, and checks selection, row reuse, scrolling and placement. A test builds its control,
 * gives it a size and data, adds it to the stage and settles it before asking for rows or
 * geometry; after later changes it settles again, except where it checks that the effect comes at
 * once. Many tests use a row that is a plain block 100 wide with its height taken from the data,
 * so expected positions can be worked out by hand. The row flips its own selection, and the list
 * has to turn that into a single selection.
 */
#include <sstream>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "platform/kit/DefaultListRow.h"
#include "platform/anim/FrameClock.h"
#include "platform/layout/HorizontalLayout.h"
#include "platform/kit/PickerList.h"
#include "platform/kit/List.h"
#include "platform/kit/Theme.h"
#include "platform/scene/Quad.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/layout/TiledRowsLayout.h"

namespace platform {
namespace {

// A game-style row: a block as high as its object's "h" (default 50) that flips its own selection when a
// touch that began on it ends on it, and writes down every hook in the order it runs.
struct FlipRow : ListRow {
    // Borrowed, not owned: the vector has to live as long as the row's hooks can run. With null,
    // note() writes nothing.
    std::vector<std::string>* log = nullptr;
    std::string field;  // set by the factory before the row is first shown
    // Copy of field taken inside initialize(), which lets a test prove that the factory's
    // assignments came before set-up.
    std::string fieldAtSetUp;
    std::shared_ptr<Quad> block;

    FlipRow() {
        onTouch.connect(
            [this](TouchEvent& e) {
                if (!isEnabled()) return;
                // A negative touchID means that no touch is held. The first finger down claims the
                // row, and a second one is ignored until the first has ended.
                if (e.phase == TouchPhase::Began && touchID < 0) touchID = e.id;
                if (e.phase != TouchPhase::Ended || e.id != touchID) return;
                // Cleared before the hit test, so that a release outside the row also frees it for
                // the next touch.
                touchID = -1;
                if (hitsRow(e.stage)) setSelected(!isSelected());
            },
            life());
    }
    // Theme initializers are registered by class, so the row reports its own type to be matched by
    // setInitializerForClass<FlipRow>.
    std::type_index styleClass() const override { return typeid(FlipRow); }
    void note(const std::string& s) {
        if (log) log->push_back(s);
    }
    void initialize() override {
        // Has to come first in set-up: the copy shows what the field held on entry.
        fieldAtSetUp = field;
        block = std::make_shared<Quad>(100, 50, 0x446688);
        add(block);
        note("set-up");
    }
    // Runs again whenever the row is given another object, so a reused row takes on the new
    // height. An object without "h" gives 50, and a row with no data keeps the size it had.
    void commitData() override {
        note("data");
        if (block && data()) block->setSize(100, float(data()->number("h", 50)));
    }
    void preLayout() override { note("pre-layout"); }
    void postLayout() override { note("post-layout"); }
};

// Builds n objects labelled "Row 0" to "Row n-1", all of one height. With n = 0 the result is
// empty, which tests use to get a list they fill themselves.
std::vector<RowObject> rows(int n, float height = 50) {
    std::vector<RowObject> out;
    for (int i = 0; i < n; ++i) out.push_back(RowObject{{"label", "Row " + std::to_string(i)}, {"h", double(height)}});
    return out;
}

class KitList : public KitTest {
protected:
    // Puts a settled list of FlipRows on the stage. Its view is 300 by 400, so 8 rows of the
    // default height 50 fill it, and n rows can scroll by n * 50 - 400 when that is above zero.
    // The log pointer is copied into the factory, so the vector must outlive the making of rows.
    std::shared_ptr<List> makeList(int n, std::vector<std::string>* log = nullptr) {
        auto list = std::make_shared<List>();
        // Set before the data, so that no row is made by another factory; tests rely on this when
        // they cast a row to FlipRow.
        list->itemRendererFactory = [log] {
            auto r = std::make_shared<FlipRow>();
            r->log = log;
            r->field = "from the factory";
            return r;
        };
        list->setSize(300, 400);
        list->setDataProvider(rows(n));
        stage().add(list);
        settle();
        return list;
    }
    // Returns void because ASSERT_NE needs that. A failed assertion leaves this helper but not the
    // calling test, which goes on with its next line.
    void tapRow(List& list, int index) {
        ListRow* r = list.rowAt(index);
        ASSERT_NE(r, nullptr) << "row " << index << " is not in view";
        tapOn(*r);
    }
};

TEST_F(KitList, HooksRunInTheirOrderWithFactoryFieldsSetFirst) {
    std::vector<std::string> log;
    // Declared after the log its initializer writes to, so it is destroyed first, and before
    // makeList(), so it is in place when the row is made.
    Theme theme;
    theme.setInitializerForClass<FlipRow>([&](FlipRow&) { log.push_back("style"); });
    auto list = makeList(1, &log);
    // Later layout passes may add more hooks, so the test asks for at least five entries and
    // compares the first five. The size check also keeps begin() + 5 inside the vector.
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 5),
              (std::vector<std::string>{"set-up", "style", "data", "pre-layout", "post-layout"}));
    EXPECT_EQ(static_cast<FlipRow*>(list->rowAt(0))->fieldAtSetUp, "from the factory");
}

TEST_F(KitList, ChangeFiresAlsoForCodeAndAHandlerCanResetTheSelection) {
    auto list = std::make_shared<List>();
    list->setSize(300, 400);
    list->setDataProvider({RowObject{{"label", "PLAY"}}, RowObject{{"label", "LOGOUT"}}, RowObject{{"label", "QUIT"}}});
    std::vector<int> seen;
    std::string chosen;
    // The handler changes the selection it is being told about, so it runs nested: choosing row 1
    // records 1, the reset inside it records -1, and the inner call returns early. Without that
    // return the inner call would ask for the selected item when there is none.
    list->onChange.connect([&] {
        seen.push_back(list->selectedIndex());
        if (list->selectedIndex() < 0) return;  // the reset below
        // The label has to be read before the reset, which leaves no selected item.
        chosen = list->selectedItem()->text("label");
        list->setSelectedIndex(-1);
    });
    stage().add(list);
    settle();
    ASSERT_TRUE(driver.tap("LOGOUT"));
    EXPECT_EQ(seen, (std::vector<int>{1, -1}));
    EXPECT_EQ(chosen, "LOGOUT");
    ASSERT_TRUE(driver.tap("LOGOUT")) << "the same row can be chosen again";
    EXPECT_EQ(seen, (std::vector<int>{1, -1, 1, -1}));
    // Selecting by code takes the same path as a tap: 2 is reported, the handler stores "QUIT" and
    // resets, and -1 is reported last.
    list->setSelectedIndex(2);
    EXPECT_EQ(seen.back(), -1);
    EXPECT_EQ(chosen, "QUIT");
    EXPECT_EQ(list->selectedIndex(), -1);
}

TEST_F(KitList, RowsFlippingTheirOwnSelectionBecomeTheSingleSelection) {
    auto list = makeList(5);
    int changes = 0;
    list->onChange.connect([&] { ++changes; });
    tapRow(*list, 1);
    EXPECT_EQ(list->selectedIndex(), 1);
    tapRow(*list, 3);
    EXPECT_EQ(list->selectedIndex(), 3);
    EXPECT_FALSE(list->rowAt(1)->isSelected()) << "single selection";
    tapRow(*list, 3);
    EXPECT_EQ(list->selectedIndex(), -1) << "a row that deselects itself leaves none";
    // Three taps, three changes: none to 1, 1 to 3, and 3 to none. Moving from row 1 to row 3
    // counts once, although row 1 is deselected along the way.
    EXPECT_EQ(changes, 3);
    list->setSelectedIndex(4);
    EXPECT_TRUE(list->rowAt(4)->isSelected()) << "code's selection reaches the row";

    // Row 4 is selected at this point, so the tap on row 0 would show up as a changed index if a
    // disabled row still took it.
    list->setEnabled(false);
    EXPECT_FALSE(list->rowAt(0)->isEnabled());
    tapRow(*list, 0);
    EXPECT_EQ(list->selectedIndex(), 4) << "a disabled list's rows ignore touches";
}

TEST_F(KitList, RowsAreRecycledAndKeepTheirLook) {
    int styled = 0;
    Theme theme;
    theme.setInitializerForClass<FlipRow>([&](FlipRow& r) {
        ++styled;
        r.setBackgroundSkin(std::make_shared<Quad>(1, 1, 0x224466));
    });
    auto list = makeList(200);
    std::size_t made = list->rowsMade();
    // 200 rows of 50 would be 10000 high, but a view of 400 shows 8 at a time. The bound of 30
    // leaves room for spare rows without fixing their number.
    EXPECT_LT(made, 30u) << "only the rows around the view are made";
    ListRow* first = list->rowAt(0);
    // This pointer and the one to the row serve for comparing identity later; they are never
    // followed after the scroll.
    DisplayObject* look = first->backgroundSkin().get();

    // The end lies at 200 * 50 - 400 = 9600, far enough that none of the rows first shown is still
    // in view.
    list->scrollToPosition(0, list->maxVerticalScrollPosition());
    settle();
    EXPECT_EQ(list->rowAt(0), nullptr);
    ASSERT_NE(list->rowAt(199), nullptr);
    EXPECT_EQ(list->rowAt(199)->data()->text("label"), "Row 199");
    // Two more rows are tolerated, because a view at another offset may touch a few more. Anything
    // above that would mean rows are made afresh.
    EXPECT_LE(list->rowsMade(), made + 2);
    // Equal counts show both halves of the rule: a row that was never styled would make the first
    // number smaller, and a restyled one would make it larger.
    EXPECT_EQ(std::size_t(styled), list->rowsMade()) << "each row is styled once, never again when reused";

    list->setDataProvider(rows(200, 50));
    list->scrollToPosition(0, 0);
    settle();
    EXPECT_LE(list->rowsMade(), made + 2);
    bool kept = false;
    // After two trips through the pool the first row may stand at another index, so it is looked
    // for among all current rows. The && is evaluated before |=, so the skin is read from live
    // rows that match and one match is enough.
    for (ListRow* r : list->rows()) kept |= r == first && r->backgroundSkin().get() == look;
    EXPECT_TRUE(kept);
}

// New data reaching a list scrolled far down: the rows at that position show at once, the position stays,
// and the rows already made are reused; also when the owner puts the position back right after the data.
TEST_F(KitList, NewDataWhileScrolledDownKeepsThePositionAndShowsItsRows) {
    // The second case covers an owner that saves the position, replaces the data and restores the
    // position without a layout pass in between.
    struct Case {
        const char* name;
        bool putBack;  // the owner sets the saved position again right after the new data
    };
    for (const Case& c : {Case{"data alone", false}, Case{"data, then the saved position", true}}) {
        SCOPED_TRACE(c.name);
        auto list = makeList(200);
        // 5000 / 50 puts row 100 exactly at the top of the view, and the 8 rows that fit are 100
        // to 107, the two ends checked below.
        list->scrollToPosition(0, 5000);
        settle();
        ASSERT_FLOAT_EQ(list->verticalScrollPosition(), 5000);
        std::size_t made = list->rowsMade();

        std::vector<RowObject> fresh = rows(200);
        // The new labels differ from the old ones, so a row that kept its former object would be
        // caught by its text.
        for (auto& r : fresh) r.set("label", "New " + r.text("label"));
        list->setDataProvider(fresh);
        if (c.putBack) list->scrollToPosition(0, 5000);
        settle();
        EXPECT_FLOAT_EQ(list->verticalScrollPosition(), 5000);
        ASSERT_NE(list->rowAt(100), nullptr) << "the row at the top of the view is shown";
        EXPECT_EQ(list->rowAt(100)->data()->text("label"), "New Row 100");
        EXPECT_TRUE(list->rowAt(100)->visible());
        EXPECT_FLOAT_EQ(list->rowAt(100)->boundsIn(list.get()).y, 0);
        ASSERT_NE(list->rowAt(107), nullptr) << "and the one at its bottom";
        EXPECT_LE(list->rowsMade(), made + 2) << "rows are recycled, not made again";
        // The next case adds a list of its own, so this one leaves the stage first.
        stage().remove(list.get());
    }
}

TEST_F(KitList, VirtualRowsOfDifferentHeightsAndScrollingToAnIndexOrASavedPosition) {
    auto list = makeList(0);
    std::vector<RowObject> items;
    // Even rows are 40 high and odd ones 100, so a pair takes 140. Any layout that assumed one
    // height for all rows would misplace row 3, which belongs at 180.
    for (int i = 0; i < 40; ++i)
        items.push_back(RowObject{{"label", std::to_string(i)}, {"h", double(i % 2 ? 100 : 40)}});
    list->setDataProvider(items);
    settle();
    ASSERT_NE(list->rowAt(3), nullptr);
    EXPECT_FLOAT_EQ(list->rowAt(3)->y(), 40 + 100 + 40);
    EXPECT_FLOAT_EQ(list->rowAt(3)->actualHeight(), 100);

    // Row 10 starts at 5 * 140 = 700. Rows 6 to 9 lie below the first view of 400, so their
    // heights have to be taken into account before the target is right.
    list->scrollToDisplayIndex(10);
    settle();
    ASSERT_NE(list->rowAt(10), nullptr);
    EXPECT_FLOAT_EQ(list->rowAt(10)->boundsIn(list.get()).y, 0) << "row 10 at the top of the view";

    float saved = list->verticalScrollPosition();
    auto again = makeList(0);
    again->setDataProvider(items);
    // The new data has not been laid out yet, and the list was last settled empty. Limiting the
    // position to the known content at this moment would lose it, so it has to be kept until the
    // rows are placed.
    again->setVerticalScrollPosition(saved);  // before it was ever laid out
    settle();
    EXPECT_FLOAT_EQ(again->verticalScrollPosition(), saved);
}

TEST_F(KitList, ADragThatScrollsCancelsTheTapOfTheRowUnderIt) {
    auto list = makeList(50);
    int changes = 0;
    list->onChange.connect([&] { ++changes; });
    // Row 2 spans 100 to 150, so the finger starts at 125 and ends at 65. By then the list has
    // moved 60 and the row spans 40 to 90, still under the finger: the hit test alone would select
    // it, so scrolling has to take the touch away from the row.
    Point start = centreOf(*list->rowAt(2));
    touch(5, TouchPhase::Began, start);
    for (int step = 1; step <= 6; ++step) touch(5, TouchPhase::Moved, {start.x, start.y - 10.f * float(step)});
    touch(5, TouchPhase::Ended, {start.x, start.y - 60});
    settle();
    EXPECT_EQ(changes, 0);
    // The list moves by the finger's whole path, six steps of 10; the distance needed to recognise
    // a drag is not lost.
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), 60);
    // A short wobble is still a tap.
    Point p = centreOf(*list->rowAt(4));
    touch(6, TouchPhase::Began, p);
    // A move of 4 stays below what starts a scroll, so the row keeps its touch and the release
    // selects it.
    touch(6, TouchPhase::Moved, {p.x, p.y - 4});
    touch(6, TouchPhase::Ended, {p.x, p.y - 4});
    settle();
    EXPECT_EQ(list->selectedIndex(), 4);
}

TEST_F(KitList, AShortListLowersItsRowsToFitItsViewAndALongOneKeepsThemAndScrolls) {
    auto list = makeList(0);
    list->setMinFittedRowHeight(60);
    // Settles first, then reads the heights in order. A row that is not made gives -1, so the
    // comparison fails with a readable value instead of following a null pointer.
    auto heights = [&] {
        settle();
        std::vector<float> out;
        for (int i = 0; i < int(list->dataProvider().size()); ++i)
            out.push_back(list->rowAt(i) ? itemHeight(*list->rowAt(i)) : -1.f);
        return out;
    };
    list->setDataProvider(rows(5, 100));  // 500 in a view of 400
    // 400 / 5 = 80, which is not below the minimum of 60, so the rows are lowered and nothing is
    // left to scroll.
    EXPECT_EQ(heights(), std::vector<float>(5, 80.f));
    EXPECT_FLOAT_EQ(list->maxVerticalScrollPosition(), 0);
    list->setDataProvider(rows(8, 100));  // 60 each would still be 480: they keep their heights and scroll
    // Fitting would need 400 / 8 = 50 a row, below the minimum. Just the first height is compared,
    // because the last rows start beyond the view and may not be made; the scroll range is 800 -
    // 400.
    EXPECT_EQ(heights().front(), 100);
    EXPECT_FLOAT_EQ(list->maxVerticalScrollPosition(), 400);
    list->setDataProvider(rows(3, 100));  // fits as it is
    EXPECT_EQ(heights(), std::vector<float>(3, 100.f));
    // Zero switches fitting off: the same five rows that were lowered to 80 before now stay at
    // 100.
    list->setMinFittedRowHeight(0);
    list->setDataProvider(rows(5, 100));
    EXPECT_EQ(heights(), std::vector<float>(5, 100.f)) << "off: rows keep their own heights";
}

TEST_F(KitList, AViewThatScrollsSaysSoBySignOrByABarBesideItsContent) {
    auto list = makeList(20);  // 1000 in a view of 400
    list->setScrollBarDisplayMode(ScrollBarDisplayMode::None);
    settle();
    // The references are used through the mode changes below, so the list has to keep its two
    // signs alive rather than replace them.
    auto& above = *list->moreAboveSign();
    auto& below = *list->moreBelowSign();
    EXPECT_FALSE(above.visible());
    ASSERT_TRUE(below.visible());
    auto view = list->boundsIn(nullptr), sign = below.boundsIn(nullptr);
    EXPECT_FLOAT_EQ(sign.bottom(), view.bottom());
    EXPECT_FLOAT_EQ(sign.width, view.width);
    EXPECT_FALSE(below.touchable()) << "rows under the sign still take taps";
    // No settle() follows: the signs have to follow the position at once, not at the next layout
    // pass. The range is 1000 - 400 = 600, so 300 has content on both sides.
    list->setVerticalScrollPosition(300);
    EXPECT_TRUE(above.visible());
    EXPECT_TRUE(below.visible());
    list->setVerticalScrollPosition(600);
    EXPECT_TRUE(above.visible());
    EXPECT_FALSE(below.visible()) << "nothing more below the last row";

    list->setScrollBarDisplayMode(ScrollBarDisplayMode::Float);
    // The bar is given a width so that the check on the rows' right edge tests real room beside
    // them.
    list->verticalScrollBar()->setWidth(8);
    settle();
    EXPECT_FALSE(above.visible() || below.visible()) << "the bar is the sign";
    ASSERT_TRUE(list->verticalScrollBar()->visible());
    // The list still stands at its end, 600, so the last row is in view and can be measured.
    EXPECT_LE(list->rowAt(int(list->dataProvider().size()) - 1)->boundsIn(nullptr).right(),
              list->verticalScrollBar()->boundsIn(nullptr).x)
        << "the rows end left of the bar";

    list->setDataProvider(rows(3));
    settle();
    EXPECT_FALSE(list->verticalScrollBar()->visible() || above.visible() || below.visible())
        << "a list that does not scroll shows neither";
}

TEST_F(KitList, TiledRowsPlaceTilesInRowsWithGaps) {
    auto list = std::make_shared<List>();
    auto tiles = std::make_shared<TiledRowsLayout>();
    tiles->setGap(10);
    list->setLayout(tiles);
    list->itemRendererFactory = [] { return std::make_shared<FlipRow>(); };
    // Three tiles need 3 * 100 + 2 * 10 = 320 and fit in 330; a fourth would need 430. Seven tiles
    // therefore make rows of 3, 3 and 1, each 50 + 10 = 60 below the one before.
    list->setSize(330, 400);
    list->setDataProvider(rows(7, 50));
    stage().add(list);
    settle();
    // 100-wide tiles with 10 between: three a row.
    EXPECT_FLOAT_EQ(list->rowAt(2)->x(), 220);
    EXPECT_FLOAT_EQ(list->rowAt(3)->x(), 0);
    EXPECT_FLOAT_EQ(list->rowAt(3)->y(), 60);
    EXPECT_FLOAT_EQ(list->rowAt(6)->y(), 120);
}

TEST_F(KitList, DefaultRowShowsItsPartsAndItsSkinFollowsItsState) {
    auto list = std::make_shared<List>();
    list->setSize(600, 400);
    std::vector<DefaultListRow*> made;
    list->itemRendererFactory = [&] {
        auto r = std::make_shared<DefaultListRow>();
        // Names the entry of the data object that decides whether the row is enabled. "Feed" has
        // no such entry and stays enabled; "Train" carries false.
        r->enabledField = "enabled";
        r->setSkin(ButtonState::Up, skin(10, 10, 0x111111));
        r->setSkin(ButtonState::Down, skin(10, 10, 0x222222));
        r->setSkin(ButtonState::Disabled, skin(10, 10, 0x333333));
        // The one selected skin is for the pressed state. A selected row that is not pressed finds
        // none of its own and falls back to the plain up skin, which is checked after the release.
        r->setSelectedSkin(ButtonState::Down, skin(10, 10, 0x444444));
        r->setPadding(10);
        made.push_back(r.get());
        return r;
    };
    auto icon = Texture::fromBitmap(Bitmap(32, 32, 0xFFFF0000));
    list->setDataProvider({RowObject{{"label", "Feed"}, {"accessoryLabel", "Makes it happy"}, {"icon", icon}},
                           RowObject{{"label", "Train"}, {"enabled", false}}});
    stage().add(list);
    settle();
    EXPECT_TRUE(driver.showsText("Feed"));
    EXPECT_TRUE(driver.showsText("Makes it happy"));
    auto* feed = static_cast<DefaultListRow*>(list->rowAt(0));
    auto* train = static_cast<DefaultListRow*>(list->rowAt(1));
    EXPECT_TRUE(feed->iconLoader()->visible());
    // The icon is 32 wide, so anything beyond its x + 31 is clear of it, with a pixel left for
    // rounding.
    EXPECT_GT(feed->label()->x(), feed->iconLoader()->x() + 31) << "the label sits right of the icon";
    EXPECT_GT(feed->accessoryLabel()->y(), feed->label()->y()) << "the accessory below the label";
    EXPECT_EQ(static_cast<Quad*>(train->currentSkin())->color(), 0x333333u) << "its object disables the row";
    EXPECT_EQ(static_cast<Quad*>(feed->currentSkin())->color(), 0x111111u);
    touch(2, TouchPhase::Began, centreOf(*feed));
    settle();
    // The row is pressed but not yet selected, so this is the plain down skin and not the selected
    // one.
    EXPECT_EQ(static_cast<Quad*>(feed->currentSkin())->color(), 0x222222u);
    touch(2, TouchPhase::Ended, centreOf(*feed));
    settle();
    EXPECT_EQ(list->selectedIndex(), 0);
    EXPECT_EQ(static_cast<Quad*>(feed->currentSkin())->color(), 0x111111u)
        << "selected but not pressed shows the up skin";
    tapOn(*train);
    EXPECT_EQ(list->selectedIndex(), 0);
}

TEST_F(KitList, DefaultRowPlacesIconLabelAndAccessoryByTheirPositionsAndOrder) {
    // One arrangement: where the icon and the accessory stand, and whether the accessory is placed
    // after the icon or straight after the label.
    struct Case {
        const char* name;
        IconPosition icon;
        AccessoryPosition accessory;
        RowLayoutOrder order;
    };
    const Case cases[] = {
        {"icon left, accessory under both", IconPosition::Left, AccessoryPosition::Below,
         RowLayoutOrder::LabelIconAccessory},
        {"icon left, accessory under the label", IconPosition::Left, AccessoryPosition::Below,
         RowLayoutOrder::LabelAccessoryIcon},
        {"icon right, accessory at the right edge", IconPosition::Right, AccessoryPosition::Right,
         RowLayoutOrder::LabelIconAccessory},
        {"icon on top, accessory under the label", IconPosition::Top, AccessoryPosition::Below,
         RowLayoutOrder::LabelAccessoryIcon},
        {"icon below, accessory under both", IconPosition::Bottom, AccessoryPosition::Below,
         RowLayoutOrder::LabelIconAccessory},
    };
    // The three spacings differ, so using one in place of another gives a wrong coordinate. With
    // the icon on the left the label starts at 10 + 32 + 6 = 48.
    const float pad = 10, gap = 6, accessoryGap = 4, rowWidth = 400;
    auto icon = Texture::fromBitmap(Bitmap(32, 32, 0xFFFF0000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = std::make_shared<DefaultListRow>();
        row->setPadding(pad);
        row->setGap(gap);
        row->setAccessoryGap(accessoryGap);
        row->setIconPosition(c.icon);
        row->setAccessoryPosition(c.accessory);
        row->setLayoutOrder(c.order);
        row->setWidth(rowWidth);
        RowObject item{{"label", "Feed"}, {"accessoryLabel", "Makes it happy"}, {"icon", icon}};
        // The row is handed an address, so the object is declared to outlast the row's time on the
        // stage, which ends at the foot of the loop.
        row->setData(&item);
        stage().add(row);
        settle();
        DisplayObject &i = *row->iconLoader(), &l = *row->label(), &a = *row->accessoryLabel();
        float iw = itemWidth(i), ih = itemHeight(i), lw = itemWidth(l), lh = itemHeight(l);
        // A label without width would let several checks below pass without proving anything.
        ASSERT_GT(lw, 0);
        ASSERT_FLOAT_EQ(iw, 32);
        float top = std::min(i.y(), l.y());
        switch (c.icon) {
            case IconPosition::Left:
                EXPECT_FLOAT_EQ(i.x(), pad);
                EXPECT_FLOAT_EQ(l.x(), pad + iw + gap);
                break;
            case IconPosition::Right:
                EXPECT_FLOAT_EQ(l.x(), pad);
                EXPECT_FLOAT_EQ(i.x(), pad + lw + gap);
                break;
            case IconPosition::Top: EXPECT_FLOAT_EQ(l.y(), i.y() + ih + gap); break;
            case IconPosition::Bottom: EXPECT_FLOAT_EQ(i.y(), l.y() + lh + gap); break;
        }
        // An accessory at the right ends at 400 - 10 = 390 whatever the order is, so this case is
        // decided before the order is looked at.
        if (c.accessory == AccessoryPosition::Right) {
            EXPECT_FLOAT_EQ(a.x() + itemWidth(a), rowWidth - pad);
        } else if (c.order == RowLayoutOrder::LabelAccessoryIcon) {
            EXPECT_FLOAT_EQ(a.x(), l.x());
            EXPECT_FLOAT_EQ(a.y(), l.y() + lh + accessoryGap);
        } else {
            EXPECT_FLOAT_EQ(a.x(), pad);
            // Icon and label may differ in height, so the accessory has to clear whichever reaches
            // lower.
            float bottom = std::max(i.y() + ih, l.y() + lh);
            EXPECT_FLOAT_EQ(a.y(), bottom + accessoryGap);
        }
        EXPECT_GE(top, pad);
        row->removeFromParent(true);
    }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST_F(KitList, ARowRemovedWhilePressedForgetsItsTouch) {
    auto list = makeList(3);
    ListRow* row = list->rowAt(1);
    Point p = centreOf(*row);
    touch(4, TouchPhase::Began, p);
    EXPECT_EQ(row->touchID, 4);
    // Holds the row through its removal, since the raw pointer keeps nothing alive.
    auto held = std::static_pointer_cast<ListRow>(row->shared_from_this());
    row->removeFromParent();
    EXPECT_EQ(held->touchID, -1);
    // Back on the stage the row could receive the release. Having dropped its touch when it was
    // removed, it must not take that for the end of a tap.
    stage().add(held);
    touch(4, TouchPhase::Ended, p);
    EXPECT_FALSE(held->isSelected());
}

TEST_F(KitList, PickerShowsTheChoiceAndOpensAListToChange) {
    auto picker = std::make_shared<PickerList>();
    picker->setDataProvider({RowObject{{"label", "Win"}}, RowObject{{"label", "Place"}}, RowObject{{"label", "Show"}}});
    // Chosen before the handler is connected, so the count covers just the choice made by touch.
    picker->setSelectedIndex(0);
    int changes = 0;
    picker->onChange.connect([&] { ++changes; });
    stage().add(picker);
    settle();
    EXPECT_TRUE(driver.showsText("Win"));
    // The other choices are not on screen until the picker is opened, which also makes the later
    // tap on "Show" proof that the list came up.
    EXPECT_FALSE(driver.showsText("Show"));
    ASSERT_TRUE(driver.tap("Win"));
    EXPECT_TRUE(picker->isOpen());
    ASSERT_TRUE(driver.tap("Show"));
    EXPECT_FALSE(picker->isOpen());
    EXPECT_EQ(picker->selectedIndex(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(PopUpManager::popUpCount(), 0);
    EXPECT_TRUE(driver.showsText("Show"));
}

TEST_F(KitList, AnimatedScrollRunsOnTheFrameClockAndStopsAtItsTarget) {
    auto list = makeList(100);
    float target = 500;
    list->scrollToPosition(0, target, 0.5);
    EXPECT_TRUE(list->isScrolling());
    // Half of the 0.5 duration. The test asks for a value strictly between start and target, so it
    // does not depend on the easing curve.
    FrameClock::main().advance(0.25);
    float halfway = list->verticalScrollPosition();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, target);
    // The clock now stands at 0.75, past the end: the scroll has to stop on the target itself and
    // not run beyond it.
    FrameClock::main().advance(0.5);
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), target);
    EXPECT_FALSE(list->isScrolling());
    settle();
    EXPECT_NE(list->rowAt(10), nullptr) << "rows at the new place are shown";
    EXPECT_TRUE(list->verticalScrollBar()->visible());
    list->setScrollBarDisplayMode(ScrollBarDisplayMode::None);
    settle();
    EXPECT_FALSE(list->verticalScrollBar()->visible());
    // Without a duration the jump takes effect at once, so no frame or settle() is needed. The
    // limit is 100 * 50 - 400 = 4600.
    list->scrollToPosition(0, 1e6);
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), list->maxVerticalScrollPosition()) << "clamped to the content";
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST_F(KitList, HorizontalListScrollsSideways) {
    auto list = std::make_shared<List>();
    auto row = std::make_shared<HorizontalLayout>();
    row->setGap(10);
    list->setLayout(row);
    list->itemRendererFactory = [] { return std::make_shared<FlipRow>(); };
    list->setSize(300, 80);
    list->setDataProvider(rows(10));
    stage().add(list);
    settle();
    // A row and its gap take 110, so row 3 starts at 330. Ten rows with nine gaps are 1090 wide,
    // which leaves 790 to scroll in a view of 300.
    EXPECT_FLOAT_EQ(list->rowAt(3)->x(), 330);
    EXPECT_FLOAT_EQ(list->maxHorizontalScrollPosition(), 10 * 100 + 9 * 10 - 300);
    EXPECT_FLOAT_EQ(list->maxVerticalScrollPosition(), 0);
    Point p = centreOf(*list->rowAt(1));
    touch(8, TouchPhase::Began, p);
    // Five steps of 20 move the list by 100. Row 1 moves along and is still under the finger at
    // the end, so the unchanged selection shows that the drag cancelled its tap.
    for (int step = 1; step <= 5; ++step) touch(8, TouchPhase::Moved, {p.x - 20.f * float(step), p.y});
    touch(8, TouchPhase::Ended, {p.x - 100, p.y});
    settle();
    EXPECT_FLOAT_EQ(list->horizontalScrollPosition(), 100);
    EXPECT_EQ(list->selectedIndex(), -1);
}

}  // namespace

TEST_F(KitList, AScriptScrollsARowIntoViewBeforeTappingIt) {
    auto list = std::make_shared<List>();
    list->setSize(300, 200);
    std::vector<RowObject> many;
    for (int i = 0; i < 30; ++i) many.push_back(RowObject{{"label", "Row " + std::to_string(i)}});
    list->setDataProvider(many);
    stage().add(list);
    settle();
    // Without this check the script could pass even if its scrollto line did nothing.
    EXPECT_FALSE(driver.tap("Row 25")) << "below the list's end: not there to tap";

    // One command a line, run in order on the same stage. A result of 0 means that all of them
    // succeeded.
    std::istringstream script("scrollto Row 25\ntap Row 25\n");
    std::ostringstream out, err;
    EXPECT_EQ(driver.runScript(script, out, err), 0) << err.str();
    EXPECT_EQ(list->selectedIndex(), 25);

    std::istringstream missing("scrollto Row 99\n");
    // The error stream is shared with the first run, so the message is searched for rather than
    // compared whole.
    EXPECT_EQ(driver.runScript(missing, out, err), 1);
    EXPECT_NE(err.str().find("no visible list or panel holds 'Row 99'"), std::string::npos) << err.str();
}

TEST_F(KitList, AScriptScrollsAPanelToAControlBelowTheFold) {
    auto panel = std::make_shared<ScrollContainer>();
    panel->setSize(300, 200);
    // add() hands the child back, which lets it be named and placed after it is already inside the
    // panel.
    auto far = panel->add(std::make_shared<Quad>(100, 50, 0x336699));
    far->setName("far");
    // 600 down in a panel 200 high, so the block is out of reach until the panel scrolls.
    far->setPosition(0, 600);
    stage().add(panel);
    settle();
    int taps = 0;
    far->onTap.connect([&](TapEvent&) { ++taps; });
    EXPECT_FALSE(driver.tapName("far")) << "below the panel's end: not there to tap";

    // The block has no text, so here scrollto has to find it by its name, the same key that
    // tapname uses.
    std::istringstream script("scrollto far\ntapname far\n");
    std::ostringstream out, err;
    EXPECT_EQ(driver.runScript(script, out, err), 0) << err.str();
    EXPECT_EQ(taps, 1);
}

}  // namespace platform
