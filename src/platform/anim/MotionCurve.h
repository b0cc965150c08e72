#pragma once

#include <vector>

namespace platform {

// A smooth curve through values y_0 .. y_n spread evenly over u in [0, 1]: it passes y_k at exactly u = k / n and
// never overshoots between neighbours, so where the values rise the curve only rises (a monotone cubic).
// A runner's x along its split points, or one coordinate of a path through points.
class MotionCurve {
public:
    explicit MotionCurve(std::vector<double> values);

    // u outside [0, 1] is held at the nearest end. No values give 0.
    double at(double u) const;

private:
    std::vector<double> values_;
    std::vector<double> slopes_;  // per segment of u, i.e. in value per 1/n
};

}  // namespace platform
