#include "records/Numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace sendrix {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

double parseRadix(std::string_view digits, int radix) {
    if (digits.empty()) return NaN;
    double value = 0;
    for (char c : digits) {
        int d = digitValue(c);
        if (d >= radix) return NaN;
        value = value * radix + d;
    }
    return value;
}

// The digits of a decimal literal before its exponent: how many stand before the point from the first one that
// is not zero, how many zeros lead them, how many stand after the point and how many zeros lead those while no
// significant digit has been seen.
struct Mantissa {
    size_t intDigits = 0, leadingZeros = 0, fracDigits = 0, fracZeros = 0;
};

// Reads digits with at most one point from text[pos] on; pos ends after them.
Mantissa scanMantissa(std::string_view text, size_t& pos) {
    Mantissa m;
    bool seenNonZero = false;
    while (pos < text.size() && isDigit(text[pos])) {
        if (text[pos] != '0') seenNonZero = true;
        if (seenNonZero)
            ++m.intDigits;
        else
            ++m.leadingZeros;
        ++pos;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && isDigit(text[pos])) {
            if (text[pos] != '0') seenNonZero = true;
            if (!seenNonZero) ++m.fracZeros;
            ++m.fracDigits;
            ++pos;
        }
    }
    return m;
}

// Reads an exponent ("e", an optional sign, digits) when one starts at text[pos]; pos ends after it. False when
// an "e" has no digits. Huge exponents are cut short: they overflow or underflow all the same.
bool scanExponent(std::string_view text, size_t& pos, long& exponent) {
    exponent = 0;
    if (pos >= text.size() || (text[pos] != 'e' && text[pos] != 'E')) return true;
    size_t e = pos + 1;
    bool expNegative = false;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) expNegative = text[e++] == '-';
    if (e >= text.size() || !isDigit(text[e])) return false;
    while (e < text.size() && isDigit(text[e])) {
        if (exponent < 100000) exponent = exponent * 10 + (text[e] - '0');
        ++e;
    }
    if (expNegative) exponent = -exponent;
    pos = e;
    return true;
}

// A decimal literal: sign, digits with at most one point, an optional exponent. Anything else is NaN.
double parseDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text == "Infinity") return negative ? -HUGE_VAL : HUGE_VAL;

    size_t pos = 0;
    Mantissa m = scanMantissa(text, pos);
    if (m.intDigits + m.leadingZeros + m.fracDigits == 0) return NaN;
    long exponent = 0;
    if (!scanExponent(text, pos, exponent)) return NaN;
    if (pos != text.size()) return NaN;

    double value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (err == std::errc::result_out_of_range) {
        // Too large or too small for a double: decide by where the first significant digit stands.
        long magnitude = m.intDigits > 0 ? long(m.intDigits) : -long(m.fracZeros);
        value = magnitude + exponent > 0 ? HUGE_VAL : 0.0;
    } else if (err != std::errc() || end != text.data() + text.size()) {
        return NaN;
    }
    return negative ? -value : value;
}

std::string groupThousands(const std::string& digits) {
    std::string out;
    // A comma wherever a whole group of three digits follows.
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string withUnit(double count, const char* one, const char* many, const char* shortUnit, bool bShort) {
    std::string n = Numbers::numberToText(count);
    if (bShort) return n + shortUnit;
    if (count == 1 && one) return one;
    return n + many;
}

// A compact number: below the first step written in full, otherwise divided by the divisor of the highest
// step it reaches, rounded, divided by places and followed by the suffix.
struct CompactStep {
    double from;
    double divisor;
    const char* suffix;
};

template <std::size_t N>
std::string compactNumber(double value, const CompactStep (&steps)[N], double places) {
    if (std::isnan(value)) return "0";  // a value that is no number shows as 0 on a tile, never "NaN"
    if (value < steps[0].from) return Numbers::numberToText(value);
    const CompactStep* step = &steps[0];
    for (const CompactStep& s : steps)
        if (value >= s.from) step = &s;
    return Numbers::numberToText(Numbers::roundHalfUp(value / step->divisor) / places) + step->suffix;
}

}  // namespace

double Numbers::toNumber(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return 0;
    if (text.size() > 2 && text[0] == '0') {
        char kind = text[1];
        if (kind == 'x' || kind == 'X') return parseRadix(text.substr(2), 16);
        if (kind == 'o' || kind == 'O') return parseRadix(text.substr(2), 8);
        if (kind == 'b' || kind == 'B') return parseRadix(text.substr(2), 2);
    }
    return parseDecimal(text);
}

uint32_t Numbers::toUint32(double value) {
    if (!std::isfinite(value)) return 0;
    double whole = std::trunc(value);
    double wrapped = std::fmod(whole, 4294967296.0);
    if (wrapped < 0) wrapped += 4294967296.0;
    return static_cast<uint32_t>(wrapped);
}

int32_t Numbers::toInt32(double value) {
    return static_cast<int32_t>(toUint32(value));  // modular since C++20
}

double Numbers::roundHalfUp(double value) {
    if (!std::isfinite(value)) return value;
    double down = std::floor(value);
    return value - down >= 0.5 ? down + 1 : down;
}

