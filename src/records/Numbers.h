#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sendrix {

// The texts every screen shares: money, compact numbers, durations and clock times, plus the number rules
// behind them. Numbers become text in their shortest exact form (12, 1.2, never 12.0), and "rounded" means
// halves go up (12.5 -> 13, -2.5 -> -2). Reply values are texts: turn them into numbers with toNumber first.
class Numbers {
public:
    // A reply text as a number: an empty text is 0, anything that is not a number is NaN. Accepts what a
    // script engine would: blanks around, a sign, fractions, exponents, "Infinity", 0x/0o/0b whole numbers.
    static double toNumber(std::string_view text);
    // A number cut to a 32-bit integer: the fraction dropped, NaN and infinities 0, values out of range
    // wrapped around modulo 2^32 (a silly reply value never makes the cast undefined).
    static int32_t toInt32(double value);
    static uint32_t toUint32(double value);

    static std::string numberToText(double value);
    static double roundHalfUp(double value);

    // "$1,234"; with showCents "$1,234.50". Not a number gives "$0".
    static std::string formatAsDollars(double amount, bool showCents = false);
    // One decimal and K, M, B or T: 1500 -> "1.5K", 999999 -> "1000K".
    static std::string niceNumber(double value);
    // Up to three decimals and M, B or T above a million: 1234567 -> "1.235M".
    static std::string niceNumberLonger(double value);

    // "3 days", "2 hours", "1 min", "45 seconds"; short: "3d", "2h", "1m", "45s".
    static std::string howLongUntilSecs(double seconds, bool bShort = false);
    // The same followed by " left", or empty once the time is up.
    static std::string howLongUntilSecsLeft(double seconds, bool bShort = false);
    // An age in whole minutes: "0 mins", "45 mins", "2 hours", "1 day".
    static std::string howLongUntil(double minutes);
    // The horse screen's care timers: "<1 min", "2 mins", "3 hrs".
    static std::string timerText(double seconds);
    // The local 24-hour clock time that many seconds from now, to the nearest minute: "14:13".
    static std::string showFutureTime(double seconds);
    static std::string showFutureTime(double seconds, double nowSeconds);
    static std::string doubleDigitFormat(uint32_t value);
    // Seconds since the Unix epoch (rounded down), or milliseconds.
    static double getTime(bool bInSeconds = true);

    // Light colours get dark text and glows. Takes the colour fields as they are, unset (NaN) reads as black.
    static bool isBright(double colour);
};

}  // namespace sendrix
