#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// How a particle effect looks and moves; the art of an effect, kept as a text file of "key value" lines.
// Angles are in degrees, 0 pointing right and 90 down; every "...Variance" is the most a particle's
// value may differ either way from the base value.
struct ParticleDescription {
    std::string texture;  // atlas name of each particle's picture
    double emitterX = 0, emitterY = 0;  // from the system's origin
    double spreadX = 0, spreadY = 0;  // particles start this far either way from the emitter
    int maxParticles = 100;
    double rate = 0;  // particles a second; 0: maxParticles spread over one life
    double life = 1, lifeVariance = 0;  // seconds
    double speed = 100, speedVariance = 0;
    double angle = 270, angleVariance = 0;
    double gravityX = 0, gravityY = 0;  // units a second, a second
    double startSize = 32, startSizeVariance = 0;
    double endSize = 32, endSizeVariance = 0;
    std::uint32_t startColor = 0xFFFFFF, endColor = 0xFFFFFF;  // 0xRRGGBB
    double startAlpha = 1, endAlpha = 1;

    // The description in a file's text; nothing (and the reason) when a line cannot be read.
    static std::optional<ParticleDescription> parse(std::string_view text, std::string* error = nullptr);
    double emissionRate() const;
};

}  // namespace platform
