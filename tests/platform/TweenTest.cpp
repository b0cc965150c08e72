/*
 * Checks a single tween from delay to completion: when it reads its start value, how easing and
 * several properties combine, which callbacks fire and how often, and what kill() leaves behind.
 * The fixture's service advances the tweens, and one clock advance is cut into steps of at most
 * 0.1 s, so update counts are counts of steps. Reports tallies the callbacks where only their
 * number matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/anim/Tween.h"

using platform::TweenProperty;
namespace easing = platform::easing;

TEST(Tween, WaitsOutItsDelayThenMovesOverItsDuration) {
    TweenFixture f;
    Box box;
    std::vector<std::string> events;
    auto t = f.tweens.tween(&box, box.life.watch(), 1.0);
    t->to(&box.x, 10).delay(0.5).ease(easing::linear);
    t->onStart = [&] { events.push_back("start"); };
    // The position goes into the event text to prove that the final value is written before
    // onComplete runs.
    t->onComplete = [&] { events.push_back("complete x=" + std::to_string(int(box.x))); };

    f.clock.advance(0.4);
    EXPECT_EQ(box.x, 0);
    EXPECT_TRUE(events.empty());
    f.clock.advance(0.1);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    f.clock.advance(0.5);
    EXPECT_NEAR(box.x, 5, 1e-5);
    f.clock.advance(0.5);
    EXPECT_EQ(box.x, 10);
    EXPECT_TRUE(t->isFinished());
    f.clock.advance(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete x=10"}));
}

TEST(Tween, StartsFromTheValueItFindsWhenItsDelayEnds) {
    TweenFixture f;
    Box box;
    f.tweens.tween(&box, box.life.watch(), 1.0)->to(&box.x, 10).delay(0.5).ease(easing::linear);
    f.clock.advance(0.3);
    box.x = 6;  // e.g. a panel placed off screen just before it slides in
    f.clock.advance(0.7);
    // One second in, the delay has used 0.5 and the move is halfway from 6 to 10, at 8. Had the
    // start been read when the tween was made, it would be 5.
    EXPECT_NEAR(box.x, 6 + (10 - 6) * 0.5, 1e-5);
}

TEST(Tween, MovesSeveralPropertiesOnOneEasing) {
    TweenFixture f;
    Box box;
    box.alpha = 0.2f;
    box.setPercent(0.8f);
    auto t = f.tweens.tween(&box, box.life.watch(), 1.0);
    t->to(&box.alpha, 1).to(TweenProperty::of(&box, &Box::percent, &Box::setPercent), 0.4f).ease(easing::quadIn);
    int updates = 0;
    t->onUpdate = [&] { ++updates; };
    f.clock.advance(0.5);
    // quadIn at half time is 0.25, so alpha is 0.4 and percent, which moves downwards, is 0.7.
    EXPECT_NEAR(box.alpha, 0.2 + 0.8 * 0.25, 1e-5);
    EXPECT_NEAR(box.percent(), 0.8 - 0.4 * 0.25, 1e-5);
    f.clock.advance(0.5);
    // Compared exactly, because the end must be the requested value and not an interpolation that
    // comes close.
    EXPECT_EQ(box.alpha, 1);
    EXPECT_EQ(box.percent(), 0.4f);
    // Two properties still give one update per step, not one each.
    EXPECT_EQ(updates, 10);  // one per clock step of 0.1 s
}

TEST(Tween, EasesOutUnlessTold) {
    TweenFixture f;
    Box box;
    f.tweens.tween(&box, box.life.watch(), 1.0)->to(&box.x, 100);
    f.clock.advance(0.5);
    EXPECT_NEAR(box.x, 100 * easing::quadOut(0.5), 1e-4);
}

TEST(Tween, OddTimesFinishAtTheDelay) {
    struct Case {
        double duration, delay;
    };
    // A zero, negative or NaN duration counts as no duration, and a negative delay as no delay.
    // The longest wait here is 0.2, so one advance of that length must finish every case, exactly
    // once.
    for (Case c : {Case{0, 0}, Case{-1, 0}, Case{std::nan(""), 0.2}, Case{0, -3}}) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << " delay " << c.delay);
        TweenFixture f;
        Box box;
        Reports reports;
        reports.listen(f.tweens.tween(&box, box.life.watch(), c.duration)->to(&box.x, 7).delay(c.delay));
        f.clock.advance(0.2);
        EXPECT_EQ(box.x, 7);
        EXPECT_EQ(reports.completions, 1);
    }
}

TEST(Tween, KilledTweenStaysWhereItStoodAndFiresNothingMore) {
    TweenFixture f;
    Box box;
    auto t = f.tweens.tween(&box, box.life.watch(), 1.0);
    Reports reports;
    reports.listen(t->to(&box.x, 10).ease(easing::linear));
    f.clock.advance(0.3);
    t->kill();
    f.clock.advance(1.0);
    EXPECT_NEAR(box.x, 3, 1e-5);
    EXPECT_EQ(reports.updates, 3);
    EXPECT_EQ(reports.completions, 0);
    EXPECT_TRUE(t->isKilled());
}

TEST(Tween, WithoutPropertiesIsATimerWithCallbacks) {
    // A countdown or a camera ticker: moves nothing, reports every step and its end.
    TweenFixture f;
    Box track;
    Reports reports;
    reports.listen(f.tweens.tween(&track, track.life.watch(), 0.5)->delay(1.0));
    f.clock.advance(1.0);
    EXPECT_EQ(reports.starts, 1);
    // The step that ends the delay already counts as an update. The five steps of the duration
    // then bring the total to 6.
    EXPECT_EQ(reports.updates, 1);
    f.clock.advance(0.5);
    EXPECT_EQ(reports.updates, 6);
    EXPECT_EQ(reports.completions, 1);
}

TEST(Tween, CallbackThatReplacesItselfOrKillsItsTweenIsSafe) {
    TweenFixture f;
    Box box;
    auto t = f.tweens.tween(&box, box.life.watch(), 1.0);
    t->to(&box.x, 10).ease(easing::linear);
    bool completed = false;
    t->onComplete = [&] { completed = true; };
    t->onUpdate = [&] {
        // Clearing the callback from within could destroy the closure while it runs, and the next
        // line still needs its captured t. The caller has to keep the closure alive until it
        // returns.
        t->onUpdate = nullptr;
        t->kill();
    };
    f.clock.advance(1.0);
    // The first step of 0.1 s moves x to 1, and the kill leaves it there for the other nine.
    EXPECT_NEAR(box.x, 1, 1e-5);
    EXPECT_FALSE(completed);
}
