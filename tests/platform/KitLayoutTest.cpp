/*
 * Checks the positions and sizes that the anchor, row and column layouts give their children. Each
 * test fills a LayoutGroup with Box controls of known size, puts it on the stage, calls settle()
 * to run validation and then compares coordinates worked out by hand. Groups with a set size test
 * placement, and groups without one also test measuring. The last test overrides layoutChildren()
 * to make sure that anchors set during a layout do not ask for another one on every frame.
 */
#include "KitFixture.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/AnchorLayoutData.h"
#include "platform/layout/HorizontalLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/layout/VerticalLayout.h"

namespace platform {
namespace {

// A control of a fixed natural size (what a label or an icon would measure).
struct Box : Control {
    // The natural size only. A layout may still give the box another one, as the stretched and
    // justified boxes below show through actualWidth() and actualHeight().
    float w, h;
    Box(float width, float height) : w(width), h(height) {}
    // Reports the same size on every validation, whatever changed, so a difference in the result
    // comes from the layout.
    void update(unsigned) override { saveMeasurements(w, h); }
};

std::shared_ptr<Box> box(float w, float h) { return std::make_shared<Box>(w, h); }

// Gives the control a new, empty set of anchors and returns it for the test to fill in. A second
// call for the same control would replace the first set.
std::shared_ptr<AnchorLayoutData> anchors(std::shared_ptr<Control> c) {
    auto d = std::make_shared<AnchorLayoutData>();
    c->setLayoutData(d);
    return d;
}

using KitLayout = KitTest;

TEST_F(KitLayout, AnchorsToEdgesAndSiblingsWithBothSidesSettingTheSize) {
    auto group = std::make_shared<LayoutGroup>();
    group->setLayout(std::make_shared<AnchorLayout>());
    group->setSize(400, 300);
    auto icon = group->add(box(50, 60));
    auto name = group->add(box(80, 20));
    auto prize = group->add(box(40, 20));
    auto badge = group->add(box(10, 10));
    // Added before the siblings it depends on are placed: order of children must not matter.
    auto i = anchors(icon);
    // With no anchor control, distances count from the group: centred in 300, the 60 high icon
    // lands at (300 - 60) / 2 = 120.
    i->setLeft(10);
    i->setVerticalCenter(0);
    auto n = anchors(name);
    n->setTop(10);
    n->setLeft(10);
    // Left now counts from the icon's right edge, 10 + 50 + 10 = 70, while right still counts from
    // the group's edge at 390. The width becomes 320 in place of the natural 80.
    n->setLeftAnchor(icon);
    n->setRight(10);
    auto p = anchors(prize);
    p->setTop(5);
    // Top counts from the name's bottom edge: 10 + 20 + 5 = 35. The right distance gives x = 400 -
    // 10 - 40 = 350.
    p->setTopAnchor(name);
    p->setRight(10);
    auto b = anchors(badge);
    b->setVerticalCenter(0);
    // The prize's middle is at 35 + 10 = 45, so the 10 high badge starts at 40. Its right edge
    // stays 4 left of the prize: 350 - 4 - 10 = 336.
    b->setVerticalCenterAnchor(prize);
    b->setRight(4);
    b->setRightAnchor(prize);
    stage().add(group);
    settle();
    EXPECT_FLOAT_EQ(icon->x(), 10);
    EXPECT_FLOAT_EQ(icon->y(), 120);
    EXPECT_FLOAT_EQ(name->x(), 70) << "10 right of the icon's right edge";
    EXPECT_FLOAT_EQ(name->actualWidth(), 320) << "both sides anchored set the width";
    EXPECT_FLOAT_EQ(prize->y(), 35) << "5 below the name";
    EXPECT_FLOAT_EQ(prize->x(), 350);
    EXPECT_FLOAT_EQ(badge->x(), 336) << "4 left of the prize";
    EXPECT_FLOAT_EQ(badge->y(), 40) << "centred on the prize";

    // Values are live: changing one lays the group out again.
    n->setTop(30);
    settle();
    // The prize follows although only the name's anchor changed: 30 + 20 + 5.
    EXPECT_FLOAT_EQ(prize->y(), 55);
}

TEST_F(KitLayout, AnchorMeasuresItsChildrenWithTheirDistancesAndCountsUnanchoredOnes) {
    // The group is given no size, so it must measure itself from its children.
    auto group = std::make_shared<LayoutGroup>();
    group->setLayout(std::make_shared<AnchorLayout>());
    auto a = group->add(box(100, 40));
    auto d = anchors(a);
    d->setLeft(20);
    d->setTop(10);
    d->setBottom(30);
    auto loose = group->add(box(30, 30));
    // Without layout data the child keeps this position, yet its far edges count: 230 across beats
    // the 20 + 100 of the anchored child, and 35 down is less than that child's 80.
    loose->setPosition(200, 5);
    auto centred = group->add(box(60, 20));
    anchors(centred)->setHorizontalCenter(10);
    stage().add(group);
    settle();
    EXPECT_FLOAT_EQ(group->actualWidth(), 230) << "the unanchored child at 200 + 30";
    EXPECT_FLOAT_EQ(group->actualHeight(), 80) << "10 + 40 + 30";
    // The centre is taken from the measured width of 230, so it can be placed only once the
    // group's size is known: 115 + 10 - 30 = 95.
    EXPECT_FLOAT_EQ(centred->x(), 230 / 2.f + 10 - 30);
}

TEST_F(KitLayout, AnchorCycleFallsBackWithoutHanging) {
    auto group = std::make_shared<LayoutGroup>();
    group->setLayout(std::make_shared<AnchorLayout>());
    group->setSize(200, 200);
    auto a = group->add(box(10, 10));
    auto b = group->add(box(10, 10));
    auto da = anchors(a), db = anchors(b);
    // Each box hangs on the other's right edge, so no order of placing them satisfies both. The
    // test asks only that settle() returns and that neither box lands left of the group; the exact
    // places are left open.
    da->setLeft(5);
    da->setLeftAnchor(b);
    db->setLeft(5);
    db->setLeftAnchor(a);
    stage().add(group);
    settle();
    EXPECT_GE(a->x(), 0);
    EXPECT_GE(b->x(), 0);
}

TEST_F(KitLayout, VerticalAndHorizontalLayoutsStackWithGapsPaddingAndAlignment) {
    auto column = std::make_shared<LayoutGroup>();
    auto v = std::make_shared<VerticalLayout>();
    v->setGap(5);
    v->setPadding(10);
    v->setHorizontalAlign(HorizontalAlign::Justify);
    v->setVerticalAlign(VerticalAlign::Middle);
    column->setLayout(v);
    column->setSize(200, 300);
    auto a = column->add(box(50, 40));
    auto b = column->add(box(80, 60));
    stage().add(column);
    settle();
    EXPECT_FLOAT_EQ(a->actualWidth(), 180) << "stretched to the inner width";
    EXPECT_FLOAT_EQ(a->x(), 10);
    // The inner height is 300 - 2 * 10 = 280 and the block is 105 high, so the first box starts at
    // 97.5 and the second 40 + 5 lower.
    float block = 40 + 5 + 60;
    EXPECT_FLOAT_EQ(a->y(), 10 + (280 - block) / 2) << "centred in the column";
    EXPECT_FLOAT_EQ(b->y(), a->y() + 45);

    // The row has no size: it measures 30 + 7 + 40 = 77 across and takes the taller box's 50 as
    // its height, so the 10 high box aligned to the bottom starts at 40.
    auto row = std::make_shared<LayoutGroup>();
    auto h = std::make_shared<HorizontalLayout>();
    h->setGap(7);
    h->setVerticalAlign(VerticalAlign::Bottom);
    row->setLayout(h);
    auto c = row->add(box(30, 10));
    auto d = row->add(box(40, 50));
    stage().add(row);
    settle();
    EXPECT_FLOAT_EQ(d->x(), 37);
    EXPECT_FLOAT_EQ(c->y(), 40);
    EXPECT_FLOAT_EQ(row->actualWidth(), 77);
}

// The row and the column are one layout turned on its side: each case is laid out as a row (padding 1, 2, 3,
// 5, gap 4, boxes of 30 x 10 and 20 x 40) and as the same column turned, which must land transposed, so no
// side of the padding, no alignment and no bound is read from the wrong axis.
TEST_F(KitLayout, RowAndColumnAreOneLayoutTurnedOnItsSide) {
    // An example from the second case: the inner width is 300 - 5 - 2 = 293 and the boxes with
    // their gap take 54, so the first starts at 5 + (293 - 54) / 2 = 124.5. Justify stretches
    // across the row only: along it the boxes keep their widths and start at the left padding.
    struct Case {
        HorizontalAlign along;
        VerticalAlign across;
        float width, height;  // the row's size (Unset: measured); the column gets them swapped
        Rect a, b;  // where the row puts its boxes
        float rowWidth, rowHeight;
    } cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, Unset, Unset, {5, 1, 30, 10}, {39, 1, 20, 40}, 61, 44},
        {HorizontalAlign::Center,
         VerticalAlign::Middle,
         300,
         200,
         {124.5f, 94, 30, 10},
         {158.5f, 79, 20, 40},
         300,
         200},
        {HorizontalAlign::Right, VerticalAlign::Bottom, 300, 200, {244, 187, 30, 10}, {278, 157, 20, 40}, 300, 200},
        {HorizontalAlign::Justify, VerticalAlign::Justify, 300, 200, {5, 1, 30, 196}, {39, 1, 20, 196}, 300, 200},
        {HorizontalAlign::Center, VerticalAlign::Justify, Unset, 120, {5, 1, 30, 116}, {39, 1, 20, 116}, 61, 120},
        {HorizontalAlign::Right, VerticalAlign::Middle, 300, Unset, {244, 16, 30, 10}, {278, 1, 20, 40}, 300, 44},
    };
    // The casts rely on both enums listing their values in matching order: Left with Top, Center
    // with Middle, Right with Bottom, Justify with Justify. Reordering one of them would break
    // this test.
    auto turned = [](HorizontalAlign a) { return VerticalAlign(int(a)); };
    auto turnedBack = [](VerticalAlign a) { return HorizontalAlign(int(a)); };
    auto boundsOf = [](Control& c) { return Rect{c.x(), c.y(), c.actualWidth(), c.actualHeight()}; };
    auto transposed = [](Rect r) { return Rect{r.y, r.x, r.height, r.width}; };
    for (auto& c : cases) {
        // Shows the failing case as a number, the alignment along the row in the tens and the one
        // across it in the units.
        SCOPED_TRACE(int(c.along) * 10 + int(c.across));
        auto row = std::make_shared<LayoutGroup>();
        auto h = std::make_shared<HorizontalLayout>();
        h->setGap(4);
        h->setPadding(1, 2, 3, 5);
        h->setHorizontalAlign(c.along);
        h->setVerticalAlign(c.across);
        row->setLayout(h);
        row->setSize(c.width, c.height);
        auto column = std::make_shared<LayoutGroup>();
        auto v = std::make_shared<VerticalLayout>();
        v->setGap(4);
        // The arguments go top, right, bottom, left. Turned on its side, the row's left 5 becomes
        // the top, its bottom 3 the right, its right 2 the bottom and its top 1 the left.
        v->setPadding(5, 3, 2, 1);
        v->setVerticalAlign(turned(c.along));
        v->setHorizontalAlign(turnedBack(c.across));
        column->setLayout(v);
        // An Unset side is swapped like a number, so the column measures itself along the axis
        // matching the row's.
        column->setSize(c.height, c.width);
        std::shared_ptr<Box> inRow[] = {row->add(box(30, 10)), row->add(box(20, 40))};
        std::shared_ptr<Box> inColumn[] = {column->add(box(10, 30)), column->add(box(40, 20))};
        stage().add(row);
        stage().add(column);
        settle();
        EXPECT_EQ(boundsOf(*row), (Rect{0, 0, c.rowWidth, c.rowHeight}));
        EXPECT_EQ(boundsOf(*inRow[0]), c.a);
        EXPECT_EQ(boundsOf(*inRow[1]), c.b);
        // The row is checked against the table and the column against the row, so a column failing
        // alone points at the vertical side.
        EXPECT_EQ(boundsOf(*column), transposed(boundsOf(*row)));
        for (int i = 0; i < 2; ++i) EXPECT_EQ(boundsOf(*inColumn[i]), transposed(boundsOf(*inRow[i])));
        // Both go before the next case, so its settle() deals with its own pair only.
        row->removeFromParent();
        column->removeFromParent();
    }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A row that sets its anchors before every layout, as the game's rows do: that must settle, not churn.
struct ReanchoringRow : LayoutGroup {
    std::shared_ptr<Box> left = std::make_shared<Box>(40, 40), right = std::make_shared<Box>(60, 20);
    int passes = 0;
    // The layout data is made once, here. layoutChildren() changes these same objects, and its
    // static casts rely on their type.
    ReanchoringRow() {
        setLayout(std::make_shared<AnchorLayout>());
        add(left);
        add(right);
        left->setLayoutData(std::make_shared<AnchorLayoutData>());
        right->setLayoutData(std::make_shared<AnchorLayoutData>());
    }
    void layoutChildren() override {
        ++passes;
        auto* l = static_cast<AnchorLayoutData*>(left->layoutData().get());
        auto* r = static_cast<AnchorLayoutData*>(right->layoutData().get());
        // These setters run inside the very layout they can invalidate. From the second pass on
        // they bring the values already held, which must not count as a change, or each pass would
        // ask for the next.
        l->setLeft(10);
        l->setTop(10);
        r->setLeft(5);
        r->setLeftAnchor(left);
        r->setTop(10);
        // Called last, so the base class places the children by the anchors just set.
        LayoutGroup::layoutChildren();
    }
};

TEST_F(KitLayout, AnchorsSetBeforeEveryLayoutSettle) {
    auto row = std::make_shared<ReanchoringRow>();
    stage().add(row);
    settle();
    EXPECT_FLOAT_EQ(row->right->x(), 55);
    // Cleared once the row has settled at 10 + 40 + 5 = 55, so only passes caused by the idle
    // frames below are counted.
    row->passes = 0;
    driver.advance(HeadlessDriver::Step * 3);
    EXPECT_EQ(row->passes, 0) << "an unchanged row is not laid out again frame after frame";
}

}  // namespace
}  // namespace platform
