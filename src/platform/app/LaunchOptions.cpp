/*
 * Turns a list of arguments into a LaunchOptions by looking each one up in the Options table and
 * passing its value to that row's function. Such a function either stores the value and returns
 * nothing, or returns the reason for refusing it. The first refusal ends the parse, its reason
 * goes to error, and the partly filled result is dropped. parse does not touch the object behind
 * current(), so its result has to be stored there separately.
 */
#include "platform/app/LaunchOptions.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace platform {

namespace {

// stoi stops quietly at the first character that is no digit, so the consumed counts are compared
// with the lengths of both parts. For "640x480", x is 3, a is 3 and b is 7 - 3 - 1 = 3.
// "640x480px" fails because b is 3 and not 5. An empty or overflowing number throws and also gives
// false. w and h may already be written by then.
bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        std::size_t a = 0, b = 0;
        w = std::stoi(text.substr(0, x), &a);
        h = std::stoi(text.substr(x + 1), &b);
        return a == x && b == text.size() - x - 1 && w > 0 && h > 0 && w <= 16384 && h <= 16384;
    } catch (...) {
        return false;
    }
}

using Reason = std::optional<std::string>;

// The field is a template argument, so each instance has the plain signature that Option::apply
// needs.
template <std::string LaunchOptions::*Field>
Reason setText(LaunchOptions& o, const std::string& v) {
    o.*Field = v;
    return std::nullopt;
}

Reason setSize(LaunchOptions& o, const std::string& v) {
    int w = 0, h = 0;
    if (!parseSize(v, w, h)) return "--size wants WxH, not " + v;
    o.width = w;
    o.height = h;
    return std::nullopt;
}

Reason setDpi(LaunchOptions& o, const std::string& v) {
    char* end = nullptr;
    float dpi = std::strtof(v.c_str(), &end);
    // Refuses text with no number, text after the number, and NaN, which the negated comparison
    // catches.
    if (end == v.c_str() || *end || !(dpi > 0)) return "--dpi wants a positive number, not " + v;
    o.dpi = dpi;
    return std::nullopt;
}

Reason setOs(LaunchOptions& o, const std::string& v) {
    if (v != "desktop" && v != "android" && v != "ios") return "--os wants desktop, android or ios, not " + v;
    o.os = v;
    return std::nullopt;
}

Reason addParam(LaunchOptions& o, const std::string& v) {
    auto eq = v.find('=');
    // An empty value ("NAME=") is accepted, an empty name is not. Repeated options add up in
    // order.
    if (eq == std::string::npos || eq == 0) return "--param wants NAME=VALUE, not " + v;
    o.params.push_back(v);
    return std::nullopt;
}

// An option, whether the next argument is its value, and what it does with it (the reason when that does not fit).
struct Option {
    const char* name;
    bool takesValue;
    Reason (*apply)(LaunchOptions&, const std::string& value);
};

const Option Options[] = {
    {"--headless", false,
     [](LaunchOptions& o, const std::string&) -> Reason {
         o.headless = true;
         return std::nullopt;
     }},
    {"--size", true, setSize},
    {"--dpi", true, setDpi},
    {"--data-dir", true, setText<&LaunchOptions::dataDir>},
    {"--site", true, setText<&LaunchOptions::site>},
    {"--os", true, setOs},
    {"--script", true, setText<&LaunchOptions::script>},
    {"--shots", true, setText<&LaunchOptions::shotsDir>},
    {"--param", true, addParam},
};

}  // namespace

std::optional<LaunchOptions> LaunchOptions::parse(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions o;
    // Every element is looked up, so args must not contain the program name.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const Option* option =
            std::find_if(std::begin(Options), std::end(Options), [&](const Option& known) { return a == known.name; });
        if (option == std::end(Options)) {
            error = "unknown option " + a;
            return std::nullopt;
        }
        std::string value;
        if (option->takesValue) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            // Takes the next argument whatever it looks like, even if it starts with "--", and
            // steps past it.
            value = args[++i];
        }
        if (auto why = option->apply(o, value)) {
            error = *why;
            return std::nullopt;
        }
    }
    return o;
}

LaunchOptions& LaunchOptions::current() {
    static LaunchOptions options;
    return options;
}

}  // namespace platform
