/*
 * Checks a curve that passes through given points without swinging past them, and tweens that move
 * values along such curves. The curve tests share one table of point lists and sample each curve
 * at the points and between them. The tween tests step a fixture clock and compare the moving
 * values with the points they should have reached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/anim/MotionCurve.h"

using platform::MotionCurve;
namespace easing = platform::easing;

namespace {
struct CurveCase {
    std::string name;
    std::vector<double> values;
};

// Rising runs with uneven steps and flats are where a plain spline through the points swings backwards.
const std::vector<CurveCase> Cases = {
    {"even pace", {0, 1, 2, 3}},
    {"quickening", {50, 175, 369, 573, 788, 1014, 1260, 1524, 1790}},
    {"burst then crawl", {0, 100, 101, 102, 300}},
    {"flat stretch", {0, 10, 10, 10, 20}},
    {"falling", {5, 4, 0, -1}},
    {"up and down", {0, 10, 2, 8, 8, 0}},
    {"two points", {3, 7}},
};
}  // namespace

TEST(MotionCurve, PassesEachPointAtItsShareOfTheWay) {
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.name);
        MotionCurve curve(c.values);
        // Points are spread evenly over 0 to 1, whatever their values. Four points make three
        // segments, so the second point sits at 1/3.
        double n = double(c.values.size() - 1);
        for (std::size_t k = 0; k < c.values.size(); ++k) EXPECT_NEAR(curve.at(double(k) / n), c.values[k], 1e-9) << k;
    }
}

TEST(MotionCurve, NeverLeavesTheRangeOfNeighbouringPoints) {
    // Between rising points it only rises, between falling ones it only falls, and it never overshoots a peak.
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.name);
        MotionCurve curve(c.values);
        std::size_t segments = c.values.size() - 1;
        for (std::size_t k = 0; k < segments; ++k) {
            double a = c.values[k], b = c.values[k + 1];
            double previous = a;
            for (int i = 1; i <= 50; ++i) {
                // Maps a step inside segment k to a share of the whole curve: with three segments,
                // k = 1 and i = 25 give (1 + 0.5) / 3 = 0.5.
                double u = (double(k) + i / 50.0) / double(segments);
                double v = curve.at(u);
                EXPECT_GE(v, std::min(a, b) - 1e-9) << "u=" << u;
                EXPECT_LE(v, std::max(a, b) + 1e-9) << "u=" << u;
                // Both conditions hold when the two points are equal, so a flat segment must stay
                // flat.
                if (b >= a) {
                    EXPECT_GE(v, previous - 1e-9) << "u=" << u;
                }
                if (b <= a) {
                    EXPECT_LE(v, previous + 1e-9) << "u=" << u;
                }
                previous = v;
            }
        }
    }
}

// Shares outside 0 to 1 give the nearest end point. No points give 0, and one point gives its own
// value everywhere. Two points make a straight line: 3 + 0.25 * 4 = 4.
TEST(MotionCurve, HoldsItsEndsOutsideTheRangeAndCopesWithFewPoints) {
    MotionCurve curve({2, 4, 9});
    EXPECT_EQ(curve.at(-1), 2);
    EXPECT_EQ(curve.at(7), 9);
    EXPECT_EQ(MotionCurve({}).at(0.5), 0);
    EXPECT_EQ(MotionCurve({6}).at(0.5), 6);
    EXPECT_NEAR(MotionCurve({3, 7}).at(0.25), 4, 1e-12);
}

TEST(MotionTween, RunnerReachesEachSplitPointAtTheEndOfItsEighth) {
    // From its stall at 50 the runner waits 1.5 s, then passes the eight split points one per second.
    TweenFixture f;
    Box runner;
    runner.x = 50;
    // The list leaves out the start. The runner's own x of 50 is the first point, so eight splits
    // make eight segments, one second each over the 8 seconds.
    std::vector<float> splits{175, 369, 573, 788, 1014, 1260, 1524, 1790};
    auto run = f.tweens.tween(&runner, runner.life.watch(), 8.0);
    run->along(&runner.x, splits).delay(1.5).ease(easing::linear);
    bool overLine = false;
    run->onComplete = [&] { overLine = true; };

    f.clock.advance(1.5);
    // The delay has just run out, so the runner must still be at its start.
    EXPECT_EQ(runner.x, 50);
    float previous = runner.x;
    for (std::size_t k = 0; k < splits.size(); ++k) {
        // Ten steps of 0.1 make up one segment. These steps add up with small rounding errors,
        // hence the tolerance at each split; the final value must be exact.
        for (int i = 0; i < 10; ++i) {
            f.clock.advance(0.1);
            EXPECT_GE(runner.x, previous);
            previous = runner.x;
        }
        EXPECT_NEAR(runner.x, splits[k], 1e-3) << "split " << k + 1;
    }
    EXPECT_TRUE(overLine);
    EXPECT_EQ(runner.x, 1790);
}

TEST(MotionTween, SeveralCoordinatesFollowOnePath) {
    TweenFixture f;
    Box point;
    point.x = 0;
    point.alpha = 0;  // standing in for y
    auto t = f.tweens.tween(&point, point.life.watch(), 2.0);
    // Each coordinate starts from its current value and has two segments of one second. After the
    // first, x is 10 and alpha 5; after the second, x is 20 and alpha is back at 0. The single
    // ease call covers both.
    t->along(&point.x, {10, 20}).along(&point.alpha, {5, 0}).ease(easing::linear);
    f.clock.advance(1.0);
    EXPECT_NEAR(point.x, 10, 1e-4);
    EXPECT_NEAR(point.alpha, 5, 1e-4);
    f.clock.advance(1.0);
    EXPECT_EQ(point.x, 20);
    EXPECT_EQ(point.alpha, 0);
}
