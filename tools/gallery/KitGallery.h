#pragma once

#include <filesystem>

namespace gallery {

// The control kit's gallery: kit-demo.png in the folder. Returns the number of pictures it could not write.
class KitGallery {
public:
    static int shoot(const std::filesystem::path& folder);
};

}  // namespace gallery
