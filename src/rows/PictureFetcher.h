#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class ImageLoader;
class TextureCache;
}  // namespace platform

namespace sendrix {

// Pictures by address (players' pictures in the friend and chat rows) come from any web host, so each one
// is fetched with the game's request time-out and refused when its download or its pixel size is too big;
// a refused or broken picture leaves the picture's place empty.
struct PictureLimits {
    static constexpr std::size_t maxBytes = 4 << 20;
    static constexpr int maxWidth = 4096, maxHeight = 4096;
};

// Where the friend and chat rows keep the pictures they fetched; start-up hands it the game's shared cache.
struct RowPictures {
    static std::shared_ptr<platform::TextureCache> cache;
    // A player's picture from its address; a player without one ("") shows the no-avatar picture.
    static void show(platform::ImageLoader& loader, const std::string& address);
};

// Installs the image loaders' fetcher; start-up calls it once, before any list shows a picture.
void installPictureFetcher();

// Whether the bytes start like a PNG, JPEG or GIF whose stated size lies within the limits.
bool pictureWithinLimits(const std::vector<std::uint8_t>& bytes, int maxWidth = PictureLimits::maxWidth,
                         int maxHeight = PictureLimits::maxHeight);

}  // namespace sendrix
