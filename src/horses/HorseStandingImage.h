#pragma once

#include <memory>

#include "platform/base/Bitmap.h"

namespace platform {
class Image;
}

namespace sendrix {

// The whole horse standing, facing right, with its saddle cloth and number, from the "RaceHorseVector" art.
// Nothing is cached: the namer draws a new one on every colour change.
class HorseStandingImage {
public:
    // nSize pixels wide (bSizeToWidth) or high; the number keeps its digit and takes nNumberColor, with a glow
    // that keeps it readable on the cloth.
    static std::shared_ptr<platform::Image> draw(int nSize, double nHairColor, double nBodyColor, double nSaddleColor,
                                                 double nNumberColor, bool bSizeToWidth = true);
    // The same picture as pixels.
    static platform::Bitmap drawBitmap(int nSize, double nHairColor, double nBodyColor, double nSaddleColor,
                                       double nNumberColor, bool bSizeToWidth = true);
};

}  // namespace sendrix
