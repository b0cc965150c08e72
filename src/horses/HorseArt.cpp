/*
 * Supplies the pieces that horse and saddle pictures are composed from. A caller fetches a
 * portrait through symbol and hands it to dressPortrait, which changes that copy in place and
 * returns the chosen head for further work.
 */
#include "horses/HorseArt.h"

#include <cmath>

#include "platform/render/Texture.h"
#include "shell/Assets.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

std::optional<platform::VectorArt> HorseArt::symbol(std::string_view name) { return Assets::library().create(name); }

std::uint32_t HorseArt::tint(double colour) { return Utils::toUint32(colour) & 0xFFFFFF; }

int HorseArt::pixels(double size) {
    // Written as a negated test so that NaN also gives 0 rather than reaching the conversion to
    // int.
    if (!(size > 0)) return 0;
    // 96.00000001 stays 96, while 96.2 becomes 97.
    return int(std::ceil(size - 1e-7));
}

platform::VectorArt::Part HorseArt::dressPortrait(platform::VectorArt& portrait, int nGender, double nHairColor,
                                                  double nBodyColor, bool bMask) {
    bool mare = nGender == 1;
    auto head = portrait.part(mare ? "mcHorse1" : "mcHorse0");
    portrait.part(mare ? "mcHorse0" : "mcHorse1").setVisible(false);
    head.setVisible(true);
    head.part("mcEyes").gotoAndStop(1);
    head.part("mcHair").tint(tint(nHairColor));
    head.part("mcBody").tint(tint(nBodyColor));
    auto mask = portrait.part("portraitMask");
    // A mask shape that cuts nothing is hidden, so it is not drawn as part of the picture.
    if (bMask)
        head.setMask(mask);
    else
        mask.setVisible(false);
    return head;
}

platform::Glow HorseArt::boosterGlow() {
    double blur = 10 * SendrixTheme::assetScale;
    return platform::Glow{0xFF0000, 1, blur, blur, 1, 1};
}

platform::Glow HorseArt::numberGlow(double nNumberColour, double nClothColour) {
    bool bright = Utils::isBright(nNumberColour) || Utils::isBright(nClothColour);
    return platform::Glow{bright ? 0x000000u : 0xCCCCCCu, 1, 2, 2, 5, 2};
}

std::shared_ptr<platform::Texture> HorseArt::missingTexture() {
    return platform::Texture::fromBitmap(platform::Bitmap(1, 1), 1, false);
}

}  // namespace sendrix
