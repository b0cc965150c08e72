#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// What the program was started with. Parsed once by main; later parts (device info, the store, the
// gateway) read current().
struct LaunchOptions {
    bool headless = false;
    std::optional<int> width, height;  // --size WxH: a window (or headless surface) of that size
    std::optional<float> dpi;  // --dpi N
    std::string dataDir;  // --data-dir DIR
    std::string site;  // --site URL
    std::string os = "desktop";  // --os desktop|android|ios
    std::string script;  // --script FILE
    std::string shotsDir = ".";  // --shots DIR
    std::vector<std::string> params;  // --param NAME=VALUE, as a web page would pass them

    // Parses argv; on a bad or unknown option returns nullopt and sets error.
    static std::optional<LaunchOptions> parse(const std::vector<std::string>& args, std::string& error);

    static LaunchOptions& current();
};

}  // namespace platform
