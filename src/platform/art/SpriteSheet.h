#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Bitmap.h"
#include "platform/render/Texture.h"

namespace platform {

struct SpriteRect {
    double x = 0, y = 0, width = 0, height = 0;
};

// A named cut of a sprite sheet. `frame` is the untrimmed frame the cut sits in: its x and y are the
// frame's corner relative to the cut's (zero or negative), so every pose of an animation can share one
// frame size and the figure's reference point stays put from pose to pose. No frame: the cut is its frame.
struct SpriteRegion {
    std::string name;
    SpriteRect region;
    std::optional<SpriteRect> frame;
};

// One rasterised picture cut into named regions, which frame clips show one after another.
class SpriteSheet {
public:
    // Where a cut's pixels go inside its frame, and the frame's size.
    struct Placement {
        double offsetX = 0, offsetY = 0, frameWidth = 0, frameHeight = 0;
    };

    SpriteSheet() = default;
    // `regions` are measured on the art at scale 1; the sheet was rasterised at `scale`, so every number
    // is multiplied by it.
    SpriteSheet(Bitmap bitmap, std::vector<SpriteRegion> regions, double scale = 1);

    const Bitmap& bitmap() const { return bitmap_; }
    // Hands the pixels over (for an upload) and keeps only the regions.
    Bitmap takeBitmap() { return std::move(bitmap_); }

    const std::vector<SpriteRegion>& regions() const { return regions_; }
    const SpriteRegion* region(std::string_view name) const;
    // The regions whose names begin with the prefix, in name order: the frames of one clip.
    std::vector<const SpriteRegion*> regionsWithPrefix(std::string_view prefix) const;

    static Placement placement(const SpriteRegion& region);
    // Sub-textures of the sheet's uploaded texture for the regions with that prefix, in name order, each in
    // its frame: the frames of a FrameClip.
    std::vector<std::shared_ptr<Texture>> textures(const std::shared_ptr<Texture>& sheet,
                                                   std::string_view prefix) const;
    // The cut drawn into a transparent bitmap of its frame's size (whole pixels).
    Bitmap frameBitmap(const SpriteRegion& region) const;

private:
    Bitmap bitmap_;
    std::vector<SpriteRegion> regions_;
};

}  // namespace platform
