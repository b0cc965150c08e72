#pragma once

#include <memory>

#include "platform/base/Bitmap.h"

namespace platform {
class Image;
class Texture;
}  // namespace platform

namespace sendrix {

// A horse's head and neck from the "HorsePortrait" art, in its hair and body colours: the mare's head for
// gender 1, the male head for any other, eyes open. Nothing is cached: every call draws anew.
class HorsePortraitImage {
public:
    // The portrait nSize pixels wide (bSizeToWidth) or high, with the normal or the alternative background or
    // none, the neck cut off by the rounded frame (bMask), and a red glow for a boosted horse. The texture
    // keeps its pixels, so it comes back after the graphics context is lost.
    static std::shared_ptr<platform::Texture> drawTexture(int nSize, int nGender, double nHairColor, double nBodyColor,
                                                          bool bBackground = true, bool bMask = true,
                                                          bool bSizeToWidth = true, bool bAltBackground = false,
                                                          int nBoosters = 0);
    // The same portrait as pixels.
    static platform::Bitmap drawBitmap(int nSize, int nGender, double nHairColor, double nBodyColor,
                                       bool bBackground = true, bool bMask = true, bool bSizeToWidth = true,
                                       bool bAltBackground = false, int nBoosters = 0);
    // The same portrait as an image control.
    static std::shared_ptr<platform::Image> draw(int nSize, int nGender, double nHairColor, double nBodyColor,
                                                 bool bBackground = true, bool bMask = true, bool bSizeToWidth = true,
                                                 bool bAltBackground = false, int nBoosters = 0);
};

}  // namespace sendrix
