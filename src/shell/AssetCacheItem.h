#pragma once

#include <string>
#include <utility>

#include "platform/art/VectorArt.h"

namespace sendrix {

// One piece waiting to be rasterised into the art cache: its art, already fitted, and the name of its file.
class AssetCacheItem {
public:
    AssetCacheItem(platform::VectorArt art, std::string pieceName)
        : displayObject(std::move(art)), name(std::move(pieceName)) {}

    platform::VectorArt displayObject;
    std::string name;
};

}  // namespace sendrix
