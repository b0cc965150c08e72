/*
 * Stands in for a graphics device by counting calls and tracking live texture handles; nothing is
 * drawn. Losing the context empties the live set, and recreating it raises the generation, so
 * textures upload, and are counted, again.
 */
#include "platform/render/CountingRenderBackend.h"

namespace platform {

std::uint32_t CountingRenderBackend::createTexture(const Bitmap&) {
    ++uploads;
    live_.insert(next_);
    // Numbering starts at 1 and is not restarted by a lost context, so handles stay distinct.
    return next_++;
}

void CountingRenderBackend::destroyTexture(std::uint32_t handle) { live_.erase(handle); }

void CountingRenderBackend::beginFrame(int, int, std::uint32_t) {}

void CountingRenderBackend::drawTriangles(std::uint32_t, bool, const Vertex*, std::size_t, const int*,
                                          std::size_t indexCount) {
    ++drawCalls;
    triangles += indexCount / 3;
}

void CountingRenderBackend::setClip(std::optional<Rect>) { ++clipChanges; }

void CountingRenderBackend::endFrame() {}

void CountingRenderBackend::beginOffscreen(int width, int height) {
    ++offscreenRenders;
    offW_ = width;
    offH_ = height;
}

// The size is the one stored by the latest beginOffscreen.
Bitmap CountingRenderBackend::endOffscreen() { return Bitmap(offW_, offH_, 0xFFFFFFFF); }

void CountingRenderBackend::loseContext() {
    lost_ = true;
    live_.clear();
}

void CountingRenderBackend::recreate() {
    lost_ = false;
    ++generation_;
}

}  // namespace platform
