/*
 * Gives style functions scaled sizes, text formats and skins, and holds back the styling of a part
 * until it is initialized. The scale factors are read at each call, so the theme must have set
 * them first.
 */
#include "theme/Styling.h"

#include "theme/SendrixTheme.h"

namespace sendrix {

float Styling::t(double v) { return static_cast<float>(v * SendrixTheme::nTextScale); }
float Styling::T(double v) { return static_cast<float>(v * SendrixTheme::nTextureScale); }

// The size is used as given; scaled text needs its factor applied by the caller.
platform::TextFormat Styling::format(const char* font, double size, platform::Color color, platform::TextAlign align) {
    platform::TextFormat f;
    f.font = font;
    f.size = static_cast<float>(size);
    f.color = color;
    f.align = align;
    return f;
}

std::shared_ptr<platform::NineSliceImage> Styling::skin(const std::string& name) {
    using T = SendrixTheme;
    platform::Rect rect = T::gridOf(name);
    if (!T::instance) return std::make_shared<platform::NineSliceImage>(nullptr, rect);
    return T::instance->scale9Image(name, rect);
}

void Styling::afterStyled(platform::Control& part, std::function<void()> fn) {
    if (part.isInitialized()) {
        fn();
        return;
    }
    part.onInitialize.connect(std::move(fn), part.life());
}

}  // namespace sendrix
