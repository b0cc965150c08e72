#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/base/Bitmap.h"
#include "platform/base/Geometry.h"
#include "platform/base/LiveCount.h"

namespace platform {

class RenderBackend;

// A picture the renderer can draw: a root texture owns pixels uploaded to the graphics device (no mipmaps);
// a sub-texture is a region of a root texture, optionally inside a larger untrimmed frame.
//
// Sizes are in points: texture pixels divided by the texture scale, so art made at scale 2 draws at the
// same size as art made at scale 1, only sharper.
//
// The device copy is made lazily on first draw and again after the graphics context was lost. A texture
// that keeps its source re-uploads from it; one that does not calls its restore handler, which must hand
// back the pixels (for example by reading the file again).
class Texture : public std::enable_shared_from_this<Texture> {
public:
    using RestoreHandler = std::function<Bitmap()>;

    static std::shared_ptr<Texture> fromBitmap(Bitmap bitmap, float scale = 1, bool keepSource = true);

    // region: in the parent's points. frame: the untrimmed frame around the region, in points, relative to
    // the region's origin (x/y are zero or negative offsets); an empty frame means the region itself.
    static std::shared_ptr<Texture> sub(const std::shared_ptr<Texture>& parent, Rect region, Rect frame = {});

    // The drawn size, in points (the frame's size when there is one).
    float width() const;
    float height() const;
    float scale() const { return root_ ? root_->scale_ : scale_; }
    const Rect& region() const { return region_; }  // within the root, in points
    const Rect& frame() const { return frame_; }  // relative to the region's origin
    bool hasFrame() const { return hasFrame_; }

    // The root texture that holds the pixels (this one for a root).
    const Texture& root() const { return root_ ? *root_ : *this; }
    Texture& root() { return root_ ? *root_ : *this; }
    int pixelWidth() const { return root().pixelWidth_; }
    int pixelHeight() const { return root().pixelHeight_; }

    // The kept source pixels (empty when not kept).
    const Bitmap& source() const { return root().source_; }
    void setRestoreHandler(RestoreHandler handler) { root().restore_ = std::move(handler); }

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The renderer's side: the device handle of the root, uploading (or restoring) it when needed.
    // Returns 0 when there are no pixels to upload.
    std::uint32_t deviceHandle(const std::shared_ptr<RenderBackend>& backend);

    Texture() = default;  // use fromBitmap or sub

    // Textures alive now, roots and regions together (a leak shows as a count that keeps growing).
    static std::int64_t alive() { return LiveCount<Texture>::alive(); }

private:
    std::shared_ptr<Texture> root_;  // null for a root
    Rect region_;
    Rect frame_;
    bool hasFrame_ = false;
    float scale_ = 1;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    Bitmap source_;
    bool keepSource_ = true;
    Bitmap pending_;  // pixels waiting for their first upload when the source is not kept
    RestoreHandler restore_;
    std::weak_ptr<RenderBackend> backend_;
    std::uint64_t generation_ = 0;
    std::uint32_t handle_ = 0;
    [[no_unique_address]] LiveCount<Texture> counted_;
};

}  // namespace platform
