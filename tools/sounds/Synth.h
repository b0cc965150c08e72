#pragma once

// Small building blocks for the game's sound effects: a mono sample buffer, oscillators, noise,
// filters and envelopes. Everything is deterministic (seeded noise), so every build makes the same clips.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace sounds {

constexpr int Rate = 44100;
constexpr double Pi = std::numbers::pi;

struct Clip {
    std::vector<double> samples;
    bool loop = false;  // a loop wraps its tails round to its start instead of ending

    explicit Clip(double seconds, bool looping = false) : samples(std::size_t(seconds * Rate)), loop(looping) {}
    double seconds() const { return double(samples.size()) / Rate; }
    // Adds a sound made by fn(t) (t in seconds from its start) for a duration, starting at `at`.
    void add(double at, double duration, const std::function<double(double)>& fn);
};

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return double(state_) / 2147483648.0 - 1.0;
    }
    double uniform(double lo, double hi) { return lo + (hi - lo) * (next() + 1) / 2; }

private:
    std::uint32_t state_;
};

// A resonant band-pass (or low/high-pass) filter whose centre may move from sample to sample.
class Filter {
public:
    enum class Type { LowPass, HighPass, BandPass };
    explicit Filter(Type type, double q = 0.7) : type_(type), q_(q) {}
    double run(double input, double frequency);

private:
    Type type_;
    double q_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A phase-continuous oscillator for gliding pitches.
class Oscillator {
public:
    double sine(double frequency) { return std::sin(2 * Pi * step(frequency)); }
    double saw(double frequency) { return 2 * step(frequency) - 1; }
    double square(double frequency, double duty = 0.5) { return step(frequency) < duty ? 1 : -1; }
    double triangle(double frequency) {
        double p = step(frequency);
        return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    }

private:
    double step(double frequency) {
        double p = phase_;
        phase_ += frequency / Rate;
        phase_ -= std::floor(phase_);
        return p;
    }
    double phase_ = 0;
};

inline double decay(double t, double timeConstant) { return std::exp(-t / timeConstant); }
// Rises over `attack`, then falls away with the time constant.
inline double strike(double t, double attack, double timeConstant) {
    return t < attack ? t / attack : decay(t - attack, timeConstant);
}
// Zero at both ends, full in the middle: a soft start and end over `edge` seconds.
inline double window(double t, double duration, double edge) {
    return std::clamp(std::min(t, duration - t) / edge, 0.0, 1.0);
}
inline double noteFrequency(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Brings the loudest sample to `peak` and, unless the clip loops, fades its last milliseconds.
void finish(Clip& clip, double peak = 0.8);
bool writeWav(const Clip& clip, const std::string& path);

}  // namespace sounds
