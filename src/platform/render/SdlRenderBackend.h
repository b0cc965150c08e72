#pragma once

#include <map>
#include <vector>
#include <SDL.h>

#include "platform/render/RenderBackend.h"

namespace platform {

// The backend on SDL's renderer: the GPU on devices, the software renderer into a surface headless.
class SdlRenderBackend : public RenderBackend {
public:
    // For a window: an accelerated renderer, falling back to software.
    explicit SdlRenderBackend(SDL_Window* window);
    // Headless: the software renderer drawing into a surface of that size.
    SdlRenderBackend(int width, int height);
    ~SdlRenderBackend() override;

    std::uint32_t createTexture(const Bitmap& pixels) override;
    void destroyTexture(std::uint32_t handle) override;
    void beginFrame(int width, int height, std::uint32_t clearColor) override;
    void drawTriangles(std::uint32_t texture, bool smoothing, const Vertex* vertices, std::size_t vertexCount,
                       const int* indices, std::size_t indexCount) override;
    void setClip(std::optional<Rect> clip) override;
    void endFrame() override;
    void beginOffscreen(int width, int height) override;
    Bitmap endOffscreen() override;
    Bitmap readPixels() override;
    void loseContext() override;
    void recreate() override;
    bool contextLost() const override { return renderer_ == nullptr; }
    int maxTextureSize() const override;
    bool stretchMayFallShort() const override;

    // The device reported a reset (SDL_RENDER_DEVICE_RESET / TARGETS_RESET): every texture is gone.
    void deviceReset();
    void resizeSurface(int width, int height);  // headless
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    void outputSize(int& width, int& height) const;

private:
    void createRenderer();
    void applyClip(const std::optional<Rect>& clip);
    void destroyAll();

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::map<std::uint32_t, SDL_Texture*> textures_;
    std::uint32_t next_ = 1;
    struct Offscreen {
        SDL_Texture* texture;
        int width, height;
    };
    std::vector<Offscreen> offscreens_;  // nested: a filtered object inside a filtered object
    std::optional<Rect> clip_;
};

}  // namespace platform
