#include "platform/anim/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::easing {
namespace {
constexpr double Pi = std::numbers::pi;
// How far back and elastic swing past their ends: the usual overshoot of about 10 %.
constexpr double BackSwing = 1.70158;
constexpr double BackSwingInOut = BackSwing * 1.525;
constexpr double ElasticPeriod = 2 * Pi / 3;
constexpr double ElasticPeriodInOut = 2 * Pi / 4.5;

// The in-out form of an "in" curve: the in curve over the first half, its mirror over the second.
template <double (*In)(double)>
double inOut(double t) {
    return t < 0.5 ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2;
}
template <double (*In)(double)>
double out(double t) {
    return 1 - In(1 - t);
}
}  // namespace

double linear(double t) { return t; }

double quadIn(double t) { return t * t; }
double quadOut(double t) { return out<quadIn>(t); }
double quadInOut(double t) { return inOut<quadIn>(t); }

double cubicIn(double t) { return t * t * t; }
double cubicOut(double t) { return out<cubicIn>(t); }
double cubicInOut(double t) { return inOut<cubicIn>(t); }

double quartIn(double t) { return t * t * t * t; }
double quartOut(double t) { return out<quartIn>(t); }
double quartInOut(double t) { return inOut<quartIn>(t); }

double quintIn(double t) { return t * t * t * t * t; }
double quintOut(double t) { return out<quintIn>(t); }
double quintInOut(double t) { return inOut<quintIn>(t); }

double sineIn(double t) { return t >= 1 ? 1 : 1 - std::cos(t * Pi / 2); }  // cos(pi / 2) is not quite 0
double sineOut(double t) { return std::sin(t * Pi / 2); }
double sineInOut(double t) { return (1 - std::cos(Pi * t)) / 2; }

// The exponential curves never reach their ends by formula, so the ends are pinned.
double expoIn(double t) { return t <= 0 ? 0 : std::exp2(10 * t - 10); }
double expoOut(double t) { return t >= 1 ? 1 : 1 - std::exp2(-10 * t); }
double expoInOut(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t < 0.5 ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
}

double circIn(double t) { return 1 - std::sqrt(std::max(0.0, 1 - t * t)); }
double circOut(double t) { return out<circIn>(t); }
double circInOut(double t) { return inOut<circIn>(t); }

// Written as t + swing (t - 1) so that t = 1 gives exactly 1.
double backIn(double t) { return t * t * (t + BackSwing * (t - 1)); }
double backOut(double t) { return out<backIn>(t); }
double backInOut(double t) {
    auto swing = [](double s) { return s * s * (s + BackSwingInOut * (s - 1)); };
    return t < 0.5 ? swing(2 * t) / 2 : 1 - swing(2 - 2 * t) / 2;
}

double elasticIn(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75) * ElasticPeriod);
}
double elasticOut(double t) { return out<elasticIn>(t); }
double elasticInOut(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    double wave = std::sin((20 * t - 11.125) * ElasticPeriodInOut);
    return t < 0.5 ? -std::exp2(20 * t - 10) * wave / 2 : std::exp2(10 - 20 * t) * wave / 2 + 1;
}

double bounceOut(double t) {
    // Four parabolic hops, each lower than the one before.
    constexpr double Height = 7.5625, Span = 2.75;
    if (t < 1 / Span) return Height * t * t;
    if (t < 2 / Span) {
        t -= 1.5 / Span;
        return Height * t * t + 0.75;
    }
    if (t < 2.5 / Span) {
        t -= 2.25 / Span;
        return Height * t * t + 0.9375;
    }
    t -= 2.625 / Span;
    return Height * t * t + 0.984375;
}
double bounceIn(double t) { return 1 - bounceOut(1 - t); }
double bounceInOut(double t) { return inOut<bounceIn>(t); }

}  // namespace platform::easing
