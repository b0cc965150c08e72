/*
 * Pins down the number, text and time helpers of Utils, mostly with tables of inputs and expected
 * results run through a loop. The rows sit at the edges, where rounding, a change of unit,
 * wrap-around or NaN decides the outcome. Number conversions follow the rules of ECMAScript rather
 * than those of printf and strtod, so a rewrite with the C library's defaults would break several
 * rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <string>

#include "shell/Utils.h"

using sendrix::Utils;

namespace {

// NaN is unequal even to itself, so an expected NaN is tested with std::isnan, not EXPECT_EQ.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

struct NumberCase {
    double value;
    const char* text;
};

// longText is the result of the plain call, shortText that of the call with true as second
// argument.
struct SecondsCase {
    double seconds;
    const char* longText;
    const char* shortText;
};

struct TextCase {
    const char* text;
    double number;  // NaN: not a number
};

}  // namespace

// The digits are the fewest that read back as the same double, which is why 0.1 + 0.2 shows
// seventeen of them. Plain notation runs from 0.000001 to just below 1e21; beyond that comes an
// exponent with its sign and no padding, as in 1e-7. Negative zero loses its sign.
TEST(Utils, NumberToTextIsShortestExactForm) {
    const NumberCase cases[] = {
        {12, "12"},
        {1.2, "1.2"},
        {1.235, "1.235"},
        {-3, "-3"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1e+21"},
        {123456789012345680000.0, "123456789012345680000"},
        {0.000001, "0.000001"},
        {0.0000001, "1e-7"},
        {1.5e-10, "1.5e-10"},
        {2.5e30, "2.5e+30"},
        {NaN, "NaN"},
        {Inf, "Infinity"},
        {-Inf, "-Infinity"},
        {4294967296, "4294967296"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::numberToText(c.value), c.text) << c.text;
}

// Halves go towards positive infinity, so -2.5 gives -2, where std::round would give -3. The value
// just below 0.5 guards against a bare floor(x + 0.5): that sum rounds to 1 in a double and would
// give 1 instead of 0.
TEST(Utils, RoundingTakesHalvesUpward) {
    const double cases[][2] = {{12.5, 13}, {-2.5, -2},    {-2.6, -3}, {2.4, 2}, {0.49999999999999994, 0},
                               {-0.5, 0},  {1e300, 1e300}};
    for (const auto& c : cases) EXPECT_EQ(Utils::roundHalfUp(c[0]), c[1]) << c[0];
    EXPECT_TRUE(std::isnan(Utils::roundHalfUp(NaN)));
}

// Outer spaces are dropped and the whole rest must be a number: "12abc" is NaN, while blank text
// is 0. The prefixes 0x, 0b and 0o set the base and take no sign; plain leading zeros do not, so
// "007" is 7. strtod would accept "inf" and "nan", which are refused here.
TEST(Utils, ReplyTextsBecomeNumbers) {
    const TextCase cases[] = {
        {"", 0},       {"  ", 0},    {"12", 12},        {" 12 ", 12},        {"-3.5", -3.5}, {"+7", 7},
        {".5", 0.5},   {"5.", 5},    {"1e3", 1000},     {"2E-2", 0.02},      {"0x1A", 26},   {"0b101", 5},
        {"0o17", 15},  {"007", 7},   {"Infinity", Inf}, {"-Infinity", -Inf}, {"1e400", Inf}, {"-1e400", -Inf},
        {"1e-400", 0}, {"abc", NaN}, {"12abc", NaN},    {"1,000", NaN},      {"--1", NaN},   {".", NaN},
        {"e5", NaN},   {"1e", NaN},  {"0x", NaN},       {"-0x10", NaN},      {"inf", NaN},   {"nan", NaN},
        {"1 2", NaN},
    };
    for (const auto& c : cases) {
        double got = Utils::toNumber(c.text);
        if (std::isnan(c.number))
            EXPECT_TRUE(std::isnan(got)) << '"' << c.text << '"';
        else
            EXPECT_EQ(got, c.number) << '"' << c.text << '"';
    }
}

// The exponent alone does not decide: 0.1e310 is 1e309, above the largest double, and 0.01e-322 is
// 1e-324, under half the smallest one, so it becomes 0. The twelve-digit exponents would not fit a
// 32-bit integer themselves.
TEST(Utils, DecimalsBeyondADoubleSaturateByTheirFirstSignificantDigit) {
    const TextCase cases[] = {
        {"0.1e310", Inf},       {"-0.1e310", -Inf}, {"0.01e-322", 0}, {"000123e-330", 0}, {"1e999999999999", Inf},
        {"1e-999999999999", 0}, {"12.5e+2", 1250},  {"1e+", NaN},     {"1.2.3", NaN},     {"1e2.5", NaN},
    };
    for (const auto& c : cases) {
        double got = Utils::toNumber(c.text);
        if (std::isnan(c.number))
            EXPECT_TRUE(std::isnan(got)) << '"' << c.text << '"';
        else
            EXPECT_EQ(got, c.number) << '"' << c.text << '"';
    }
}

// The fraction is cut towards zero, then the value is taken modulo 2^32 into the signed range:
// 2^31 becomes -2^31, and 2^32 + 1 becomes 1. 1e300 is a multiple of 2^32, hence 0. A bare cast of
// such values is undefined in C++.
TEST(Utils, Int32CutDropsFractionAndWraps) {
    const double cases[][2] = {{3.7, 3},          {-3.7, -3}, {NaN, 0},  {Inf, 0}, {2147483648.0, -2147483648.0},
                               {4294967297.0, 1}, {-1, -1},   {1e300, 0}};
    for (const auto& c : cases) EXPECT_EQ(Utils::toInt32(c[0]), c[1]) << c[0];
    EXPECT_EQ(Utils::toUint32(-1), 4294967295u);
}

// Without cents the amount is still rounded to cents before they are cut off: 999.999 becomes
// 1000.00 and shows $1,000, while 1234.99 stays below the next dollar and shows $1,234. Digits are
// grouped even at 5e21, where numberToText would switch to an exponent.
TEST(Utils, FormatAsDollars) {
    EXPECT_EQ(Utils::formatAsDollars(NaN), "$0");
    EXPECT_EQ(Utils::formatAsDollars(Inf), "$0");
    const NumberCase plain[] = {{0, "$0"},
                                {5, "$5"},
                                {999, "$999"},
                                {1000, "$1,000"},
                                {1234, "$1,234"},
                                {1234.99, "$1,234"},
                                {999.999, "$1,000"},
                                {1234567, "$1,234,567"},
                                {123456, "$123,456"},
                                {-1234, "-$1,234"},
                                {5e21, "$5,000,000,000,000,000,000,000"}};
    for (const auto& c : plain) EXPECT_EQ(Utils::formatAsDollars(c.value), c.text) << c.value;
    // Cents always take two places, except that NaN gives a bare $0 here too.
    const NumberCase cents[] = {
        {1234.5, "$1,234.50"}, {1234, "$1,234.00"}, {0.07, "$0.07"}, {0.125, "$0.13"}, {NaN, "$0"}};
    for (const auto& c : cents) EXPECT_EQ(Utils::formatAsDollars(c.value, true), c.text) << c.value;
}

// The unit is chosen before rounding, so 999999 is 999.999 thousand and shows 1000K, not 1M.
// Halves go up (1.25 to 1.3), a zero decimal is dropped, and negative values are not shortened.
TEST(Utils, NiceNumberOneDecimal) {
    const NumberCase cases[] = {
        {999, "999"},    {1000, "1K"},      {1234, "1.2K"},       {1250, "1.3K"},   {15000, "15K"}, {999999, "1000K"},
        {1000000, "1M"}, {1234567, "1.2M"}, {2500000000, "2.5B"}, {3.4e12, "3.4T"}, {12.5, "12.5"}, {-5000, "-5000"},
        {0, "0"},        {NaN, "0"}};
    for (const auto& c : cases) EXPECT_EQ(Utils::niceNumber(c.value), c.text) << c.value;
}

// Shortening starts at a million here, so 999999 stays whole; 1.234567 million rounds to 1.235M.
TEST(Utils, NiceNumberLongerThreeDecimals) {
    const NumberCase cases[] = {{999999, "999999"}, {1000000, "1M"},        {1234567, "1.235M"},
                                {1500000, "1.5M"},  {2500000000, "2.5B"},   {999999999, "1000M"},
                                {4.2e12, "4.2T"},   {-2000000, "-2000000"}, {NaN, "0"}};
    for (const auto& c : cases) EXPECT_EQ(Utils::niceNumberLonger(c.value), c.text) << c.value;
}

// Rounding differs by unit. Seconds go up, so 59.5 already counts as a minute; minutes go down, so
// 119 is 1 min; hours and days go up, so 3601 is 2 hours. Days start at 172800 seconds, which is
// 48 hours, so 100000 still reads 28 hours.
TEST(Utils, HowLongUntilSecsEveryBoundary) {
    const SecondsCase cases[] = {
        {-5, "-5 seconds", "-5s"},   {0, "0 seconds", "0s"},   {0.2, "1 second", "1s"},     {1, "1 second", "1s"},
        {45, "45 seconds", "45s"},   {59.5, "1 min", "1m"},    {60, "1 min", "1m"},         {90, "1 min", "1m"},
        {119, "1 min", "1m"},        {120, "2 minutes", "2m"}, {150, "2 minutes", "2m"},    {3599, "59 minutes", "59m"},
        {3600, "1 hour", "1h"},      {3601, "2 hours", "2h"},  {100000, "28 hours", "28h"}, {169201, "48 hours", "48h"},
        {172799, "48 hours", "48h"}, {172800, "2 days", "2d"}, {172801, "3 days", "3d"},    {200000, "3 days", "3d"},
        {NaN, "0 seconds", "0s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::howLongUntilSecs(c.seconds), c.longText) << c.seconds;
        EXPECT_EQ(Utils::howLongUntilSecs(c.seconds, true), c.shortText) << c.seconds;
    }
}

// Zero, negative and NaN give empty text, where howLongUntilSecs would still name a number of
// seconds.
TEST(Utils, HowLongUntilSecsLeftOnlyWhileTimeRemains) {
    EXPECT_EQ(Utils::howLongUntilSecsLeft(10800), "3 hours left");
    EXPECT_EQ(Utils::howLongUntilSecsLeft(10800, true), "3h left");
    for (double gone : {0.0, -1.0, NaN}) EXPECT_EQ(Utils::howLongUntilSecsLeft(gone), "") << gone;
}

// The input is in minutes. Days start at 1440, one day, not at two days as in howLongUntilSecs,
// and a started hour or day counts in full: 61 is 2 hours. Below an hour a fraction is shown as it
// is.
TEST(Utils, HowLongUntilMinutes) {
    const NumberCase cases[] = {{-3, "0 mins"},     {0, "0 mins"},   {NaN, "0 mins"},  {1, "1 min"},
                                {45, "45 mins"},    {59, "59 mins"}, {60, "1 hour"},   {61, "2 hours"},
                                {1439, "24 hours"}, {1440, "1 day"}, {1441, "2 days"}, {0.5, "0.5 mins"}};
    for (const auto& c : cases) EXPECT_EQ(Utils::howLongUntil(c.value), c.text) << c.value;
}

// Takes seconds and counts a started minute or hour in full, so 61 is 2 mins. 3e9 is past the
// int32 range; wrapped it is -1294967296, which falls under a minute just as -20 does.
TEST(Utils, TimerTextKeepsPluralForOne) {
    const NumberCase cases[] = {{-20, "<1 min"},   {59, "<1 min"},  {59.9, "<1 min"}, {60, "1 mins"},  {61, "2 mins"},
                                {3599, "60 mins"}, {3600, "1 hrs"}, {3601, "2 hrs"},  {NaN, "<1 min"}, {3e9, "<1 min"}};
    for (const auto& c : cases) EXPECT_EQ(Utils::timerText(c.value), c.text) << c.value;
}

// The sum is rounded, not the delay: 14:07:40 plus 300 seconds is 14:12:40, shown as 14:13. Half a
// minute goes up, and an unusable delay gives 00:00.
TEST(Utils, ShowFutureTimeRoundsToTheMinuteOnTheLocalClock) {
    // Going through mktime keeps the expected texts valid in whatever time zone the test runs.
    auto localMoment = [](int hour, int minute, int second) {
        std::tm t{};
        t.tm_year = 2026 - 1900;
        t.tm_mon = 5;
        t.tm_mday = 15;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        // Lets the library work out whether summer time applies.
        t.tm_isdst = -1;
        return static_cast<double>(std::mktime(&t));
    };
    EXPECT_EQ(Utils::showFutureTime(300, localMoment(14, 7, 40)), "14:13");
    EXPECT_EQ(Utils::showFutureTime(180, localMoment(23, 58, 0)), "00:01");
    EXPECT_EQ(Utils::showFutureTime(30, localMoment(9, 4, 0)), "09:05");
    EXPECT_EQ(Utils::showFutureTime(29, localMoment(9, 4, 0)), "09:04");
    EXPECT_EQ(Utils::showFutureTime(NaN, localMoment(9, 4, 0)), "00:00");
    EXPECT_EQ(Utils::showFutureTime(1e300, localMoment(9, 4, 0)), "00:00");
    // Without a given moment the text depends on the time of the run, so only its HH:MM length is
    // checked.
    EXPECT_EQ(Utils::showFutureTime(0).size(), 5u);
}

// Pads to two digits but does not cut a longer number.
TEST(Utils, DoubleDigitFormat) {
    EXPECT_EQ(Utils::doubleDigitFormat(0), "00");
    EXPECT_EQ(Utils::doubleDigitFormat(7), "07");
    EXPECT_EQ(Utils::doubleDigitFormat(42), "42");
    EXPECT_EQ(Utils::doubleDigitFormat(100), "100");
}

// The milliseconds are read first, so the later seconds may be ahead but not behind: 1999 ms
// followed by a read at 2000 ms gives 1 against 2.
TEST(Utils, GetTimeInSecondsIsTheMillisecondsRoundedDown) {
    double ms = Utils::getTime(false);
    double s = Utils::getTime();
    EXPECT_EQ(s, std::floor(s));
    EXPECT_GE(s, std::floor(ms / 1000));
    EXPECT_LE(s - std::floor(ms / 1000), 1);  // at most one second tick between the two reads
}

// A channel must exceed 160, so 0xA10000 passes with 161 and 0x00A000 fails with 160. Only the low
// 24 bits count, which makes 0x1000000 black.
TEST(Utils, IsBrightByChannelOrSum) {
    struct Case {
        double colour;
        bool bright;
    };
    const Case cases[] = {
        {0x808080, false},  // grey 128: no channel above 160, sum 384
        {0xA0A0A0, true},  // grey 160: only the sum rule
        {0x0000FF, true},  {0xA10000, true}, {0x00A000, false},  {0x7F7F00, false},
        {0x000000, false}, {0xFFFFFF, true}, {0x1000000, false},  // the unset saddle number colour is black
        {NaN, false},      {-1, true},  // -1 wraps to white
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::isBright(c.colour), c.bright) << std::hex << c.colour;
}
