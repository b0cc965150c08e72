#pragma once

namespace platform {

// An easing: maps a tween's progress t in [0, 1] to the share of the way covered, 0 at t = 0 and 1 at t = 1.
// Back and elastic leave [0, 1] on the way on purpose (overshoot).
using Easing = double (*)(double t);

// The standard families as pure functions: "in" starts slow, "out" ends slow, "inOut" does both.
namespace easing {
double linear(double t);
double quadIn(double t);
double quadOut(double t);
double quadInOut(double t);
double cubicIn(double t);
double cubicOut(double t);
double cubicInOut(double t);
double quartIn(double t);
double quartOut(double t);
double quartInOut(double t);
double quintIn(double t);
double quintOut(double t);
double quintInOut(double t);
double sineIn(double t);
double sineOut(double t);
double sineInOut(double t);
double expoIn(double t);
double expoOut(double t);
double expoInOut(double t);
double circIn(double t);
double circOut(double t);
double circInOut(double t);
double backIn(double t);
double backOut(double t);
double backInOut(double t);
double elasticIn(double t);
double elasticOut(double t);
double elasticInOut(double t);
double bounceIn(double t);
double bounceOut(double t);
double bounceInOut(double t);
}  // namespace easing

}  // namespace platform
