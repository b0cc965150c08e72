/*
 * Turns textured and flat rectangles into quads of four vertices and six indices, queued until
 * something forces them out. Both draw calls end in quad, which flushes first when the new quad
 * cannot share the open batch; clip changes flush as well. The caller must flush after the last
 * quad of a frame or an offscreen picture, because nothing here does it at that point.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Renderer::drawTexture(Texture& texture, const Rect& part, const Rect& target, const Matrix& toTarget, Color tint,
                           float alpha, bool smoothing) {
    if (part.empty() || target.empty() || alpha <= 0) return;
    // Where the stored pixels sit inside the untrimmed frame.
    const Rect& region = texture.region();
    // The frame's offsets are negative or zero, so negating them gives the place of the stored
    // pixels: a frame at -2, -3 puts them at 2, 3.
    Rect content{0, 0, region.width, region.height};
    if (texture.hasFrame()) content = {-texture.frame().x, -texture.frame().y, region.width, region.height};
    Rect shown = part.intersected(content);
    if (shown.empty()) return;
    // With a 10-wide region, a frame {-2, 0, 14, 10} drawn whole onto a target 28 wide has kx = 2.
    // The visible piece starts at 2, so it lands at 4 and is 20 wide, leaving the trimmed margins
    // blank.
    float kx = target.width / part.width, ky = target.height / part.height;
    Rect drawn{target.x + (shown.x - part.x) * kx, target.y + (shown.y - part.y) * ky, shown.width * kx,
               shown.height * ky};
    // Asking for the handle may upload the texture, so it waits until something is known to be
    // visible.
    std::uint32_t handle = texture.deviceHandle(backend_);
    if (!handle) return;
    float rootW = float(texture.pixelWidth()) / texture.scale(), rootH = float(texture.pixelHeight()) / texture.scale();
    if (rootW <= 0 || rootH <= 0) return;
    // Subtracting content and adding region moves from frame space to root space; dividing by the
    // root's size in points gives 0..1.
    float u0 = (region.x + shown.x - content.x) / rootW, v0 = (region.y + shown.y - content.y) / rootH;
    float u1 = u0 + shown.width / rootW, v1 = v0 + shown.height / rootH;
    Point corners[4] = {toTarget.apply({drawn.x, drawn.y}), toTarget.apply({drawn.right(), drawn.y}),
                        toTarget.apply({drawn.right(), drawn.bottom()}), toTarget.apply({drawn.x, drawn.bottom()})};
    float uv[4] = {u0, v0, u1, v1};
    quad(handle, smoothing, corners, uv, tint, alpha);
}

void Renderer::drawRect(const Rect& target, const Matrix& toTarget, Color color, float alpha) {
    if (target.empty() || alpha <= 0) return;
    Point corners[4] = {toTarget.apply({target.x, target.y}), toTarget.apply({target.right(), target.y}),
                        toTarget.apply({target.right(), target.bottom()}), toTarget.apply({target.x, target.bottom()})};
    float uv[4] = {0, 0, 0, 0};
    quad(0, smoothing_, corners, uv, color, alpha);
}

void Renderer::quad(std::uint32_t texture, bool smoothing, const Point corners[4], const float uv[4], Color color,
                    float alpha) {
    // Flat quads join whatever batch is open only when it is flat too; textured ones need the same
    // texture and filtering.
    if (!vertices_.empty() && (texture != texture_ || (texture && smoothing != smoothing_))) flush();
    texture_ = texture;
    if (texture) smoothing_ = smoothing;
    auto channel = [](Color c, int shift) { return std::uint8_t((c >> shift) & 0xFF); };
    // Opacity comes from alpha alone; the top byte of color is not used. An alpha of 0.5 becomes
    // 128.
    std::uint8_t a = std::uint8_t(std::lround(std::clamp(alpha, 0.f, 1.f) * 255));
    int base = int(vertices_.size());
    float us[4] = {uv[0], uv[2], uv[2], uv[0]}, vs[4] = {uv[1], uv[1], uv[3], uv[3]};
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(
            {corners[i].x, corners[i].y, channel(color, 16), channel(color, 8), channel(color, 0), a, us[i], vs[i]});
    // Two triangles share the diagonal from corner 0 to corner 2. Indices count from the start of
    // the batch, so the second quad uses 4, 5, 6, 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Renderer::flush() {
    if (vertices_.empty()) return;
    backend_->drawTriangles(texture_, smoothing_, vertices_.data(), vertices_.size(), indices_.data(), indices_.size());
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

void Renderer::pushClip(const Rect& targetPixels) {
    // Quads already queued belong to the old clip and must be drawn before it changes.
    flush();
    // The top entry already holds the intersection of those below it, so one more intersection is
    // enough.
    Rect r = clips_.empty() ? targetPixels : clips_.back().intersected(targetPixels);
    clips_.push_back(r);
    backend_->setClip(r);
}

void Renderer::popClip() {
    flush();
    if (!clips_.empty()) clips_.pop_back();
    if (clips_.empty())
        backend_->setClip(std::nullopt);
    else
        backend_->setClip(clips_.back());
}

}  // namespace platform
