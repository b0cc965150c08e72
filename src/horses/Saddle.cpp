#include "horses/Saddle.h"

#include <string>

#include "horses/HorseArt.h"
#include "platform/render/Texture.h"
#include "shell/Utils.h"

namespace sendrix {

std::shared_ptr<platform::Texture> Saddle::create(int nWidth, const SaddleStyle& style) {
    platform::Bitmap picture = createBitmap(nWidth, style);
    if (picture.empty()) return HorseArt::missingTexture();
    return platform::Texture::fromBitmap(std::move(picture), 1, false);
}

platform::Bitmap Saddle::createBitmap(int nWidth, const SaddleStyle& style) {
    auto art = HorseArt::symbol("SaddleDesigner");
    if (!art || nWidth <= 0) return {};
    // The picture is a little larger than the art, so the number's glow is never cut at the edges.
    double width = art->naturalWidth() + 5, height = art->naturalHeight() + 5;

    for (int layer = 1; layer <= 9; ++layer) art->part("saddle" + std::to_string(layer)).setVisible(false);
    art->part("saddle").tint(HorseArt::tint(style.nSpecial1));
    auto number = art->part("num1");
    number.part("num1").tint(HorseArt::tint(style.nSpecial2));
    int type = saddleType(style.nItemID);
    if (type >= 1 && type <= 9) {
        auto pattern = art->part("saddle" + std::to_string(type));
        pattern.tint(HorseArt::tint(style.nSpecial3));
        pattern.setVisible(true);
    }
    number.setGlow(HorseArt::numberGlow(style.nSpecial2, style.nSpecial1));

    double scale = nWidth / art->naturalWidth();
    art->setScale(scale);
    return art->rasterize(HorseArt::pixels(width * scale), HorseArt::pixels(height * scale));
}

int Saddle::saddleType(double value) {
    int32_t type = Utils::toInt32(value);
    // Saddle ids are 401 to 411; a designed saddle carries one more digit behind its id.
    if (type > 1000) type /= 10;
    if (type > 100) type -= 400;
    return type >= 1 && type <= 9 ? type : 0;
}

}  // namespace sendrix
