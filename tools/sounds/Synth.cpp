/*
 * Mixes generated sounds into a sample buffer, filters and levels them, and writes 16-bit mono WAV
 * files. Clip::add sums into the samples, so overlapping sounds may pass 1.0 for a while. finish
 * scales the whole clip, so it belongs after the last add and before writeWav.
 */
#include "Synth.h"

#include <fstream>

namespace sounds {

void Clip::add(double at, double duration, const std::function<double(double)>& fn) {
    auto n = long(samples.size());
    long start = std::lround(at * Rate);
    long count = std::lround(duration * Rate);
    for (long i = 0; i < count; ++i) {
        long index = start + i;
        // In a loop, index n + 50 lands on sample 50 and -1 on n - 1; otherwise samples outside
        // the clip are dropped.
        if (loop)
            index = ((index % n) + n) % n;
        else if (index < 0 || index >= n)
            continue;
        samples[std::size_t(index)] += fn(double(i) / Rate);
    }
}

// Coefficients are recomputed per sample so the frequency can glide, while the past two inputs and
// outputs carry over, so each sound needs its own Filter.
double Filter::run(double input, double frequency) {
    double w = 2 * Pi * std::clamp(frequency, 10.0, Rate * 0.45) / Rate;
    double alpha = std::sin(w) / (2 * q_);
    double cw = std::cos(w);
    double b0, b1, b2;
    switch (type_) {
        case Type::LowPass:
            b0 = (1 - cw) / 2;
            b1 = 1 - cw;
            b2 = (1 - cw) / 2;
            break;
        case Type::HighPass:
            b0 = (1 + cw) / 2;
            b1 = -(1 + cw);
            b2 = (1 + cw) / 2;
            break;
        default:
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            break;
    }
    double a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
    double y = (b0 * input + b1 * x1_ + b2 * x2_ - a1 * y1_ - a2 * y2_) / a0;
    x2_ = x1_;
    x1_ = input;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void finish(Clip& clip, double peak) {
    double loudest = 0;
    for (double s : clip.samples) loudest = std::max(loudest, std::abs(s));
    if (loudest > 0)
        for (double& s : clip.samples) s *= peak / loudest;
    if (!clip.loop) {
        // Covers 220 samples, about 5 ms, or a shorter clip whole; the last sample becomes exactly
        // 0.
        std::size_t fade = std::min<std::size_t>(clip.samples.size(), Rate / 200);
        for (std::size_t i = 0; i < fade; ++i) clip.samples[clip.samples.size() - 1 - i] *= double(i) / double(fade);
    }
}

bool writeWav(const Clip& clip, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::uint32_t bytes = std::uint32_t(clip.samples.size() * 2);
    out.write("RIFF", 4);
    // 36 counts the header bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the
    // data heading.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(Rate);
    u32(Rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (double s : clip.samples) {
        auto v = std::int16_t(std::lround(std::clamp(s, -1.0, 1.0) * 32767));
        out.write(reinterpret_cast<const char*>(&v), 2);
    }
    return bool(out);
}

}  // namespace sounds
