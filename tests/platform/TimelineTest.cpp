/*
 * Checks delayed calls and timelines, which place tweens, calls and other timelines at offsets
 * from their own start. Entries made with make() do nothing until they are added to a timeline
 * that the service runs. Time moves only through the fixture's clock, whose advance() is split
 * into steps of at most 0.1 s, so the expected values follow from the number and order of steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"

using platform::DelayedCall;
using platform::Timeline;
using platform::Tween;
namespace easing = platform::easing;

namespace {
// Linear easing replaces the default ease-out, so expected positions are plain proportions of the
// elapsed time.
std::shared_ptr<Tween> linearTo(Box& box, float* field, float end, double duration) {
    auto t = Tween::make(&box, box.life.watch(), duration);
    t->to(field, end).ease(easing::linear);
    return t;
}
}  // namespace

TEST(DelayedCall, FiresOnceAtItsTime) {
    TweenFixture f;
    int calls = 0;
    f.tweens.delayedCall(0.5, [&] { ++calls; });
    f.clock.advance(0.4);
    EXPECT_EQ(calls, 0);
    f.clock.advance(0.1);
    EXPECT_EQ(calls, 1);
    f.clock.advance(2.0);
    EXPECT_EQ(calls, 1);
}

TEST(DelayedCall, CancelledOneByOne) {
    TweenFixture f;
    std::vector<std::string> fired;
    auto first = f.tweens.delayedCall(0.3, [&] { fired.push_back("first"); });
    auto second = f.tweens.delayedCall(0.3, [&] { fired.push_back("second"); });
    auto placed = DelayedCall::make(0.1, [&] { fired.push_back("placed"); });
    auto kept = DelayedCall::make(0.1, [&] { fired.push_back("kept"); });
    auto timeline = Timeline::make();
    // Placed at 0.2 with a delay of 0.1, both calls fall due at 0.3, the same moment as the two
    // started directly.
    timeline->add(placed, 0.2).add(kept, 0.2);
    f.tweens.add(timeline);

    first->kill();
    placed->kill();
    f.clock.advance(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"second", "kept"}));  // due together: in the order started
}

TEST(Timeline, EntryPlacedWhereAnotherEndsStartsFromItsEndEvenWithinOneStep) {
    // A runner's run-out starts where its run left it, though the step that ends the run also starts the run-out.
    TweenFixture f;
    Box runner;
    auto timeline = Timeline::make();
    timeline->add(linearTo(runner, &runner.x, 20, 1.0), 1.0);  // placed first, runs second
    timeline->add(linearTo(runner, &runner.x, 10, 1.0), 0);
    f.tweens.add(timeline);
    f.clock.advance(0.95);
    EXPECT_NEAR(runner.x, 9.5, 1e-4);
    // This single step goes from 0.95 to 1.05 and so covers the end of the run and the start of
    // the run-out. The run must be finished first, at 10, so that the run-out starts there and
    // adds 0.05 of its 10 units. Handled in the order added, the run-out would start from 9.5.
    f.clock.advance(0.1);
    EXPECT_NEAR(runner.x, 10.5, 1e-4);
    f.clock.advance(1.0);
    EXPECT_EQ(runner.x, 20);
    EXPECT_TRUE(timeline->isFinished());
}

TEST(Timeline, ChildTimelinesAndDelaysAddUpTheirPositions) {
    TweenFixture f;
    Box box;
    std::vector<std::string> events;
    auto child = Timeline::make();
    child->add(DelayedCall::make(0.5, [&] { events.push_back("call"); }), 0.5);  // at 1.0 in the child
    auto tween = linearTo(box, &box.x, 10, 1.0);
    tween->delay(0.5);
    tween->onStart = [&] { events.push_back("tween"); };
    child->add(tween, 1.0);  // moving from 1.5 to 2.5 in the child
    auto parent = Timeline::make();
    // The parent adds 2.0 to the child's times: the call fires at 3.0, and the tween starts at 3.5
    // and ends at 4.5. The steps below stop just before or at these moments.
    parent->add(child, 2.0);
    f.tweens.add(parent);

    f.clock.advance(2.9);
    EXPECT_TRUE(events.empty());
    f.clock.advance(0.1);
    EXPECT_EQ(events, std::vector<std::string>{"call"});
    f.clock.advance(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"call", "tween"}));
    f.clock.advance(0.5);
    EXPECT_NEAR(box.x, 5, 1e-4);
    f.clock.advance(0.5);
    EXPECT_EQ(box.x, 10);
    EXPECT_TRUE(parent->isFinished());
}

TEST(Timeline, UpdatesOnEveryStepUntilAllItHoldsHasEnded) {
    TweenFixture f;
    Box box;
    int updates = 0;
    auto timeline = Timeline::make();
    // The tween ends at 0.2, but the empty call at 0.3 keeps the timeline going. That makes three
    // steps of 0.1, the finishing one included, and no updates in the remaining 0.7 s.
    timeline->add(linearTo(box, &box.x, 1, 0.2), 0).add(DelayedCall::make(0, [] {}), 0.3);
    timeline->onUpdate = [&] { ++updates; };
    f.tweens.add(timeline);
    f.clock.advance(1.0);
    EXPECT_EQ(updates, 3);
    EXPECT_TRUE(timeline->isFinished());
}

TEST(Timeline, KillingAChildStopsOnlyItKillingTheTimelineStopsAll) {
    TweenFixture f;
    Box last, other;
    auto lastRunner = Timeline::make();
    lastRunner->add(linearTo(last, &last.x, 10, 1.0), 0);
    auto otherRunner = Timeline::make();
    otherRunner->add(linearTo(other, &other.x, 10, 1.0), 0);
    auto all = Timeline::make();
    all->add(lastRunner, 0).add(otherRunner, 0);
    f.tweens.add(all);

    f.clock.advance(0.2);
    lastRunner->kill();
    f.clock.advance(0.2);
    // The killed runner stays at 2, where it stood after 0.2 s, while its sibling goes on to 4.
    EXPECT_NEAR(last.x, 2, 1e-4);
    EXPECT_NEAR(other.x, 4, 1e-4);
    all->kill();
    f.clock.advance(1.0);
    EXPECT_NEAR(other.x, 4, 1e-4);
    // Killing the outer timeline also marks the timelines inside it as killed, not just stops
    // them.
    EXPECT_TRUE(otherRunner->isKilled());
}

TEST(Timeline, EntryAddedByItsOwnCallbackRunsFromTheNextStep) {
    TweenFixture f;
    Box box;
    auto timeline = Timeline::make();
    bool added = false;
    // The call is the only entry, so when it fires the timeline has nothing else left to run. The
    // tween added from inside must keep it from finishing in that same step.
    timeline->add(DelayedCall::make(0,
                                    [&] {
                                        timeline->add(linearTo(box, &box.x, 10, 1.0), 0);
                                        added = true;
                                    }),
                  0);
    f.tweens.add(timeline);
    f.clock.advance(0.1);
    EXPECT_TRUE(added);
    EXPECT_FALSE(timeline->isFinished());
    f.clock.advance(0.1);
    EXPECT_NEAR(box.x, 2, 1e-4);  // placed at 0, so it catches up with the timeline's time
}
