#pragma once

#include <string>
#include <string_view>

namespace platform {

// A 2D affine map (x', y') = (a x + c y + e, b x + d y + f), as SVG writes it in matrix(a b c d e f).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static Affine translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }

    // (m * n) maps a point through n first, then m.
    Affine operator*(const Affine& n) const {
        return {a * n.a + c * n.b, b * n.a + d * n.b,     a * n.c + c * n.d,
                b * n.c + d * n.d, a * n.e + c * n.f + e, b * n.e + d * n.f + f};
    }
    Affine inverse() const;
    double mapX(double x, double y) const { return a * x + c * y + e; }
    double mapY(double x, double y) const { return b * x + d * y + f; }
    // How much the map enlarges lengths on average (the square root of its area factor).
    double lengthScale() const;

    // The value of an SVG transform attribute; what cannot be read ends the list there.
    static Affine parseSvg(std::string_view text);
    std::string svg() const;
};

}  // namespace platform
