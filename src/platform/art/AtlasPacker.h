#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/art/AtlasEntry.h"
#include "platform/base/Bitmap.h"

namespace platform {

// Packs named pictures into one atlas image. Each picture's edge pixels are repeated outward by
// `extrude` pixels so that filtering at a scaled edge never pulls in a neighbour, and at least
// `padding` transparent pixels lie between any two extruded pictures.
class AtlasPacker {
public:
    struct Options {
        int padding = 2;
        int extrude = 1;
        int maxSize = 4096;
    };
    struct Result {
        bool ok = false;
        std::string error;
        Bitmap image;
        std::vector<AtlasEntry> entries;  // in name order
    };

    static Result pack(const std::vector<std::pair<std::string, Bitmap>>& pictures, const Options& options);
    static Result pack(const std::vector<std::pair<std::string, Bitmap>>& pictures) {
        return pack(pictures, Options{});
    }

    // The names of a list file: one a line, '#' starts a comment.
    static std::vector<std::string> readNameList(std::string_view text);
    // The required names that no entry carries, in the list's order.
    static std::vector<std::string> missingNames(const std::vector<AtlasEntry>& entries,
                                                 const std::vector<std::string>& required);
};

}  // namespace platform
