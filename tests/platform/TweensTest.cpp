/*
 * Checks the service that runs tweens, delayed calls and timelines on a clock: stopping them by
 * owner, by target or all at once, adding and killing while a step is under way, and letting go of
 * entries that have ended. The service walks its entries in the order they were added, and several
 * expected values depend on that order. Further tests cover targets destroyed in mid-flight and
 * callbacks that throw, neither of which may disturb the other entries.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenFixture.h"

using platform::Timeline;
using platform::Tween;
using platform::TweenProperty;
namespace easing = platform::easing;

namespace {
// What one screen starts: a tween of its box's x, a delayed call, and a timeline moving the box's alpha from 0.2 s.
void startScreen(platform::Tweens& tweens, const void* owner, Box& box, bool& called) {
    tweens.tween(&box, box.life.watch(), 1.0)->to(&box.x, 10).ease(easing::linear).ownedBy(owner);
    tweens.delayedCall(0.5, [&called] { called = true; })->ownedBy(owner);
    auto fade = Tween::make(&box, box.life.watch(), 1.0);
    fade->to(&box.alpha, 0).ease(easing::linear);
    auto timeline = Timeline::make();
    // The owner is set on the timeline, not on the fade inside it; stopping the timeline stops the
    // fade as well.
    timeline->add(fade, 0.2).ownedBy(owner);
    tweens.add(timeline);
}
}  // namespace

TEST(Tweens, KillOwnerStopsOnlyWhatThatOwnerStarted) {
    TweenFixture f;
    int screenA = 0, screenB = 0;  // only their addresses matter
    Box a, b, unowned;
    bool calledA = false, calledB = false;
    startScreen(f.tweens, &screenA, a, calledA);
    startScreen(f.tweens, &screenB, b, calledB);
    f.tweens.tween(&unowned, unowned.life.watch(), 1.0)->to(&unowned.x, 10);

    // At 0.3 the x tween has reached 3, the fade has run for 0.1 s, leaving alpha at 0.9, and the
    // call due at 0.5 is still waiting.
    f.clock.advance(0.3);
    f.tweens.killOwner(&screenA);
    f.tweens.killOwner(nullptr);  // no key names no owner: unowned entries run on
    f.clock.advance(1.0);

    EXPECT_NEAR(a.x, 3, 1e-5);
    EXPECT_NEAR(a.alpha, 0.9, 1e-5);
    EXPECT_FALSE(calledA);
    EXPECT_EQ(b.x, 10);
    EXPECT_EQ(b.alpha, 0);
    EXPECT_TRUE(calledB);
    EXPECT_EQ(unowned.x, 10);
}

TEST(Tweens, KillTweensOfStopsThatTargetAlsoInsideTimelines) {
    TweenFixture f;
    Box cover, panel;
    bool called = false;
    f.tweens.tween(&cover, cover.life.watch(), 1.0)->to(&cover.x, 10).ease(easing::linear);
    auto coverFade = Tween::make(&cover, cover.life.watch(), 1.0);
    coverFade->to(&cover.alpha, 0).ease(easing::linear);
    auto panelFade = Tween::make(&panel, panel.life.watch(), 1.0);
    panelFade->to(&panel.alpha, 0).ease(easing::linear);
    auto timeline = Timeline::make();
    // Both fades share one timeline, so killing by target must reach into it and take out the
    // cover's fade without stopping the panel's.
    timeline->add(coverFade, 0).add(panelFade, 0);
    f.tweens.add(timeline);
    f.tweens.delayedCall(0.8, [&] { called = true; });

    f.clock.advance(0.4);
    f.tweens.killTweensOf(&cover);
    f.clock.advance(1.0);

    EXPECT_NEAR(cover.x, 4, 1e-5);
    EXPECT_NEAR(cover.alpha, 0.6, 1e-5);
    EXPECT_EQ(panel.alpha, 0);
    // The delayed call was given no target, so killing the cover's tweens leaves it to fire at
    // 0.8.
    EXPECT_TRUE(called);
}

TEST(Tweens, KillAllFromACallbackStopsEvenEntriesLaterInThatStep) {
    TweenFixture f;
    Box before, after;
    f.tweens.tween(&before, before.life.watch(), 1.0)->to(&before.x, 10).ease(easing::linear);
    f.tweens.delayedCall(0.2, [&] { f.tweens.killAll(); });
    f.tweens.tween(&after, after.life.watch(), 1.0)->to(&after.x, 10).ease(easing::linear);
    f.clock.advance(1.0);
    // The call fires in the second step, between its neighbours in the list. The earlier entry has
    // already moved in that step and stands at 2; the later one is killed before its turn and
    // stays at 1.
    EXPECT_NEAR(before.x, 2, 1e-5);
    EXPECT_NEAR(after.x, 1, 1e-5);
}

TEST(Tweens, EntriesAddedByACallbackMoveFromTheNextStep) {
    TweenFixture f;
    Box first;
    // Sized once and never grown, because the tweens hold pointers to the boxes.
    std::vector<Box> next(20);  // enough to make the service's list grow while it is being walked
    auto t = f.tweens.tween(&first, first.life.watch(), 0.5);
    t->to(&first.x, 1);
    t->onComplete = [&] {
        for (auto& box : next) f.tweens.tween(&box, box.life.watch(), 1.0)->to(&box.x, 10).ease(easing::linear);
    };
    f.clock.advance(0.5);
    EXPECT_EQ(next.back().x, 0);
    f.clock.advance(0.1);
    // One step of 0.1 s gives 1, so the new tweens count time from when they were added and not
    // from the start of the clock.
    for (const auto& box : next) EXPECT_NEAR(box.x, 1, 1e-5);
}

TEST(Tweens, NothingTouchesATargetWhoseLifeEnded) {
    // Run under AddressSanitizer: any touch of the destroyed box is a heap-use-after-free.
    TweenFixture f;
    auto box = std::make_unique<Box>();
    Box* raw = box.get();
    int updates = 0;

    auto tween = f.tweens.tween(raw, raw->life.watch(), 1.0);
    tween->to(TweenProperty::of(raw, &Box::percent, &Box::setPercent), 1).to(&raw->x, 10);
    // These callbacks capture a plain pointer that dangles once the box is gone. Only the watched
    // life given to each entry keeps them from running, so an entry whose callbacks use its target
    // needs that watch.
    tween->onUpdate = [raw, &updates] {
        ++updates;
        raw->alpha = raw->x;
    };
    tween->onComplete = [raw] { raw->x = -1; };
    auto call = f.tweens.delayedCall(
        0.5, [raw] { raw->x = 99; }, raw->life.watch());
    auto late = Tween::make(raw, raw->life.watch(), 1.0);
    late->to(&raw->alpha, 5).onStart = [raw] { raw->x = 1; };
    // The timeline takes the watch itself, because its own onUpdate writes to the box; the watch
    // on the tween inside guards only that tween.
    auto timeline = Timeline::make(raw->life.watch());
    timeline->add(late, 0.6);
    timeline->onUpdate = [raw] { raw->alpha += 1; };
    f.tweens.add(timeline);

    // The box is destroyed at 0.3, while the tween is moving and before both the call at 0.5 and
    // the late tween at 0.6 have begun, so running and waiting entries are both covered.
    f.clock.advance(0.3);
    EXPECT_EQ(updates, 3);
    box.reset();
    f.clock.advance(2.0);

    EXPECT_EQ(updates, 3);
    // An entry whose target is gone counts as finished, though its onComplete is not called.
    EXPECT_TRUE(tween->isFinished());
    EXPECT_TRUE(call->isFinished());
    EXPECT_TRUE(timeline->isFinished());
}

TEST(Tweens, WhatACallbackThrowsReachesTheErrorHandlerAndTheRestRunsOn) {
    struct Case {
        std::string where;
        std::function<void(platform::Tweens&, Box&)> start;
    };
    // Each thrower carries the name of its case, so the message that reaches the handler tells
    // which callback it came from.
    auto thrower = [](const char* what) { return [what] { throw std::runtime_error(what); }; };
    std::vector<Case> cases = {
        {"start",
         [&](auto& tweens, Box& box) { tweens.tween(&box, box.life.watch(), 0.5)->onStart = thrower("start"); }},
        {"update",
         [&](auto& tweens, Box& box) { tweens.tween(&box, box.life.watch(), 0.5)->onUpdate = thrower("update"); }},
        {"complete",
         [&](auto& tweens, Box& box) { tweens.tween(&box, box.life.watch(), 0.5)->onComplete = thrower("complete"); }},
        {"setter",
         [&](auto& tweens, Box& box) {
             // The property is a getter and setter pair made on the spot; reading gives 0 and
             // writing throws, so the failure arises while the tween moves its property and not in
             // a callback.
             tweens.tween(&box, box.life.watch(), 0.5)
                 ->to({[] { return 0.f; }, [](float) { throw std::runtime_error("setter"); }}, 1);
         }},
        {"delayed call", [&](auto& tweens, Box&) { tweens.delayedCall(0.2, thrower("delayed call")); }},
        {"timeline",
         [&](auto& tweens, Box&) {
             auto timeline = Timeline::make();
             timeline->onUpdate = thrower("timeline");
             // The empty call gives the timeline something to run for 0.3 s, so that its onUpdate
             // has steps to be called in.
             timeline->add(platform::DelayedCall::make(0.3, [] {}), 0);
             tweens.add(timeline);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        TweenFixture f;
        Box faulty, other;
        // Started before the healthy tween, so the faulty entry comes first in each step and its
        // exception would stop the other if it escaped.
        c.start(f.tweens, faulty);
        bool otherDone = false;
        auto t = f.tweens.tween(&other, other.life.watch(), 1.0);
        t->to(&other.x, 10);
        t->onComplete = [&] { otherDone = true; };
        f.clock.advance(1.0);
        ASSERT_FALSE(f.errors.empty());
        // Only the first report is compared, since a callback or setter that runs on each step may
        // throw more than once.
        EXPECT_EQ(f.errors.front(), c.where);
        EXPECT_TRUE(otherDone);
        EXPECT_EQ(other.x, 10);
    }
}

TEST(Tweens, MainServiceRunsOnTheMainClock) {
    Box box;
    // This service and its clock are shared by the whole process. The advance below runs the tween
    // to its end, so no entry is left for other tests.
    auto& tweens = platform::Tweens::main();
    tweens.tween(&box, box.life.watch(), 0.2)->to(&box.x, 4);
    platform::FrameClock::main().advance(0.2);
    EXPECT_EQ(box.x, 4);
}

TEST(Tweens, EndedEntriesLetGoOfWhatTheirCallbacksHeld) {
    // A callback that holds its own entry (to kill or restart it) must not keep it alive for ever.
    for (bool killFirst : {false, true}) {
        SCOPED_TRACE(killFirst ? "killed" : "ran to its end");
        TweenFixture f;
        Box box;
        auto tween = f.tweens.tween(&box, box.life.watch(), 0.3);
        // The entry now owns a callback that owns the entry, a cycle that reference counting alone
        // never frees. It breaks only if the callbacks are dropped when the entry ends or is
        // killed. A capture named explicitly is stored even though the body is empty.
        tween->onUpdate = [tween] {};
        auto timeline = Timeline::make();
        timeline->onUpdate = [timeline] {};
        f.tweens.add(timeline);
        auto held = std::make_shared<int>(0);
        auto call = f.tweens.delayedCall(0.3, [held] {});
        std::weak_ptr<Tween> tweenLeft = tween;
        std::weak_ptr<Timeline> timelineLeft = timeline;
        std::weak_ptr<int> heldLeft = held;
        if (killFirst) {
            tween->kill();
            timeline->kill();
            call->kill();
        }
        // The test's own references go before the clock moves, so whatever is still alive
        // afterwards is held by the service or by a callback. The advance of 0.5 passes the 0.3 s
        // both entries need, and the empty timeline has nothing to wait for.
        tween.reset();
        timeline.reset();
        held.reset();
        call.reset();
        f.clock.advance(0.5);
        EXPECT_TRUE(tweenLeft.expired());
        EXPECT_TRUE(timelineLeft.expired());
        EXPECT_TRUE(heldLeft.expired());
    }
}
