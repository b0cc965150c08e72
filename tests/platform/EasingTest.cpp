/*
 * Compares the easing curves with a table of known values at a quarter, half and three quarters of
 * their course. Both tests walk the same table, so a row added to it is covered by the value
 * checks at once. The second test picks out the in-out curves by name and checks their symmetry,
 * which needs no reference numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Easing.h"

namespace easing = platform::easing;

namespace {
struct EasingCase {
    std::string name;
    platform::Easing fn;
    double at25, at50, at75;  // from the textbook closed forms, worked out apart from our code
};

// The rows can be worked out by hand: quadInOut at 0.25 is 2 * 0.25 * 0.25 = 0.125, and bounceOut
// there is 7.5625 * 0.0625 = 0.47265625. An Out curve is its In curve turned about the centre, so
// bounceIn at 0.25 is 1 - 0.97265625. Back and elastic curves leave the range 0 to 1 on purpose,
// so results must not be clamped.
const std::vector<EasingCase> Cases = {
    {"linear", easing::linear, 0.25, 0.5, 0.75},
    {"quadIn", easing::quadIn, 0.062500000, 0.250000000, 0.562500000},
    {"quadOut", easing::quadOut, 0.437500000, 0.750000000, 0.937500000},
    {"quadInOut", easing::quadInOut, 0.125000000, 0.500000000, 0.875000000},
    {"cubicIn", easing::cubicIn, 0.015625000, 0.125000000, 0.421875000},
    {"cubicOut", easing::cubicOut, 0.578125000, 0.875000000, 0.984375000},
    {"cubicInOut", easing::cubicInOut, 0.062500000, 0.500000000, 0.937500000},
    {"quartIn", easing::quartIn, 0.003906250, 0.062500000, 0.316406250},
    {"quartOut", easing::quartOut, 0.683593750, 0.937500000, 0.996093750},
    {"quartInOut", easing::quartInOut, 0.031250000, 0.500000000, 0.968750000},
    {"quintIn", easing::quintIn, 0.0009765625, 0.031250000, 0.2373046875},
    {"quintOut", easing::quintOut, 0.7626953125, 0.968750000, 0.9990234375},
    {"quintInOut", easing::quintInOut, 0.015625000, 0.500000000, 0.984375000},
    {"sineIn", easing::sineIn, 0.076120467, 0.292893219, 0.617316568},
    {"sineOut", easing::sineOut, 0.382683432, 0.707106781, 0.923879533},
    {"sineInOut", easing::sineInOut, 0.146446609, 0.500000000, 0.853553391},
    {"expoIn", easing::expoIn, 0.005524272, 0.031250000, 0.176776695},
    {"expoOut", easing::expoOut, 0.823223305, 0.968750000, 0.994475728},
    {"expoInOut", easing::expoInOut, 0.015625000, 0.500000000, 0.984375000},
    {"circIn", easing::circIn, 0.031754163, 0.133974596, 0.338562172},
    {"circOut", easing::circOut, 0.661437828, 0.866025404, 0.968245837},
    {"circInOut", easing::circInOut, 0.066987298, 0.500000000, 0.933012702},
    {"backIn", easing::backIn, -0.064136563, -0.087697500, 0.182590312},
    {"backOut", easing::backOut, 0.817409688, 1.087697500, 1.064136563},
    {"backInOut", easing::backInOut, -0.099681844, 0.500000000, 1.099681844},
    {"elasticIn", easing::elasticIn, -0.005524272, -0.015625000, 0.088388348},
    {"elasticOut", easing::elasticOut, 0.911611652, 1.015625000, 1.005524272},
    {"elasticInOut", easing::elasticInOut, 0.011969444, 0.500000000, 0.988030556},
    {"bounceIn", easing::bounceIn, 0.027343750, 0.234375000, 0.527343750},
    {"bounceOut", easing::bounceOut, 0.472656250, 0.765625000, 0.972656250},
    {"bounceInOut", easing::bounceInOut, 0.117187500, 0.500000000, 0.882812500},
};
}  // namespace

TEST(Easing, MatchesReferenceValuesAndEndsExactly) {
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.name);
        // The tolerance fits the table, whose rounded entries carry nine or ten decimals.
        EXPECT_NEAR(c.fn(0.25), c.at25, 1e-8);
        EXPECT_NEAR(c.fn(0.50), c.at50, 1e-8);
        EXPECT_NEAR(c.fn(0.75), c.at75, 1e-8);
        // A tween lands on its end value: no family may stop short or start off its origin.
        EXPECT_EQ(c.fn(0.0), 0.0);
        // Compared exactly, because some formulas miss their ends: 2^(10(t - 1)) for expoIn still
        // gives about 0.00098 at t = 0, so the ends need handling of their own.
        EXPECT_EQ(c.fn(1.0), 1.0);
    }
}

TEST(Easing, InOutCurvesAreSymmetricAboutTheirMiddle) {
    for (const auto& c : Cases) {
        // Selection goes by name, so an in-out curve whose row lacks "InOut" would be skipped
        // silently.
        if (c.name.find("InOut") == std::string::npos) continue;
        SCOPED_TRACE(c.name);
        // Points mirrored about the middle must add up to 1: quadInOut gives 0.08 at 0.2 and 0.92
        // at 0.8. The curve is compared with itself and not with rounded figures, which allows the
        // much tighter tolerance.
        for (double t : {0.05, 0.2, 0.35, 0.49}) EXPECT_NEAR(c.fn(1 - t), 1 - c.fn(t), 1e-12) << "t=" << t;
    }
}
