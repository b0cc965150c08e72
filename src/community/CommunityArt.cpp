/*
 * Turns packaged vector pieces into images of the size a page asks for: each piece goes through
 * one helper that scales, tints and rasterizes it, and gives null when there is nothing to draw.
 */
#include "community/CommunityArt.h"

#include <cstdint>

#include "platform/art/VectorArt.h"
#include "platform/render/Texture.h"
#include "platform/scene/Image.h"
#include "shell/Assets.h"

namespace sendrix {

std::shared_ptr<platform::Image> CommunityArt::stretched(const std::string& name, float width, float height,
                                                         std::uint32_t rimColour) {
    if (width < 1 || height < 1) return nullptr;
    auto art = Assets::library().create(name);
    if (!art || art->naturalWidth() <= 0 || art->naturalHeight() <= 0) return nullptr;
    if (rimColour) art->part("rim").tint(rimColour);
    // Each axis has its own factor, so proportions are not kept: art of 100 by 50 asked for at 300
    // by 100 is scaled by 3 and by 2.
    art->setScale(width / art->naturalWidth(), height / art->naturalHeight());
    platform::Bitmap pixels = art->rasterize();
    if (pixels.empty()) return nullptr;
    return std::make_shared<platform::Image>(platform::Texture::fromBitmap(std::move(pixels), 1, true));
}

std::shared_ptr<platform::Image> CommunityArt::podiumPlate(int place, float width, float height) {
    static const std::uint32_t Rims[] = {0xEDD56A, 0xC9CED3, 0xC98B3C};
    // A place outside 0 to 2 takes the last rim colour instead of reading past the array.
    return stretched("PodiumPlate", width, height, Rims[place < 0 || place > 2 ? 2 : place]);
}

std::shared_ptr<platform::Image> CommunityArt::board(float width, float height) {
    return stretched("ShoutboxBoard", width, height);
}

std::shared_ptr<platform::Image> CommunityArt::syndicateCard(float width, float height) {
    return stretched("SyndicateCard", width, height);
}

}  // namespace sendrix
