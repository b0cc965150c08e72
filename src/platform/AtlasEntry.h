#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One picture in the texture atlas: where its pixels lie in the atlas image, and the frame it sits in
// when drawn (frameX and frameY are the offset of the frame's corner from the pixels' corner, zero or
// negative; an untrimmed picture has frame 0, 0, width, height).
struct AtlasEntry {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    int frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;

    // The descriptor file: one entry a line, "name x y w h frameX frameY frameW frameH"; lines starting
    // with '#' and empty lines are ignored.
    static std::string writeDescriptor(const std::vector<AtlasEntry>& entries);
    static std::optional<std::vector<AtlasEntry>> readDescriptor(std::string_view text, std::string* error = nullptr);
};

}  // namespace platform
