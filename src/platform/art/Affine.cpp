#include "platform/art/Affine.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace platform {

Affine Affine::inverse() const {
    double det = a * d - b * c;
    if (std::abs(det) < 1e-12) return {0, 0, 0, 0, 0, 0};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
}

double Affine::lengthScale() const { return std::sqrt(std::abs(a * d - b * c)); }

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
        if (name.empty() || i >= text.size() || text[i] != '(') break;
        std::size_t close = text.find(')', i);
        if (close == std::string_view::npos) break;
        std::string args(text.substr(i + 1, close - i - 1));
        i = close + 1;
        std::vector<double> v;
        const char* p = args.c_str();
        while (*p) {
            while (*p && (std::isspace(static_cast<unsigned char>(*p)) || *p == ',')) ++p;
            if (!*p) break;
            char* end = nullptr;
            double value = std::strtod(p, &end);
            if (end == p) break;
            v.push_back(value);
            p = end;
        }
        Affine m;
        if (name == "matrix" && v.size() == 6) {
            m = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (name == "translate" && !v.empty()) {
            m = translation(v[0], v.size() > 1 ? v[1] : 0);
        } else if (name == "scale" && !v.empty()) {
            m = scaling(v[0], v.size() > 1 ? v[1] : v[0]);
        } else if (name == "rotate" && !v.empty()) {
            double r = v[0] * std::numbers::pi / 180;
            Affine turn{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
            m = v.size() >= 3 ? translation(v[1], v[2]) * turn * translation(-v[1], -v[2]) : turn;
        } else if (name == "skewX" && !v.empty()) {
            m = {1, 0, std::tan(v[0] * std::numbers::pi / 180), 1, 0, 0};
        } else if (name == "skewY" && !v.empty()) {
            m = {1, std::tan(v[0] * std::numbers::pi / 180), 0, 1, 0, 0};
        } else {
            break;
        }
        result = result * m;
    }
    return result;
}

std::string Affine::svg() const {
    char buffer[200];
    std::snprintf(buffer, sizeof buffer, "matrix(%.9g %.9g %.9g %.9g %.9g %.9g)", a, b, c, d, e, f);
    return buffer;
}

}  // namespace platform
