#include "platform/art/ParticleDescription.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace platform {

std::optional<ParticleDescription> ParticleDescription::parse(std::string_view text, std::string* error) {
    ParticleDescription d;
    const std::map<std::string, double*> numbers = {{"emitterX", &d.emitterX},
                                                    {"emitterY", &d.emitterY},
                                                    {"spreadX", &d.spreadX},
                                                    {"spreadY", &d.spreadY},
                                                    {"rate", &d.rate},
                                                    {"life", &d.life},
                                                    {"lifeVariance", &d.lifeVariance},
                                                    {"speed", &d.speed},
                                                    {"speedVariance", &d.speedVariance},
                                                    {"angle", &d.angle},
                                                    {"angleVariance", &d.angleVariance},
                                                    {"gravityX", &d.gravityX},
                                                    {"gravityY", &d.gravityY},
                                                    {"startSize", &d.startSize},
                                                    {"startSizeVariance", &d.startSizeVariance},
                                                    {"endSize", &d.endSize},
                                                    {"endSizeVariance", &d.endSizeVariance},
                                                    {"startAlpha", &d.startAlpha},
                                                    {"endAlpha", &d.endAlpha}};
    const std::map<std::string, std::uint32_t*> colors = {{"startColor", &d.startColor}, {"endColor", &d.endColor}};
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) -> std::optional<ParticleDescription> {
        if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line[0] == '#') continue;
        std::istringstream fields(line);
        std::string key, value, extra;
        if (!(fields >> key)) continue;
        if (!(fields >> value) || (fields >> extra)) return fail("expected \"" + key + " value\"");
        char* end = nullptr;
        if (key == "texture") {
            d.texture = value;
        } else if (key == "maxParticles") {
            long v = std::strtol(value.c_str(), &end, 10);
            if (*end || v < 0 || v > 10000) return fail("maxParticles must be a count up to 10000");
            d.maxParticles = int(v);
        } else if (auto n = numbers.find(key); n != numbers.end()) {
            double v = std::strtod(value.c_str(), &end);
            if (*end || end == value.c_str() || !std::isfinite(v)) return fail("\"" + value + "\" is no number");
            *n->second = v;
        } else if (auto c = colors.find(key); c != colors.end()) {
            std::string hex = value[0] == '#' ? value.substr(1) : value;
            unsigned long v = std::strtoul(hex.c_str(), &end, 16);
            if (*end || hex.empty() || hex.size() > 6) return fail("\"" + value + "\" is no colour");
            *c->second = std::uint32_t(v);
        } else {
            return fail("unknown key \"" + key + "\"");
        }
    }
    d.life = std::max(0.001, d.life);
    return d;
}

double ParticleDescription::emissionRate() const { return rate > 0 ? rate : maxParticles / life; }

}  // namespace platform
