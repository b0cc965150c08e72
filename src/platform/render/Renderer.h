#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/base/Color.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Texture.h"

namespace platform {

// Collects the display list's quads into batches by texture and hands them to the backend. A batch ends
// when the texture, the smoothing or the clip changes.
class Renderer {
public:
    explicit Renderer(std::shared_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}

    // Draws part of a texture over target (own space). part is in the texture's own points, its untrimmed
    // frame included: {0, 0, width(), height()} is the whole picture; trimmed-away margins draw nothing.
    void drawTexture(Texture& texture, const Rect& part, const Rect& target, const Matrix& toTarget, Color tint,
                     float alpha, bool smoothing);
    // A flat-colour quad.
    void drawRect(const Rect& target, const Matrix& toTarget, Color color, float alpha);

    // Clip rectangles nest: each push intersects with the one before.
    void pushClip(const Rect& targetPixels);
    void popClip();

    void flush();
    std::size_t drawCalls() const { return drawCalls_; }
    const std::shared_ptr<RenderBackend>& backend() const { return backend_; }

private:
    void quad(std::uint32_t texture, bool smoothing, const Point corners[4], const float uv[4], Color color,
              float alpha);

    std::shared_ptr<RenderBackend> backend_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::uint32_t texture_ = 0;
    bool smoothing_ = true;
    std::vector<Rect> clips_;
    std::size_t drawCalls_ = 0;
};

}  // namespace platform
