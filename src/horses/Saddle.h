#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/Bitmap.h"

namespace platform {
class Texture;
}

namespace sendrix {

// What a saddle picture is drawn from: the saddle's catalogue id and its cloth, number and pattern colours
// (24-bit RGB; unset colours draw black).
struct SaddleStyle {
    double nItemID = 0;
    double nSpecial1 = 0;  // cloth
    double nSpecial2 = 0;  // number
    double nSpecial3 = 0;  // pattern
};

// Saddle pictures from the "SaddleDesigner" art, and the rule that turns a saddle id or a horse's saddle type
// into one of its nine pattern layers. Nothing is cached: every call draws anew.
class Saddle {
public:
    // A texture of the saddle `nWidth` pixels wide (plus a small margin for the number's glow). The style is
    // anything with nItemID, nSpecial1, nSpecial2 and nSpecial3, such as an Item.
    template <class Style>
    static std::shared_ptr<platform::Texture> create(int nWidth, const Style& style) {
        return create(nWidth,
                      SaddleStyle{double(style.nItemID), double(style.nSpecial1), double(style.nSpecial2),
                                  double(style.nSpecial3)});
    }
    static std::shared_ptr<platform::Texture> create(int nWidth, const SaddleStyle& style);
    // The same picture as pixels.
    static platform::Bitmap createBitmap(int nWidth, const SaddleStyle& style);

    // The pattern layer (1 to 9) of a saddle id such as 405, of that id with one more digit behind it
    // (4053), or of a plain type (5); 0 for no pattern.
    static int saddleType(double value);
};

}  // namespace sendrix
