#include "platform/anim/MotionCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
bool sameSign(double a, double b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }

// Slope at an end point from the two nearest segments, kept within the range that cannot overshoot.
double endSlope(double near, double far) {
    double slope = (3 * near - far) / 2;
    if (!sameSign(slope, near)) return 0;
    if (!sameSign(near, far) && std::abs(slope) > 3 * std::abs(near)) return 3 * near;
    return slope;
}
}  // namespace

MotionCurve::MotionCurve(std::vector<double> values) : values_(std::move(values)) {
    std::size_t n = values_.size();
    slopes_.assign(n, 0);
    if (n < 2) return;
    std::vector<double> rise(n - 1);
    for (std::size_t k = 0; k + 1 < n; ++k) rise[k] = values_[k + 1] - values_[k];
    if (n == 2) {
        slopes_[0] = slopes_[1] = rise[0];
        return;
    }
    // Inside: the harmonic mean of the neighbouring rises, 0 at a peak, a dip or a flat. It never exceeds twice
    // the smaller rise, which keeps every segment of the cubic monotone (the bound for that is three times).
    for (std::size_t k = 1; k + 1 < n; ++k) {
        double a = rise[k - 1], b = rise[k];
        slopes_[k] = sameSign(a, b) ? 2 * a * b / (a + b) : 0;
    }
    slopes_[0] = endSlope(rise[0], rise[1]);
    slopes_[n - 1] = endSlope(rise[n - 2], rise[n - 3]);
}

double MotionCurve::at(double u) const {
    std::size_t n = values_.size();
    if (n == 0) return 0;
    if (n == 1 || !(u > 0)) return values_.front();
    if (u >= 1) return values_.back();
    double scaled = u * double(n - 1);
    std::size_t k = std::min(std::size_t(scaled), n - 2);
    double s = scaled - double(k);
    // Cubic Hermite between y_k and y_k+1.
    double s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * values_[k] + (s3 - 2 * s2 + s) * slopes_[k] + (-2 * s3 + 3 * s2) * values_[k + 1] +
        (s3 - s2) * slopes_[k + 1];
}

}  // namespace platform
