/*
 * Colours the standing horse art, crops it to the region the horse fills and rasterizes that at
 * the requested size. The picture is made in drawBitmap, and draw turns it into an image control,
 * with a placeholder texture when the bitmap comes back empty.
 */
#include "horses/HorseStandingImage.h"

#include "horses/HorseArt.h"
#include "platform/scene/Image.h"
#include "platform/render/Texture.h"

namespace sendrix {

namespace {
// The horse fills this region of the art; the rest is air around it.
constexpr double RegionX = 61, RegionY = 37, RegionWidth = 383, RegionHeight = 273;
// How much of the region the requested size covers: a unit of air stays on each side.
constexpr double FitWidth = 381, FitHeight = 271;
}  // namespace

std::shared_ptr<platform::Image> HorseStandingImage::draw(int nSize, double nHairColor, double nBodyColor,
                                                          double nSaddleColor, double nNumberColor, bool bSizeToWidth) {
    platform::Bitmap picture = drawBitmap(nSize, nHairColor, nBodyColor, nSaddleColor, nNumberColor, bSizeToWidth);
    if (picture.empty()) return std::make_shared<platform::Image>(HorseArt::missingTexture());
    return std::make_shared<platform::Image>(platform::Texture::fromBitmap(std::move(picture), 1, false));
}

platform::Bitmap HorseStandingImage::drawBitmap(int nSize, double nHairColor, double nBodyColor, double nSaddleColor,
                                                double nNumberColor, bool bSizeToWidth) {
    auto art = HorseArt::symbol("RaceHorseVector");
    if (!art || nSize <= 0) return {};
    art->part("mcHair").tint(HorseArt::tint(nHairColor));
    art->part("mcBody").tint(HorseArt::tint(nBodyColor));
    auto saddle = art->part("mcSaddle");
    saddle.part("mcBackground").tint(HorseArt::tint(nSaddleColor));
    auto number = saddle.part("mcNumber");
    number.part("txtHorseNum").setTextColor(HorseArt::tint(nNumberColor));
    // The glow depends on both the number's and the cloth's colour, so it has to be worked out
    // anew when either changes.
    number.setGlow(HorseArt::numberGlow(nNumberColor, nSaddleColor));

    // Fitting by width, an nSize of 762 gives a scale of 762 / 381 = 2. The bitmap covers the full
    // region, 766 by 546, so it comes out slightly larger than the size asked for.
    double scale = nSize / (bSizeToWidth ? FitWidth : FitHeight);
    art->setScale(scale);
    // The negative offsets move the region's top left corner to the bitmap's origin. They are
    // given in the art's units, while the width and height are already scaled.
    return art->rasterize(HorseArt::pixels(RegionWidth * scale), HorseArt::pixels(RegionHeight * scale), -RegionX,
                          -RegionY);
}

}  // namespace sendrix