std::string Numbers::numberToText(double value) {
    if (std::isnan(value)) return "NaN";
    if (value == 0) return "0";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    // The shortest digits that read back as the same double, then laid out the way a script engine does:
    // plain up to 21 integer digits, plain fractions down to 1e-6, exponent form beyond.
    std::array<char, 64> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value), std::chars_format::scientific);
    std::string sci(buf.data(), res.ptr);
    size_t ePos = sci.find('e');
    std::string digits;
    for (size_t i = 0; i < ePos; ++i)
        if (sci[i] != '.') digits += sci[i];
    int exponent = std::stoi(sci.substr(ePos + 1));
    int k = static_cast<int>(digits.size());
    int n = exponent + 1;

    std::string out = value < 0 ? "-" : "";
    if (k <= n && n <= 21) {
        out += digits + std::string(n - k, '0');
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, n) + "." + digits.substr(n);
    } else if (-6 < n && n <= 0) {
        out += "0." + std::string(-n, '0') + digits;
    } else {
        out += digits.substr(0, 1);
        if (k > 1) out += "." + digits.substr(1);
        out += n - 1 >= 0 ? "e+" : "e-";
        out += std::to_string(std::abs(n - 1));
    }
    return out;
}

std::string Numbers::formatAsDollars(double amount, bool showCents) {
    if (!std::isfinite(amount)) return "$0";
    double cents = roundHalfUp(amount * 100) / 100;
    bool negative = cents < 0;
    double magnitude = std::fabs(cents);

    std::string whole, fraction;
    if (magnitude < 1e21) {
        std::string text = numberToText(magnitude);
        size_t dot = text.find('.');
        whole = text.substr(0, dot);
        if (dot != std::string::npos) fraction = text.substr(dot + 1);
    } else {
        // Beyond 1e21 the plain text turns into exponent form; write the digits out instead.
        std::array<char, 400> buf{};
        auto res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::fixed, 0);
        whole.assign(buf.data(), res.ptr);
    }
    if (fraction.empty()) fraction = "00";
    if (fraction.size() == 1) fraction += "0";
    fraction.resize(2);

    // No screen shows a debt; when one comes, the sign stands in front of the dollar sign.
    std::string out = negative ? "-$" : "$";
    out += groupThousands(whole);
    if (showCents) out += "." + fraction;
    return out;
}

std::string Numbers::niceNumber(double value) {
    static constexpr CompactStep Steps[] = {{1e3, 100, "K"}, {1e6, 1e5, "M"}, {1e9, 1e8, "B"}, {1e12, 1e11, "T"}};
    return compactNumber(value, Steps, 10);
}

std::string Numbers::niceNumberLonger(double value) {
    static constexpr CompactStep Steps[] = {{1e6, 1e3, "M"}, {1e9, 1e6, "B"}, {1e12, 1e9, "T"}};
    return compactNumber(value, Steps, 1000);
}

std::string Numbers::howLongUntilSecs(double seconds, bool bShort) {
    double s = std::isnan(seconds) ? 0 : std::ceil(seconds);
    if (s >= 172800) return withUnit(std::ceil(s / 86400), nullptr, " days", "d", bShort);
    if (s >= 3600) return withUnit(std::ceil(s / 3600), "1 hour", " hours", "h", bShort);
    if (s >= 60) return withUnit(std::floor(s / 60), "1 min", " minutes", "m", bShort);
    return withUnit(s, "1 second", " seconds", "s", bShort);
}

std::string Numbers::howLongUntilSecsLeft(double seconds, bool bShort) {
    if (!(seconds > 0)) return "";
    return howLongUntilSecs(seconds, bShort) + " left";
}

std::string Numbers::howLongUntil(double minutes) {
    if (!(minutes > 0)) return "0 mins";
    if (minutes >= 1440) return withUnit(std::ceil(minutes / 1440), "1 day", " days", "", false);
    if (minutes >= 60) return withUnit(std::ceil(minutes / 60), "1 hour", " hours", "", false);
    return withUnit(minutes, "1 min", " mins", "", false);
}

std::string Numbers::timerText(double seconds) {
    int32_t s = toInt32(seconds);
    if (s < 60) return "<1 min";
    if (s < 3600) return numberToText(std::ceil(s / 60.0)) + " mins";
    return numberToText(std::ceil(s / 3600.0)) + " hrs";
}

std::string Numbers::showFutureTime(double seconds) { return showFutureTime(seconds, getTime(false) / 1000); }

std::string Numbers::showFutureTime(double seconds, double nowSeconds) {
    double moment = roundHalfUp((nowSeconds + seconds) / 60) * 60;
    // Far outside any calendar (or not a number) there is no clock time to show.
    if (!std::isfinite(moment) || std::fabs(moment) > 1e15) return "00:00";
    std::time_t when = static_cast<std::time_t>(moment);
    std::tm local{};
    if (!localtime_r(&when, &local)) return "00:00";
    return doubleDigitFormat(static_cast<uint32_t>(local.tm_hour)) + ":" +
        doubleDigitFormat(static_cast<uint32_t>(local.tm_min));
}

std::string Numbers::doubleDigitFormat(uint32_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

double Numbers::getTime(bool bInSeconds) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                  .count();
    return bInSeconds ? std::floor(ms / 1000.0) : static_cast<double>(ms);
}

bool Numbers::isBright(double colour) {
    uint32_t c = toUint32(colour);
    uint32_t red = (c >> 16) & 0xFF, green = (c >> 8) & 0xFF, blue = c & 0xFF;
    return red > 160 || green > 160 || blue > 160 || red + green + blue > 400;
}

}  // namespace sendrix
