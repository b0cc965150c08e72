#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/base/Bitmap.h"
#include "platform/base/Geometry.h"

namespace platform {

// One corner of a drawn triangle: position in target pixels, colour and alpha as a multiplier (0..255
// each), texture coordinates 0..1.
struct Vertex {
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
};

// The seam between the display list and a graphics device. The display list batches triangles by texture
// and hands each batch over in one call. Texture handles are never 0; they stay valid until destroyed or
// until the context is lost, which bumps generation() so owners upload again.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual std::uint32_t createTexture(const Bitmap& pixels) = 0;
    virtual void destroyTexture(std::uint32_t handle) = 0;

    virtual void beginFrame(int width, int height, std::uint32_t clearColor) = 0;
    // texture 0 draws untextured (flat colour). indices: triangles, three a triangle.
    virtual void drawTriangles(std::uint32_t texture, bool smoothing, const Vertex* vertices, std::size_t vertexCount,
                               const int* indices, std::size_t indexCount) = 0;
    virtual void setClip(std::optional<Rect> clip) = 0;  // in target pixels; nullopt draws everywhere
    virtual void endFrame() = 0;

    // Draws into an offscreen picture instead of the screen until endOffscreen, which returns its pixels
    // (filters render an object once this way).
    virtual void beginOffscreen(int width, int height) = 0;
    virtual Bitmap endOffscreen() = 0;

    // The pixels of the last frame (screenshots); empty where the device cannot read back.
    virtual Bitmap readPixels() = 0;

    // Drops every device resource (a lost context); recreate() makes a fresh context.
    virtual void loseContext() = 0;
    virtual void recreate() = 0;
    virtual bool contextLost() const = 0;
    std::uint64_t generation() const { return generation_; }

    // The widest (and tallest) texture the device takes, in pixels; art made larger than this cannot be drawn.
    virtual int maxTextureSize() const { return 4096; }
    // True where a stretched picture may come out a pixel short of its target at its right or bottom edge
    // (SDL's software renderer copies such quads with a scaled blit that rounds some sizes down): pictures
    // drawn in abutting pieces then overlap each piece a pixel into the next, so no gap opens between them.
    virtual bool stretchMayFallShort() const { return false; }

protected:
    std::uint64_t generation_ = 1;
};

}  // namespace platform
