/*
 * Builds, inverts, reads and writes 2D affine maps in the notation of SVG. parseSvg walks a
 * transform list, cutting out each name and its bracketed arguments, has arguments() and
 * transform() turn them into one map, and multiplies the maps from left to right.
 */
#include "platform/art/Affine.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <vector>

namespace platform {

// A map that flattens the plane has no inverse; it gives the all-zero map, which sends every point
// to (0, 0). Otherwise the 2x2 part is inverted and the offset is sent back through it: for a
// scale of 2 with e = 10, ia is 0.5 and the new e is -5, so 3 maps to 16 and back to 3.
Affine Affine::inverse() const {
    double det = a * d - b * c;
    if (std::abs(det) < 1e-12) return {0, 0, 0, 0, 0, 0};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
}

// scaling(2, 8) gives 4. The absolute value keeps mirrored maps, whose determinant is negative,
// from giving NaN.
double Affine::lengthScale() const { return std::sqrt(std::abs(a * d - b * c)); }

namespace {

// The numbers of a transform's argument list, separated by spaces or commas, up to the first that is none.
std::vector<double> arguments(const std::string& args) {
    std::vector<double> v;
    const char* p = args.c_str();
    while (*p) {
        while (*p && (std::isspace(static_cast<unsigned char>(*p)) || *p == ',')) ++p;
        if (!*p) break;
        char* end = nullptr;
        // A sign also ends a number, so "10-5" yields 10 and -5 without a separator.
        double value = std::strtod(p, &end);
        if (end == p) break;
        v.push_back(value);
        p = end;
    }
    return v;
}

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

// One transform by its name; nothing for an unknown name or arguments that do not fit it.
std::optional<Affine> transform(std::string_view name, const std::vector<double>& v) {
    if (name == "matrix")
        return v.size() == 6 ? std::optional<Affine>({v[0], v[1], v[2], v[3], v[4], v[5]}) : std::nullopt;
    // From here on v[0] exists; the later arguments are optional and have defaults.
    if (v.empty()) return std::nullopt;
    if (name == "translate") return Affine::translation(v[0], v.size() > 1 ? v[1] : 0);
    if (name == "scale") return Affine::scaling(v[0], v.size() > 1 ? v[1] : v[0]);
    if (name == "rotate") {
        double r = radians(v[0]);
        Affine turn{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
        // The rightmost factor acts first: move the centre to the origin, turn, move back. With
        // rotate(90 10 0), the point (11, 0) goes to (1, 0), then (0, 1), then (10, 1).
        return v.size() >= 3 ? Affine::translation(v[1], v[2]) * turn * Affine::translation(-v[1], -v[2]) : turn;
    }
    if (name == "skewX") return Affine{1, 0, std::tan(radians(v[0])), 1, 0, 0};
    if (name == "skewY") return Affine{1, std::tan(radians(v[0])), 0, 1, 0, 0};
    return std::nullopt;
}

}  // namespace

Affine Affine::parseSvg(std::string_view text) {
    Affine result;
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == ',')) ++i;
    };
    while (true) {
        skipSpace();
        std::size_t nameStart = i;
        while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
        std::string_view name = text.substr(nameStart, i - nameStart);
        skipSpace();
        // The end of the text also arrives here, with an empty name. Leaving the loop keeps the
        // product so far.
        if (name.empty() || i >= text.size() || text[i] != '(') break;
        std::size_t close = text.find(')', i);
        if (close == std::string_view::npos) break;
        auto m = transform(name, arguments(std::string(text.substr(i + 1, close - i - 1))));
        if (!m) break;
        // The last transform written acts first on a point: "translate(10) scale(2)" takes x = 3
        // to 6 and then to 16.
        result = result * *m;
        i = close + 1;
    }
    return result;
}

std::string Affine::svg() const {
    // Nine significant digits take at most 16 characters a number with sign and exponent, so the
    // text stays well below the buffer's size.
    char buffer[200];
    std::snprintf(buffer, sizeof buffer, "matrix(%.9g %.9g %.9g %.9g %.9g %.9g)", a, b, c, d, e, f);
    return buffer;
}

}  // namespace platform
