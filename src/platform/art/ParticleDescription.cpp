/*
 * Reads a particle description from text, one key and one value a line. parse splits the lines and
 * hands each pair to set(), which finds the field through the tables of member pointers or handles
 * the key itself. Fields that no line names keep their defaults, and when a key is repeated the
 * last line wins. The first bad line drops the whole description and reports its number, counted
 * from 1.
 */
#include "platform/art/ParticleDescription.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace platform {

namespace {

using D = ParticleDescription;

// Maps the key in the text to the field it sets. A further double field becomes readable by adding
// a row here.
const std::pair<const char*, double D::*> Numbers[] = {{"emitterX", &D::emitterX},
                                                       {"emitterY", &D::emitterY},
                                                       {"spreadX", &D::spreadX},
                                                       {"spreadY", &D::spreadY},
                                                       {"rate", &D::rate},
                                                       {"life", &D::life},
                                                       {"lifeVariance", &D::lifeVariance},
                                                       {"speed", &D::speed},
                                                       {"speedVariance", &D::speedVariance},
                                                       {"angle", &D::angle},
                                                       {"angleVariance", &D::angleVariance},
                                                       {"gravityX", &D::gravityX},
                                                       {"gravityY", &D::gravityY},
                                                       {"startSize", &D::startSize},
                                                       {"startSizeVariance", &D::startSizeVariance},
                                                       {"endSize", &D::endSize},
                                                       {"endSizeVariance", &D::endSizeVariance},
                                                       {"startAlpha", &D::startAlpha},
                                                       {"endAlpha", &D::endAlpha}};
const std::pair<const char*, std::uint32_t D::*> Colors[] = {{"startColor", &D::startColor},
                                                             {"endColor", &D::endColor}};

// Works for both tables, with Field deduced from the table's member type. The null pointer for an
// unknown key lets set() go on to its next branch.
template <typename Field, std::size_t N>
Field D::*field(const std::pair<const char*, Field D::*> (&table)[N], const std::string& key) {
    for (const auto& [name, member] : table)
        if (key == name) return member;
    return nullptr;
}

// Sets one key from its value; the reason when the key is unknown or the value does not fit it.
std::optional<std::string> set(D& d, const std::string& key, const std::string& value) {
    char* end = nullptr;
    if (key == "texture") {
        d.texture = value;
    } else if (key == "maxParticles") {
        long v = std::strtol(value.c_str(), &end, 10);
        // Text after the number makes *end non-zero. A number too large for long comes back as the
        // largest long and fails the upper limit.
        if (*end || v < 0 || v > 10000) return "maxParticles must be a count up to 10000";
        d.maxParticles = int(v);
    } else if (auto number = field(Numbers, key)) {
        double v = std::strtod(value.c_str(), &end);
        // strtod also accepts "inf" and "nan" and overflows to infinity; none of these may reach
        // the particle arithmetic.
        if (*end || end == value.c_str() || !std::isfinite(v)) return "\"" + value + "\" is no number";
        d.*number = v;
    } else if (auto color = field(Colors, key)) {
        // The '#' is optional. value[0] can be read because parse never passes an empty value.
        std::string hex = value[0] == '#' ? value.substr(1) : value;
        unsigned long v = std::strtoul(hex.c_str(), &end, 16);
        // Six digits at most keep the value within 0xRRGGBB. Shorter values are plain hexadecimal
        // numbers, so "FF" is 0x0000FF, a pure blue.
        if (*end || hex.empty() || hex.size() > 6) return "\"" + value + "\" is no colour";
        d.*color = std::uint32_t(v);
    } else {
        return "unknown key \"" + key + "\"";
    }
    return std::nullopt;
}

}  // namespace

std::optional<ParticleDescription> ParticleDescription::parse(std::string_view text, std::string* error) {
    ParticleDescription d;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) -> std::optional<ParticleDescription> {
        if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        // Only a '#' in the very first column makes a comment, which leaves it free to start a
        // colour value.
        if (!line.empty() && line[0] == '#') continue;
        std::istringstream fields(line);
        std::string key, value, extra;
        // Blank lines have no key and are skipped, but they still count in lineNumber.
        if (!(fields >> key)) continue;
        // Reading a third word must fail, so a value cannot contain spaces and a line cannot end
        // in a remark.
        if (!(fields >> value) || (fields >> extra)) return fail("expected \"" + key + " value\"");
        if (auto why = set(d, key, value)) return fail(*why);
    }
    // A life of zero or less would make emissionRate divide by zero or turn negative.
    d.life = std::max(0.001, d.life);
    return d;
}

// With no rate, 100 particles and a life of 2 seconds give 50 a second, which is about enough to
// keep the full number alive. The result is meaningful only for a life above zero, as parse
// ensures.
double ParticleDescription::emissionRate() const { return rate > 0 ? rate : maxParticles / life; }

}  // namespace platform
