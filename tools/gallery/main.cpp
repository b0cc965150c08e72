// sendrix-gallery DIR: writes pictures of every control style into DIR, for looking at after a change to the
// control kit or the theme. Nothing is checked: the tests check; this only shows.
#include <filesystem>
#include <iostream>
#include <string>

#include "KitGallery.h"
#include "ThemeGallery.h"
#include "platform/store/Files.h"

int main(int argc, char** argv) {
    const char* usage =
        "usage: sendrix-gallery [--assets DIR] OUTPUT_DIR\n"
        "  writes kit-demo.png and the theme's pictures at a desktop and a phone size into OUTPUT_DIR\n";
    std::string folder, assets = SENDRIX_GALLERY_ASSET_DIR;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (folder.empty() && !arg.empty() && arg[0] != '-') {
            folder = arg;
        } else {
            std::cerr << usage;
            return 2;
        }
    }
    if (folder.empty()) {
        std::cerr << usage;
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::cerr << "sendrix-gallery: cannot make " << folder << ": " << ec.message() << "\n";
        return 1;
    }
    platform::Files::setAppFolder(assets);
    int failures = 0;
    try {
        failures += gallery::KitGallery::shoot(folder);
        failures += gallery::ThemeGallery::shoot(folder);
    } catch (const std::exception& e) {
        std::cerr << "sendrix-gallery: " << e.what() << "\n";
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
