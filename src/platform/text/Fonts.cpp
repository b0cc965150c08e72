/*
 * Turns a font name into a file path and then into an open SDL_ttf face. The asset folder is read
 * on each lookup, so it should be set before the first face is opened. Opened faces stay in a
 * cache that lives as long as the process, so callers share the pointers and must not close them.
 */
#include "platform/text/Fonts.h"

#include <filesystem>
#include <map>
#include <set>
#include <SDL_ttf.h>

#include "platform/base/Errors.h"

namespace platform {

namespace {

std::string& assetDir() {
    static std::string dir;
    return dir;
}

// Our packaged faces by name; until the build copies them into the assets, Debian's font packages give
// faces of the same kind (the second path).
struct Face {
    const char* file;
    const char* fallback;
};
const std::map<std::string, Face>& faces() {
    static const std::map<std::string, Face> f = {
        {"Carton", {"fonts/Carton.otf", "/usr/share/fonts/opentype/roboto/slab/RobotoSlab-Bold.otf"}},
        {"Avenir_Black", {"fonts/Avenir_Black.ttf", "/usr/share/fonts/truetype/lato/Lato-Black.ttf"}},
        {"Avenir_Book", {"fonts/Avenir_Book.ttf", "/usr/share/fonts/truetype/lato/Lato-Regular.ttf"}},
        {"Avenir_Book_Oblique", {"fonts/Avenir_Book_Oblique.ttf", "/usr/share/fonts/truetype/lato/Lato-Italic.ttf"}},
        {Fonts::DeviceFont, {"fonts/DeviceFont.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}},
        {"Fallback_CJK", {"fonts/Fallback_CJK.ttf", "/usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf"}},
        {"Fallback_Symbols",
         {"fonts/Fallback_Symbols.ttf", "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"}},
    };
    return f;
}

}  // namespace

void Fonts::setAssetDir(std::string dir) { assetDir() = std::move(dir); }

const std::vector<std::string>& Fonts::fallbacks() {
    static const std::vector<std::string> names = {"Fallback_CJK", "Fallback_Symbols"};
    return names;
}

std::string Fonts::fileFor(const std::string& name) {
    auto it = faces().find(name);
    // The device font's entry must stay in the table, since this second lookup is dereferenced
    // unchecked.
    if (it == faces().end()) it = faces().find(DeviceFont);
    // With an error code, exists() answers false on a failed check instead of throwing.
    std::error_code ec;
    if (!assetDir().empty()) {
        auto packaged = std::filesystem::path(assetDir()) / it->second.file;
        if (std::filesystem::exists(packaged, ec)) return packaged.string();
    }
    return it->second.fallback;
}

TTF_Font* Fonts::open(const std::string& name, int pixelSize, int style) {
    static std::map<std::tuple<std::string, int, int>, TTF_Font*> open;
    static std::set<std::string> reported;
    if (pixelSize < 1) pixelSize = 1;
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    std::string file = fileFor(name);
    // Keyed by file, not name, so an unknown name shares the device font's faces.
    auto key = std::make_tuple(file, pixelSize, style);
    if (auto it = open.find(key); it != open.end()) return it->second;
    // At 72 dots per inch a point is a pixel: the face is rasterised at the real pixel size.
    TTF_Font* font = TTF_OpenFontDPI(file.c_str(), pixelSize, 72, 72);
    if (!font) {
        // Sizes 12 and 20 of one missing file both fail here, but only the first is reported.
        if (reported.insert(file).second) reportError("cannot open font " + file + ": " + TTF_GetError());
    } else {
        // The style is part of the key, so setting it leaves other cached faces unchanged.
        TTF_SetFontStyle(font, style);
    }
    // A null is stored too, so a failed file is not tried again at that size and style.
    open[key] = font;
    return font;
}

}  // namespace platform
