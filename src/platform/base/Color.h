#pragma once

#include <cstdint>

namespace platform {

// Colours are 24-bit 0xRRGGBB; alpha travels separately as 0..1.
using Color = std::uint32_t;

constexpr Color White = 0xFFFFFF;

}  // namespace platform
