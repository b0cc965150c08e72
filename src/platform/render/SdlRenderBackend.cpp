/*
 * Draws textured and flat triangles through an SDL renderer, either into a window or, headless,
 * into a memory surface. Textures go by numeric handles kept in a map, and a handle the map lacks
 * is quietly ignored. Each frame runs from beginFrame through clips and draws to endFrame, and
 * offscreen pictures may nest inside it on a stack whose top is the current target. After the
 * device's textures are dropped, a higher generation tells their owners to upload again.
 */
#include "platform/render/SdlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace platform {

// drawTriangles casts the vertex array instead of copying it, so the fields must also keep SDL's
// order (position, colour, texture coordinates), which a size check alone cannot prove.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "our vertices go to SDL as they are");

SdlRenderBackend::SdlRenderBackend(SDL_Window* window) : window_(window) { createRenderer(); }

SdlRenderBackend::SdlRenderBackend(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw std::runtime_error(std::string("no drawing surface: ") + SDL_GetError());
    createRenderer();
}

SdlRenderBackend::~SdlRenderBackend() {
    // The renderer draws into the surface, so it has to go before the surface is freed;
    // resizeSurface keeps the same order.
    destroyAll();
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderBackend::createRenderer() {
    if (surface_) {
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    } else {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
    // Untextured triangles take their blend mode from the renderer, so without this flat colours
    // would ignore their alpha. Textures carry their own mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::destroyAll() {
    // Textures belong to the renderer, and destroying it frees them too, so they are released
    // first, while their pointers are still valid.
    for (auto& o : offscreens_) SDL_DestroyTexture(o.texture);
    offscreens_.clear();
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t);
    textures_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void SdlRenderBackend::outputSize(int& width, int& height) const {
    width = height = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &width, &height);
}

std::uint32_t SdlRenderBackend::createTexture(const Bitmap& pixels) {
    // 0 means no texture was made. drawTriangles reads 0 as flat colour, so a caller has to check
    // for it.
    if (!renderer_ || pixels.empty()) return 0;
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
    if (!t) return 0;
    SDL_UpdateTexture(t, nullptr, pixels.pixels.data(), pixels.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // The counter does not restart when textures are dropped, so an old handle does not come to
    // mean a newer picture.
    std::uint32_t id = next_++;
    textures_[id] = t;
    return id;
}

void SdlRenderBackend::destroyTexture(std::uint32_t handle) {
    auto it = textures_.find(handle);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
}

void SdlRenderBackend::beginFrame(int, int, std::uint32_t clearColor) {
    if (!renderer_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    // The colour is read as 0xRRGGBB; its top byte is ignored and the frame starts opaque.
    SDL_SetRenderDrawColor(renderer_, (clearColor >> 16) & 0xFF, (clearColor >> 8) & 0xFF, clearColor & 0xFF, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::drawTriangles(std::uint32_t texture, bool smoothing, const Vertex* vertices,
                                     std::size_t vertexCount, const int* indices, std::size_t indexCount) {
    if (!renderer_) return;
    SDL_Texture* t = nullptr;
    if (texture) {
        auto it = textures_.find(texture);
        // A stale handle draws nothing; going on with a null texture would paint a flat shape
        // instead.
        if (it == textures_.end()) return;
        t = it->second;
        SDL_SetTextureScaleMode(t, smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    SDL_RenderGeometry(renderer_, t, reinterpret_cast<const SDL_Vertex*>(vertices), int(vertexCount), indices,
                       int(indexCount));
}

void SdlRenderBackend::setClip(std::optional<Rect> clip) {
    // The screen's clip survives a filter drawing offscreen in the middle of it.
    if (offscreens_.empty()) clip_ = clip;
    applyClip(clip);
}

void SdlRenderBackend::applyClip(const std::optional<Rect>& clip) {
    if (!renderer_) return;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Edges round outwards so that partly covered pixels stay visible: x from 10.4 to 20.2 becomes
    // 10 to 21, a width of 11.
    int l = int(std::floor(clip->x)), t = int(std::floor(clip->y));
    int r = int(std::ceil(clip->right())), b = int(std::ceil(clip->bottom()));
    // SDL reads an empty clip as no clip at all; an empty one must still hide everything.
    SDL_Rect rect{l, t, std::max(1, r - l), std::max(1, b - t)};
    // One pixel outside the target is a valid clip that lets nothing through.
    if (r <= l || b <= t) rect = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderBackend::endFrame() {
    // Headless there is nothing to present; readPixels takes the picture from the surface.
    if (renderer_ && !surface_) SDL_RenderPresent(renderer_);
}

void SdlRenderBackend::beginOffscreen(int width, int height) {
    if (!renderer_) return;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    // Pushed even when the texture could not be made, so that each endOffscreen still pops its own
    // entry; that one returns an empty bitmap.
    offscreens_.push_back({t, width, height});
    if (!t) return;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, t);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
}

Bitmap SdlRenderBackend::endOffscreen() {
    if (!renderer_ || offscreens_.empty()) return {};
    Offscreen o = offscreens_.back();
    offscreens_.pop_back();
    Bitmap out;
    if (o.texture) {
        out = Bitmap(o.width, o.height);
        // Reads the current target, so this must come before the texture is destroyed and the
        // target switched back.
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(), o.width * 4);
        // Blending onto a clear target leaves colours multiplied by their alpha; our bitmaps are straight.
        for (auto& p : out.pixels) {
            std::uint32_t a = p >> 24;
            if (a == 0 || a == 255) continue;
            // Divides the alpha back out, capped at 255: a stored 64 at alpha 128 gives 64 * 255 /
            // 128 = 127. Alpha 0 is skipped above, which also avoids dividing by zero.
            auto un = [&](int shift) { return std::min<std::uint32_t>(255, ((p >> shift) & 0xFF) * 255 / a); };
            p = (a << 24) | (un(16) << 16) | (un(8) << 8) | un(0);
        }
        SDL_DestroyTexture(o.texture);
    }
    // Drawing returns to the enclosing offscreen picture, or to the screen with the clip setClip
    // remembered for it.
    SDL_SetRenderTarget(renderer_, offscreens_.empty() ? nullptr : offscreens_.back().texture);
    applyClip(offscreens_.empty() ? clip_ : std::nullopt);
    return out;
}

Bitmap SdlRenderBackend::readPixels() {
    if (surface_) {
        Bitmap out(surface_->w, surface_->h);
        SDL_LockSurface(surface_);
        // Copied row by row because a surface row may be longer in memory than its pixels (pitch).
        for (int y = 0; y < surface_->h; ++y)
            std::memcpy(&out.pixels[std::size_t(y) * std::size_t(out.width)],
                        static_cast<const char*>(surface_->pixels) + std::size_t(y) * std::size_t(surface_->pitch),
                        std::size_t(out.width) * 4);
        SDL_UnlockSurface(surface_);
        for (auto& p : out.pixels) p |= 0xFF000000;
        return out;
    }
    if (!renderer_) return {};
    int w = 0, h = 0;
    outputSize(w, h);
    Bitmap out(w, h);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(), w * 4);
    return out;
}

// Leaves no renderer, so contextLost() is true and drawing calls return early until recreate().
void SdlRenderBackend::loseContext() { destroyAll(); }

int SdlRenderBackend::maxTextureSize() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return RenderBackend::maxTextureSize();
    // The software renderer reports no limit (0): it takes any size memory allows.
    int wide = info.max_texture_width, tall = info.max_texture_height;
    // The smaller side counts when both are known (8192 by 4096 gives 4096); if one is 0, the
    // other is used.
    int side = wide > 0 && tall > 0 ? std::min(wide, tall) : std::max(wide, tall);
    return side > 0 ? side : 16384;
}

bool SdlRenderBackend::stretchMayFallShort() const {
    SDL_RendererInfo info;
    return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlRenderBackend::recreate() {
    if (!renderer_) createRenderer();
    // Raised even if the renderer was still there, so owners upload again either way.
    ++generation_;
}

// Unlike loseContext this keeps the renderer and drops only the textures made by createTexture.
void SdlRenderBackend::deviceReset() {
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t);
    textures_.clear();
    ++generation_;
}

void SdlRenderBackend::resizeSurface(int width, int height) {
    if (!surface_) return;
    destroyAll();
    SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    createRenderer();
    ++generation_;
}

}  // namespace platform
