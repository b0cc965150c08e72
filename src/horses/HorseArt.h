#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/base/Bitmap.h"
#include "platform/scene/Glow.h"
#include "platform/art/VectorArt.h"

namespace platform {
class Texture;
}

namespace sendrix {

// What the horse and saddle pictures share: the art by name, colours as the records carry them, the glows of
// the pictures and the rounding of picture sizes.
class HorseArt {
public:
    // A fresh copy of a symbol of the packaged art; nothing when the art lacks it.
    static std::optional<platform::VectorArt> symbol(std::string_view name);
    // A record's colour as a tint: only the low 24 bits count, and an unset colour is black.
    static std::uint32_t tint(double colour);
    // A size in units times a scale, rounded up to whole pixels (a hair above a whole number does not count).
    static int pixels(double size);

    // The portrait's steps every portrait shares: the mare's head for gender 1, the male head otherwise, eyes
    // open, tinted; the head cut to the rounded frame (bMask) or drawn whole. Gives the head shown.
    static platform::VectorArt::Part dressPortrait(platform::VectorArt& portrait, int nGender, double nHairColor,
                                                   double nBodyColor, bool bMask);

    // The red halo of a boosted horse.
    static platform::Glow boosterGlow();
    // The halo that keeps a saddle number readable: light grey when neither the number nor the cloth is bright,
    // black otherwise.
    static platform::Glow numberGlow(double nNumberColour, double nClothColour);

    // The stand-in when the art is missing: one transparent pixel, so screens go on without the picture.
    static std::shared_ptr<platform::Texture> missingTexture();
};

}  // namespace sendrix
