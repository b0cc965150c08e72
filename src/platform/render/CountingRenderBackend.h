#pragma once

#include <set>

#include "platform/render/RenderBackend.h"

namespace platform {

// A backend without pixels for tests: it counts what the display list asks of the device, so tests can
// prove that an unchanged frame uploads nothing and how well draws batch.
class CountingRenderBackend : public RenderBackend {
public:
    std::uint32_t createTexture(const Bitmap& pixels) override;
    void destroyTexture(std::uint32_t handle) override;
    void beginFrame(int width, int height, std::uint32_t clearColor) override;
    void drawTriangles(std::uint32_t texture, bool smoothing, const Vertex* vertices, std::size_t vertexCount,
                       const int* indices, std::size_t indexCount) override;
    void setClip(std::optional<Rect> clip) override;
    void endFrame() override;
    void beginOffscreen(int width, int height) override;
    Bitmap endOffscreen() override;
    Bitmap readPixels() override { return {}; }
    void loseContext() override;
    void recreate() override;
    bool contextLost() const override { return lost_; }

    // Counts since the last resetCounts().
    std::size_t uploads = 0;
    std::size_t drawCalls = 0;
    std::size_t triangles = 0;
    std::size_t offscreenRenders = 0;
    std::size_t clipChanges = 0;
    void resetCounts() { uploads = drawCalls = triangles = offscreenRenders = clipChanges = 0; }
    std::size_t liveTextures() const { return live_.size(); }

private:
    std::set<std::uint32_t> live_;
    std::uint32_t next_ = 1;
    bool lost_ = false;
    int offW_ = 0, offH_ = 0;
};

}  // namespace platform
