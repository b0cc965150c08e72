/*
 * Keeps the pixels of a root texture and its copy on the device in step. Sub-textures hold only a
 * region and pass every request for a handle to their root, so a whole atlas shares one upload. A
 * handle counts as good only while both the backend and its generation match those recorded at
 * upload; otherwise the pixels are sent again from the kept source, the pending bitmap or the
 * restore handler.
 */
#include "platform/render/Texture.h"

#include "platform/render/RenderBackend.h"

namespace platform {

std::shared_ptr<Texture> Texture::fromBitmap(Bitmap bitmap, float scale, bool keepSource) {
    auto t = std::make_shared<Texture>();
    // Written as a negation so that NaN falls back to 1 as well as zero and negative scales.
    if (!(scale > 0)) scale = 1;
    t->scale_ = scale;
    t->pixelWidth_ = std::max(0, bitmap.width);
    t->pixelHeight_ = std::max(0, bitmap.height);
    t->region_ = {0, 0, float(t->pixelWidth_) / scale, float(t->pixelHeight_) / scale};
    t->keepSource_ = keepSource;
    // The sizes were read above because the bitmap is moved from here. Pixels in pending_ serve
    // one upload only; later ones rely on the restore handler.
    if (keepSource)
        t->source_ = std::move(bitmap);
    else
        t->pending_ = std::move(bitmap);
    return t;
}

std::shared_ptr<Texture> Texture::sub(const std::shared_ptr<Texture>& parent, Rect region, Rect frame) {
    if (!parent) return nullptr;
    auto t = std::make_shared<Texture>();
    // A sub-texture of a sub-texture still points at the pixels' owner, its region moved into root space.
    const Rect& base = parent->region_;
    t->root_ = parent->root_ ? parent->root_ : parent;
    Rect r{base.x + region.x, base.y + region.y, std::max(0.f, region.width), std::max(0.f, region.height)};
    // Never reach outside the parent's pixels.
    t->region_ = r.intersected(base);
    if (t->region_.empty()) t->region_ = {base.x, base.y, 0, 0};
    t->scale_ = parent->scale();
    if (!frame.empty()) {
        t->frame_ = frame;
        t->hasFrame_ = true;
    }
    return t;
}

float Texture::width() const { return hasFrame_ ? frame_.width : region_.width; }
float Texture::height() const { return hasFrame_ ? frame_.height : region_.height; }

Texture::~Texture() {
    if (root_ || !handle_) return;
    // The weak pointer lets the backend die first. A different generation means the handle went
    // with an earlier context, so there is nothing to destroy.
    if (auto backend = backend_.lock(); backend && backend->generation() == generation_)
        backend->destroyTexture(handle_);
}

std::uint32_t Texture::deviceHandle(const std::shared_ptr<RenderBackend>& backend) {
    if (root_) return root_->deviceHandle(backend);
    if (!backend) return 0;
    auto current = backend_.lock();
    if (handle_ && current == backend && generation_ == backend->generation()) return handle_;
    // The texture is moving to another backend, so its copy on the old one is released if that
    // context is still current.
    if (handle_ && current && current != backend && generation_ == current->generation())
        current->destroyTexture(handle_);
    handle_ = 0;
    const Bitmap* pixels = nullptr;
    Bitmap restored;
    if (keepSource_) {
        pixels = &source_;
    } else if (!pending_.empty()) {
        pixels = &pending_;
    } else if (restore_) {
        restored = restore_();
        pixels = &restored;
    }
    // The handle was cleared above, so a later call tries again.
    if (!pixels || pixels->empty()) return 0;
    handle_ = backend->createTexture(*pixels);
    backend_ = backend;
    generation_ = backend->generation();
    pending_ = Bitmap();
    return handle_;
}

}  // namespace platform
