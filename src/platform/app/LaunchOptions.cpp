#include "platform/app/LaunchOptions.h"

#include <cstdlib>

namespace platform {

namespace {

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

}  // namespace

std::optional<LaunchOptions> LaunchOptions::parse(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--size") {
            int w = 0, h = 0;
            if (!value(v)) return std::nullopt;
            if (!parseSize(v, w, h)) {
                error = "--size wants WxH, not " + v;
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--dpi") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            float dpi = std::strtof(v.c_str(), &end);
            if (end == v.c_str() || *end || !(dpi > 0)) {
                error = "--dpi wants a positive number, not " + v;
                return std::nullopt;
            }
            o.dpi = dpi;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--site") {
            if (!value(o.site)) return std::nullopt;
        } else if (a == "--os") {
            if (!value(v)) return std::nullopt;
            if (v != "desktop" && v != "android" && v != "ios") {
                error = "--os wants desktop, android or ios, not " + v;
                return std::nullopt;
            }
            o.os = v;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--shots") {
            if (!value(o.shotsDir)) return std::nullopt;
        } else if (a == "--param") {
            if (!value(v)) return std::nullopt;
            auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--param wants NAME=VALUE, not " + v;
                return std::nullopt;
            }
            o.params.push_back(v);
        } else {
            error = "unknown option " + a;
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
