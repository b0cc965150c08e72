#pragma once

#include <cstdint>

namespace platform {

// A soft coloured halo outside a shape; the shape itself is still drawn over it.
// blurX and blurY are the width in output pixels over which the edge fades (so a glow looks the same at
// every rasterising scale), quality the number of blur passes (1 low, 2 medium, 3 high: each pass
// spreads the halo further and rounder), and strength multiplies the halo's opacity before it is capped.
struct Glow {
    std::uint32_t color = 0xFFFFFF;  // 0xRRGGBB
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
};

}  // namespace platform
