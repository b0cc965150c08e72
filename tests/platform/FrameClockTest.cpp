/*
 * Drives a FrameClock by hand through advance() and records what its listeners are given. An
 * advance is split into steps no longer than MaxStep, and now() moves on by the same total. A
 * listener runs only while the clock is started and the shared_ptr it was registered with is
 * alive.
 */
#include <cmath>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/anim/FrameClock.h"

using platform::FrameClock;

TEST(FrameClock, LongAdvanceIsSplitIntoCappedSteps) {
    FrameClock clock;
    auto life = std::make_shared<int>(0);
    int steps = 0;
    double total = 0, largest = 0;
    clock.onAdvance(life, [&](double dt) {
        ++steps;
        total += dt;
        largest = std::max(largest, dt);
    });
    // With a cap of 0.1 this makes ten full steps and one of about 0.05, hence 11.
    clock.advance(1.05);
    EXPECT_EQ(steps, 11);
    EXPECT_NEAR(total, 1.05, 1e-9);
    EXPECT_LE(largest, FrameClock::MaxStep);
    EXPECT_NEAR(clock.now(), 1.05, 1e-9);
}

TEST(FrameClock, WholeStepsMakeNoSliverStepFromRounding) {
    // Taking 0.1 from 1.0 ten times in doubles leaves about 1.4e-16, which must not become an
    // eleventh step.
    for (double seconds : {0.3, 0.5, 0.7, 1.0, 2.9}) {
        FrameClock clock;
        auto life = std::make_shared<int>(0);
        int steps = 0;
        clock.onAdvance(life, [&](double) { ++steps; });
        clock.advance(seconds);
        EXPECT_EQ(steps, int(std::lround(seconds * 10))) << seconds;
        EXPECT_NEAR(clock.now(), seconds, 1e-12);
    }
}

TEST(FrameClock, StoppedClockFreezesListeners) {
    FrameClock clock;
    auto life = std::make_shared<int>(0);
    int steps = 0;
    clock.onAdvance(life, [&](double) { ++steps; });
    clock.stop();
    clock.advance(0.5);
    EXPECT_EQ(steps, 0);
    clock.start();
    // Time passed while stopped is dropped, not saved up: 0.55 in one go would make six steps.
    clock.advance(0.05);
    EXPECT_EQ(steps, 1);
}

TEST(FrameClock, ListenerOfExpiredLifeNeverRuns) {
    FrameClock clock;
    auto life = std::make_shared<int>(0);
    int steps = 0;
    clock.onAdvance(life, [&](double) { ++steps; });
    life.reset();
    clock.advance(0.05);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(clock.listenerCount(), 0u);
}

TEST(FrameClock, ListenerMayRemoveItselfAndAddAnother) {
    FrameClock clock;
    auto life = std::make_shared<int>(0);
    int first = 0, second = 0;
    platform::ListenerId id = 0;
    id = clock.onAdvance(life, [&](double) {
        ++first;
        clock.removeListener(id);
        clock.onAdvance(life, [&](double) { ++second; });
    });
    clock.advance(0.05);
    clock.advance(0.05);
    // The listener added during the first step waits for the next one; had it joined the running
    // step, second would be 2.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(FrameClock, ListenerKeepsItsOwnStateFromStepToStep) {
    FrameClock clock;
    auto life = std::make_shared<int>(0);
    std::vector<int> seen;
    // The count lives in the closure, so calling a fresh copy each step would record 1, 1, 1.
    clock.onAdvance(life, [&seen, n = 0](double) mutable { seen.push_back(++n); });
    clock.advance(0.3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}
