#pragma once

#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own type name

namespace platform {

// The fonts texts can name: the four the game embeds ("Carton", "Avenir_Black", "Avenir_Book",
// "Avenir_Book_Oblique") and the device font ("_device", also used for any name we do not know).
// Files come from the built assets' fonts folder. Letters a face lacks come from the fallback faces, in
// order: "Fallback_CJK" (Chinese, Japanese and Korean) and "Fallback_Symbols" (symbols and emoji, in one
// colour).
class Fonts {
public:
    static constexpr const char* DeviceFont = "_device";

    static void setAssetDir(std::string dir);
    // The file for a font name.
    static std::string fileFor(const std::string& name);
    static const std::vector<std::string>& fallbacks();
    // The face at a pixel size and style (TTF_STYLE_* bits), opened once and kept; null when no file
    // could be opened (the error is reported once).
    static TTF_Font* open(const std::string& name, int pixelSize, int style = 0);
};

}  // namespace platform
