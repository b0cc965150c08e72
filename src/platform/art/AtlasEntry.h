#pragma once

#include <string>
#include <vector>

namespace platform {

// One picture in the texture atlas: where its pixels lie in the atlas image, and the frame it sits in
// when drawn (frameX and frameY are the offset of the frame's corner from the pixels' corner, zero or
// negative; an untrimmed picture has frame 0, 0, width, height).
struct AtlasEntry {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    int frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;

    bool trimmed() const { return frameX != 0 || frameY != 0 || frameWidth != width || frameHeight != height; }

    // The descriptor that TextureAtlas reads: one entry a line, "name x y w h", followed by
    // "frameX frameY frameW frameH" for a trimmed picture.
    static std::string writeDescriptor(const std::vector<AtlasEntry>& entries);
};

}  // namespace platform
