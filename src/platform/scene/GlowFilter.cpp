/*
 * Builds a halo from a picture's alpha alone. shadowOf copies the alpha, shifted, into a float
 * plane, runs boxPass over rows and then columns for each quality step, and writes the result as
 * one flat colour; apply then lays the picture back on top with composeOver. margin and shadowOf
 * share passRadius and the same 1 to 3 clamp on quality, and must stay in step or the halo is cut
 * off at the bitmap's edge.
 */
#include "platform/scene/GlowFilter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// Half the blur width, rounded: a blur of 6 gives 3, so a pass averages 2 * 3 + 1 = 7 pixels. A
// blur below 1 gives 0, which makes boxPass return at once.
int passRadius(float blur) { return std::max(0, int(std::lround(blur / 2))); }

// One box-blur pass along rows (step 1) or columns (step width) of a plane of alpha values.
void boxPass(std::vector<float>& plane, int width, int height, int radius, bool rows) {
    if (radius <= 0) return;
    int lines = rows ? height : width, length = rows ? width : height;
    std::vector<float> line(std::size_t(length), 0.f);
    float norm = 1.0f / float(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& {
            return rows ? plane[std::size_t(l) * std::size_t(width) + std::size_t(i)]
                        : plane[std::size_t(i) * std::size_t(width) + std::size_t(l)];
        };
        // Work from a copy, since at(i) overwrites values that the window still has to subtract
        // later.
        for (int i = 0; i < length; ++i) line[std::size_t(i)] = at(i);
        float sum = 0;
        for (int i = -radius; i <= radius; ++i)
            if (i >= 0 && i < length) sum += line[std::size_t(i)];
        for (int i = 0; i < length; ++i) {
            at(i) = sum * norm;
            int out = i - radius, in = i + radius + 1;
            if (out >= 0) sum -= line[std::size_t(out)];
            if (in < length) sum += line[std::size_t(in)];
        }
    }
}

}  // namespace

Bitmap shadowOf(const Bitmap& picture, Color color, float alpha, float blur, float strength, int quality, int dx,
                int dy) {
    int w = picture.width, h = picture.height;
    if (picture.empty()) return picture;
    std::vector<float> plane(std::size_t(w) * std::size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sx = x - dx, sy = y - dy;
            if (sx >= 0 && sy >= 0 && sx < w && sy < h)
                plane[std::size_t(y) * std::size_t(w) + std::size_t(x)] = float(picture.at(sx, sy) >> 24) / 255.f;
        }
    int radius = passRadius(blur);
    for (int q = 0; q < std::clamp(quality, 1, 3); ++q) {
        boxPass(plane, w, h, radius, true);
        boxPass(plane, w, h, radius, false);
    }
    Bitmap out(w, h);
    // May exceed 1, so the product is capped per pixel: with strength 2 and alpha 1, a blurred 0.3
    // becomes 0.6 and 0.7 becomes 1.
    float k = std::max(0.f, strength) * std::clamp(alpha, 0.f, 1.f);
    for (std::size_t i = 0; i < plane.size(); ++i) {
        auto a = std::uint32_t(std::lround(std::clamp(plane[i] * k, 0.f, 1.f) * 255));
        out.pixels[i] = (a << 24) | (color & 0xFFFFFF);
    }
    return out;
}

namespace {

std::uint32_t over(std::uint32_t t, std::uint32_t b) {
    float ta = float(t >> 24) / 255.f, ba = float(b >> 24) / 255.f;
    float oa = ta + ba * (1 - ta);
    // Both pixels are fully transparent; leaving here also avoids dividing by zero in mix.
    if (oa <= 0) return 0;
    auto mix = [&](int shift) {
        float tc = float((t >> shift) & 0xFF), bc = float((b >> shift) & 0xFF);
        return std::uint32_t(std::lround(std::clamp((tc * ta + bc * ba * (1 - ta)) / oa, 0.f, 255.f)));
    };
    return (std::uint32_t(std::lround(oa * 255)) << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
}

}  // namespace

void composeOver(Bitmap& bottom, const Bitmap& top) {
    if (bottom.width != top.width || bottom.height != top.height) return;
    for (std::size_t i = 0; i < bottom.pixels.size(); ++i) bottom.pixels[i] = over(top.pixels[i], bottom.pixels[i]);
}

void composeOver(Bitmap& bottom, const Bitmap& top, int x, int y) {
    for (int ty = std::max(0, -y); ty < top.height && y + ty < bottom.height; ++ty)
        for (int tx = std::max(0, -x); tx < top.width && x + tx < bottom.width; ++tx)
            bottom.at(x + tx, y + ty) = over(top.at(tx, ty), bottom.at(x + tx, y + ty));
}

GlowFilter::GlowFilter(Color colorOf, float alphaOf, float blurBy, float strengthOf, int qualityOf)
    : color(colorOf), alpha(alphaOf), blur(blurBy), strength(strengthOf), quality(qualityOf) {}

// Each pass spreads the alpha by one radius, plus a pixel to spare: blur 6 gives 4 at quality 1
// and 10 at quality 3.
int GlowFilter::margin() const { return passRadius(blur) * std::clamp(quality, 1, 3) + 1; }

Bitmap GlowFilter::apply(const Bitmap& picture) const {
    Bitmap out = shadowOf(picture, color, alpha, blur, strength, quality, 0, 0);
    composeOver(out, picture);
    return out;
}

}  // namespace platform
