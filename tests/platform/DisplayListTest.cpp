/*
 * Exercises the scene tree without drawing: transforms, bounds, hit testing, child order and
 * disposal. Small trees of quads and containers are built by hand, and the expected numbers follow
 * from the coordinates given. Parents share ownership of their children, so the tests keep handles
 * of their own to look at objects after removal or disposal. Only the last test needs a stage,
 * since the added and removed events depend on being attached to one; it gets a counting backend.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/scene/Container.h"
#include "platform/render/CountingRenderBackend.h"
#include "platform/scene/Quad.h"
#include "platform/scene/Stage.h"

using namespace platform;

namespace {

// The tolerance absorbs float rounding, mainly from rotation, where the cosine of a quarter turn
// is not exactly zero.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3);
    EXPECT_NEAR(r.y, y, 1e-3);
    EXPECT_NEAR(r.width, w, 1e-3);
    EXPECT_NEAR(r.height, h, 1e-3);
}

}  // namespace

TEST(Transforms, BoundsFollowScalePivotRotationAndMirroring) {
    struct Case {
        const char* what;
        float x, y, sx, sy, rot, px, py;
        Rect expected;
    };
    // The y axis points down, so a positive quarter turn looks clockwise and takes (x, y) to (-y,
    // x).
    const float quarter = std::numbers::pi_v<float> / 2;
    // The position says where the pivot lands in the parent. For the turn about the pivot, the
    // quad reaches 50 and 25 to either side of (50, 25). Turned, it reaches 25 and 50 around (100,
    // 100), giving 75 to 125 across and 50 to 150 down. In the last row, scale -2 turns the same
    // 50 each way into 100, so x runs from 0 to 200.
    const Case cases[] = {
        {"plain", 10, 20, 1, 1, 0, 0, 0, {10, 20, 100, 50}},
        {"scaled", 10, 20, 2, 0.5f, 0, 0, 0, {10, 20, 200, 25}},
        {"mirrored x extends left of x", 10, 20, -1, 1, 0, 0, 0, {-90, 20, 100, 50}},
        {"mirrored y extends above y", 10, 20, 1, -1, 0, 0, 0, {10, -30, 100, 50}},
        {"pivot at centre", 100, 100, 1, 1, 0, 50, 25, {50, 75, 100, 50}},
        {"quarter turn clockwise", 0, 0, 1, 1, quarter, 0, 0, {-50, 0, 50, 100}},
        {"turn about the pivot", 100, 100, 1, 1, quarter, 50, 25, {75, 50, 50, 100}},
        {"mirror about the pivot", 100, 100, -2, 1, 0, 50, 0, {0, 100, 200, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Quad q(100, 50);
        q.setPosition(c.x, c.y);
        q.setScaleX(c.sx);
        q.setScaleY(c.sy);
        q.setRotation(c.rot);
        q.setPivot(c.px, c.py);
        expectRect(q.bounds(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        // Local and global points map back onto each other.
        Point g = q.localToGlobal({30, 10});
        Point back = q.globalToLocal(g);
        EXPECT_NEAR(back.x, 30, 1e-3);
        EXPECT_NEAR(back.y, 10, 1e-3);
    }
}

TEST(Transforms, NestedContainersComposeAndSetWidthScales) {
    auto outer = std::make_shared<Container>();
    outer->setPosition(100, 0);
    outer->setScale(2);
    auto inner = outer->make<Container>();
    inner->setPosition(10, 10);
    auto q = inner->make<Quad>(20, 10);
    // A null target means the outermost space. The inner offset is scaled by the outer container:
    // 100 + 2 * 10 = 120 across and 2 * 10 = 20 down, and the size doubles to 40 by 20.
    expectRect(q->boundsIn(nullptr), 120, 20, 40, 20);
    expectRect(q->boundsIn(inner.get()), 0, 0, 20, 10);
    expectRect(outer->bounds(), 120, 20, 40, 20);
    // The point goes through both parents: 100 + 2 * (10 + 5) = 130 and 2 * (10 + 5) = 30.
    Point p = q->localToGlobal({5, 5});
    EXPECT_FLOAT_EQ(p.x, 130);
    EXPECT_FLOAT_EQ(p.y, 30);

    q->setWidth(60);  // width in the parent's space: the scale follows
    // The quad is 20 wide unscaled, so 60 / 20 = 3. The outer scale of 2 plays no part.
    EXPECT_FLOAT_EQ(q->scaleX(), 3);
    EXPECT_FLOAT_EQ(q->width(), 60);
}

TEST(HitTest, FindsTopmostVisibleTouchable) {
    auto root = std::make_shared<Container>();
    auto bottom = root->make<Quad>(100, 100);
    auto top = root->make<Quad>(50, 50);
    top->setPosition(25, 25);
    auto mirrored = root->make<Quad>(20, 20);
    mirrored->setPosition(200, 0);
    mirrored->setScaleX(-1);  // covers 180..200

    struct Case {
        const char* what;
        Point p;
        DisplayObject* expected;
    };
    // Children added later lie on top and are tried first. The right edge does not belong to a
    // quad: one 100 wide covers x from 0 up to but not including 100.
    const Case cases[] = {
        {"top wins where both are", {30, 30}, top.get()},
        {"bottom where only it is", {5, 5}, bottom.get()},
        {"nothing outside", {150, 150}, nullptr},
        {"right edge is outside", {100, 50}, nullptr},
        {"mirrored object hit on its mirrored side", {190, 10}, mirrored.get()},
        {"mirrored object missed on its unmirrored side", {210, 10}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(root->hitTest(c.p), c.expected);
    }

    // A hidden or untouchable object lets the touch through to what lies beneath it.
    top->setVisible(false);
    EXPECT_EQ(root->hitTest({30, 30}), bottom.get());
    top->setVisible(true);
    top->setTouchable(false);
    EXPECT_EQ(root->hitTest({30, 30}), bottom.get());
    // Switching off touch on a container shuts out its whole subtree, although the quads
    // themselves remain touchable.
    root->setTouchable(false);
    EXPECT_EQ(root->hitTest({30, 30}), nullptr);
}

TEST(HitTest, SwallowerBlocksEverythingBelowAndClipLimitsHits) {
    auto root = std::make_shared<Container>();
    auto below = root->make<Quad>(100, 100);
    auto overlay = root->make<Container>();
    // A swallowing container answers for every point its children do not take, even at (500, 500),
    // far outside its content. It stops doing so once hidden.
    overlay->setSwallowsTouches(true);
    auto dialogButton = overlay->make<Quad>(10, 10);
    dialogButton->setPosition(40, 40);
    EXPECT_EQ(root->hitTest({45, 45}), dialogButton.get());
    EXPECT_EQ(root->hitTest({5, 5}), overlay.get());
    EXPECT_EQ(root->hitTest({500, 500}), overlay.get());
    overlay->setVisible(false);
    EXPECT_EQ(root->hitTest({5, 5}), below.get());

    auto scroller = std::make_shared<Container>();
    auto row = scroller->make<Quad>(100, 300);
    // The clip limits what can be touched but not what is measured, so the local bounds below
    // still report the full height of 300.
    scroller->setClipRect(Rect{0, 0, 100, 100});
    EXPECT_EQ(scroller->hitTest({50, 50}), row.get());
    EXPECT_EQ(scroller->hitTest({50, 150}), nullptr);  // scrolled out of view
    EXPECT_FLOAT_EQ(scroller->localBounds().height, 300);
}

TEST(ContainerOps, ChildOrderAndMoves) {
    auto box = std::make_shared<Container>();
    auto a = box->make<Quad>(1, 1);
    auto b = box->make<Quad>(1, 1);
    auto c = box->addAt(std::make_shared<Quad>(1, 1), 0);
    // Spells the order from bottom to top, with a question mark for a child that has no handle
    // here.
    auto order = [&] {
        std::string s;
        for (auto& child : box->children()) s += child == a ? 'a' : child == b ? 'b' : child == c ? 'c' : '?';
        return s;
    };
    EXPECT_EQ(order(), "cab");
    box->setChildIndex(c.get(), 99);  // clamped to the top
    EXPECT_EQ(order(), "abc");
    EXPECT_EQ(box->getChildIndex(b.get()), 1);
    box->addAt(std::make_shared<Quad>(1, 1), -5);  // clamped to the bottom
    EXPECT_EQ(box->getChildIndex(a.get()), 1);
    // Takes out the unnamed quad that the clamped insertion put at the bottom.
    box->removeAt(0);
    EXPECT_EQ(order(), "abc");

    // Adding to another parent moves the child.
    auto other = std::make_shared<Container>();
    other->add(b);
    EXPECT_EQ(order(), "ac");
    EXPECT_EQ(b->parent(), other.get());
    EXPECT_EQ(box->getChildIndex(b.get()), -1);

    // A container cannot go inside itself or its own descendants.
    auto inner = other->make<Container>();
    // As parents own their children, accepting this would form a cycle. The call is refused
    // without an error, and the parent stays null.
    inner->add(other);
    EXPECT_EQ(other->parent(), nullptr);
    other->add(other);
    EXPECT_EQ(other->parent(), nullptr);

    // Removing another container's child returns null and leaves it where it is.
    EXPECT_EQ(box->remove(b.get()), nullptr);  // not ours
    box->removeAll();
    EXPECT_EQ(box->numChildren(), 0);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(box->childAt(0), nullptr);
}

TEST(ContainerOps, StageEventsAndRecursiveDispose) {
    auto backend = std::make_shared<CountingRenderBackend>();
    auto stage = std::make_shared<Stage>(backend, 100, 100);
    auto panel = std::make_shared<Container>();
    auto child = panel->make<Quad>(1, 1);
    int added = 0, removed = 0;
    child->onAddedToStage.connect([&] { ++added; });
    child->onRemovedFromStage.connect([&] { ++removed; });
    // The events are connected before this call, and they must reach the child although only its
    // parent is added directly.
    stage->add(panel);
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(child->onStage());
    EXPECT_EQ(child->stage(), stage.get());

    // The life token expires on disposal, not on destruction: the child handle still keeps the
    // object in memory when it is checked below.
    std::weak_ptr<void> childLife = child->life();
    // Disposing a container takes it off its parent and disposes its children too. The child hears
    // of leaving the stage exactly once.
    panel->dispose();
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(panel->isDisposed());
    EXPECT_TRUE(child->isDisposed());
    EXPECT_TRUE(childLife.expired());
    EXPECT_EQ(stage->numChildren(), 0);
    EXPECT_FALSE(child->onStage());
    // A disposed container takes no children, and the handles stay usable.
    panel->add(std::make_shared<Quad>(1, 1));
    EXPECT_EQ(panel->numChildren(), 0);
    child->setX(5);
    EXPECT_EQ(stage->hitTest({0, 0}), nullptr);
}
