#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/kit/Control.h"
#include "platform/scene/NineSliceImage.h"
#include "platform/text/TextFormat.h"

namespace sendrix {

// Small helpers every style function shares: the theme's factors, the fonts by role, skins by atlas name.
class Styling {
public:
    static constexpr const char* Black = "Avenir_Black";
    static constexpr const char* Book = "Avenir_Book";
    static constexpr const char* Oblique = "Avenir_Book_Oblique";
    static constexpr const char* Carton = "Carton";

    // A number of text points (t) or of texture points (T) in stage pixels.
    static float t(double v);
    static float T(double v);
    static platform::TextFormat format(const char* font, double size, platform::Color color,
                                       platform::TextAlign align = platform::TextAlign::Left);
    // The nine-slice skin of an atlas texture with its grid from the theme.
    static std::shared_ptr<platform::NineSliceImage> skin(const std::string& name);

    // The kit styles a control before the parts it made inside it, so a part's own class default would
    // undo what the control's style set on it. What a style wants on such a part waits until the part
    // has been styled (at once when it already has).
    static void afterStyled(platform::Control& part, std::function<void()> fn);
};

}  // namespace sendrix
