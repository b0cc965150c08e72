/*
 * Builds a progress bar ranged 0 to 100, with its height and padding scaled by the theme's
 * iconScale, for the rows that show wear; they set its value and visibility themselves.
 */
#include "rows/ConditionBar.h"

#include "platform/scene/Image.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

std::shared_ptr<platform::ProgressBar> makeConditionBar() {
    float s = float(SendrixTheme::iconScale);
    auto bar = std::make_shared<platform::ProgressBar>();
    bar->setMinimum(0);
    bar->setMaximum(100);
    bar->setHeight(20 * s);
    bar->setPadding(3 * s);
    if (SendrixTheme::instance)
        bar->setBackgroundSkin(SendrixTheme::instance->scale9Image(SendrixTheme::statusBarBackground,
                                                                   SendrixTheme::statusBarBackgroundRect));
    // The fill is the bar texture's top-left corner, stretched: it grows from nothing as the value rises.
    std::shared_ptr<platform::Texture> fillTexture;
    if (auto whole = SendrixTheme::texture("horizontal-bar")) {
        // The corner is 50 by 10 divided by the texture's scale: at scale 2 it is 25 by 5. A scale
        // of zero or less counts as 1, so the division stays defined.
        float k = whole->scale() > 0 ? whole->scale() : 1;
        fillTexture = platform::Texture::sub(whole, {0, 0, 50 / k, 10 / k});
    }
    auto fill = std::make_shared<platform::Image>(fillTexture);
    fill->setSize(0, fill->height());
    bar->setFillSkin(fill);
    return bar;
}

}  // namespace sendrix
