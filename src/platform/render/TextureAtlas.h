#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace platform {

// Many named pictures packed into one texture, described by a small text descriptor.
//
// Descriptor format, one entry a line, fields separated by spaces or tabs, blank lines and lines starting
// with '#' ignored:
//
//     name x y w h [frameX frameY frameW frameH] [centre cx cy cw ch]
//
// x y w h: the entry's rectangle in atlas pixels. frameX frameY frameW frameH: the untrimmed frame around
// it (frameX/frameY are zero or negative: where the trimmed picture sits inside its original), omitted
// when the entry is not trimmed. centre cx cy cw ch: the nine-slice centre cell, in the entry's own pixels
// relative to its untrimmed frame. Names have no spaces. A malformed line is skipped and reported; a
// repeated name keeps its first entry. The atlas packer pads and extrudes entries so smoothing never bleeds.
class TextureAtlas {
public:
    struct Entry {
        Rect region;  // atlas pixels
        std::optional<Rect> frame;  // untrimmed frame, pixels
        std::optional<Rect> centre;  // nine-slice centre cell, pixels
    };

    // Parses the descriptor; errors collects one message per skipped line (never throws).
    TextureAtlas(std::shared_ptr<Texture> texture, const std::string& descriptor,
                 std::vector<std::string>* errors = nullptr);

    // The atlas from an image file and a descriptor file; null when either cannot be read.
    static std::shared_ptr<TextureAtlas> load(const std::string& imagePath, const std::string& descriptorPath,
                                              float scale = 1, std::vector<std::string>* errors = nullptr);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Null for a name the descriptor lacks.
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    // Every texture whose name begins with prefix, in name order.
    std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix) const;
    std::vector<std::string> getNames(const std::string& prefix = {}) const;
    // The entry's nine-slice centre in points, when the descriptor gives one.
    std::optional<Rect> getCentre(const std::string& name) const;
    const Entry* entry(const std::string& name) const;

private:
    std::shared_ptr<Texture> texture_;
    std::map<std::string, Entry> entries_;
    mutable std::map<std::string, std::shared_ptr<Texture>> made_;
};

}  // namespace platform
