/*
 * Poses and colours the portrait art, scales it and rasterizes it into a still picture. The work
 * happens in drawBitmap; drawTexture uploads its result and draw wraps that texture in an image
 * control, so a change to the look belongs in drawBitmap alone.
 */
#include "horses/HorsePortraitImage.h"

#include "horses/HorseArt.h"
#include "platform/scene/Image.h"
#include "platform/render/Texture.h"

namespace sendrix {

std::shared_ptr<platform::Texture> HorsePortraitImage::drawTexture(int nSize, int nGender, double nHairColor,
                                                                   double nBodyColor, bool bBackground, bool bMask,
                                                                   bool bSizeToWidth, bool bAltBackground,
                                                                   int nBoosters) {
    platform::Bitmap picture =
        drawBitmap(nSize, nGender, nHairColor, nBodyColor, bBackground, bMask, bSizeToWidth, bAltBackground, nBoosters);
    // Missing art and a size of zero or less both arrive here as an empty bitmap, so draw still
    // gets a texture to show.
    if (picture.empty()) return HorseArt::missingTexture();
    return platform::Texture::fromBitmap(std::move(picture), 1, true);
}

platform::Bitmap HorsePortraitImage::drawBitmap(int nSize, int nGender, double nHairColor, double nBodyColor,
                                                bool bBackground, bool bMask, bool bSizeToWidth, bool bAltBackground,
                                                int nBoosters) {
    auto art = HorseArt::symbol("HorsePortrait");
    if (!art || nSize <= 0) return {};
    auto head = HorseArt::dressPortrait(*art, nGender, nHairColor, nBodyColor, bMask);
    // The glow goes on the dressed part, not on the whole art, so it is not applied to the
    // background.
    if (nBoosters > 0) head.setGlow(HorseArt::boosterGlow());

    // The alternative background needs both flags: bAltBackground without bBackground shows none.
    art->part("mcBackground").setVisible(bBackground && !bAltBackground);
    art->part("mcBackgroundAlt").setVisible(bBackground && bAltBackground);

    // One side is fitted and the other follows the art's proportions. Were the art 200 by 250, an
    // nSize of 100 would give 100 by 125 by width, or 80 by 100 by height.
    double scale = nSize / (bSizeToWidth ? art->naturalWidth() : art->naturalHeight());
    art->setScale(scale);
    return art->rasterize();
}

std::shared_ptr<platform::Image> HorsePortraitImage::draw(int nSize, int nGender, double nHairColor, double nBodyColor,
                                                          bool bBackground, bool bMask, bool bSizeToWidth,
                                                          bool bAltBackground, int nBoosters) {
    return std::make_shared<platform::Image>(drawTexture(nSize, nGender, nHairColor, nBodyColor, bBackground, bMask,
                                                         bSizeToWidth, bAltBackground, nBoosters));
}

}  // namespace sendrix
