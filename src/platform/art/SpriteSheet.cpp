/*
 * Keeps one rasterised picture with its named rectangles and serves them as sub-textures of an
 * uploaded sheet or as separate bitmaps. The constructor brings the rectangles into the bitmap's
 * pixels once, and the later conversions rely on that. The frames of a clip are found by name
 * prefix and sorted by name, so the names decide the playing order.
 */
#include "platform/art/SpriteSheet.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

SpriteRect scaled(const SpriteRect& r, double s) { return {r.x * s, r.y * s, r.width * s, r.height * s}; }

}  // namespace

SpriteSheet::SpriteSheet(Bitmap bitmap, std::vector<SpriteRegion> regions, double scale)
    : bitmap_(std::move(bitmap)), regions_(std::move(regions)) {
    for (auto& r : regions_) {
        r.region = scaled(r.region, scale);
        if (r.frame) r.frame = scaled(*r.frame, scale);
    }
}

const SpriteRegion* SpriteSheet::region(std::string_view name) const {
    for (const auto& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

std::vector<const SpriteRegion*> SpriteSheet::regionsWithPrefix(std::string_view prefix) const {
    std::vector<const SpriteRegion*> out;
    for (const auto& r : regions_)
        if (r.name.starts_with(prefix)) out.push_back(&r);
    // Names compare as text, so "run_10" sorts before "run_2"; numbers need leading zeros to play
    // in order.
    std::sort(out.begin(), out.end(), [](const SpriteRegion* a, const SpriteRegion* b) { return a->name < b->name; });
    return out;
}

SpriteSheet::Placement SpriteSheet::placement(const SpriteRegion& r) {
    if (!r.frame) return {0, 0, r.region.width, r.region.height};
    // The frame's corner is relative to the cut, so its negation is the cut's place in the frame:
    // a corner at -3, -2 puts the pixels at 3, 2.
    return {-r.frame->x, -r.frame->y, r.frame->width, r.frame->height};
}

std::vector<std::shared_ptr<Texture>> SpriteSheet::textures(const std::shared_ptr<Texture>& sheet,
                                                            std::string_view prefix) const {
    std::vector<std::shared_ptr<Texture>> out;
    if (!sheet) return out;
    // Regions are in the sheet's pixels; textures measure in points.
    float s = sheet->scale();
    for (const SpriteRegion* r : regionsWithPrefix(prefix)) {
        // With a sheet scale of 2, a region 64 pixels wide becomes 32 points wide.
        Rect region{float(r->region.x) / s, float(r->region.y) / s, float(r->region.width) / s,
                    float(r->region.height) / s};
        Rect frame;
        if (r->frame)
            frame = {float(r->frame->x) / s, float(r->frame->y) / s, float(r->frame->width) / s,
                     float(r->frame->height) / s};
        out.push_back(Texture::sub(sheet, region, frame));
    }
    return out;
}

Bitmap SpriteSheet::frameBitmap(const SpriteRegion& r) const {
    Placement p = placement(r);
    auto whole = [](double v) { return int(std::lround(v)); };
    Bitmap out(std::max(0, whole(p.frameWidth)), std::max(0, whole(p.frameHeight)));
    int sx = whole(r.region.x), sy = whole(r.region.y), w = whole(r.region.width), h = whole(r.region.height);
    int dx = whole(p.offsetX), dy = whole(p.offsetY);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int fromX = sx + x, fromY = sy + y, toX = dx + x, toY = dy + y;
            // Pixels that fall outside the sheet or the frame are skipped, so a rectangle reaching
            // over an edge loses that part instead of indexing out of range.
            if (fromX < 0 || fromY < 0 || fromX >= bitmap_.width || fromY >= bitmap_.height) continue;
            if (toX < 0 || toY < 0 || toX >= out.width || toY >= out.height) continue;
            out.at(toX, toY) = bitmap_.at(fromX, fromY);
        }
    return out;
}

}  // namespace platform
