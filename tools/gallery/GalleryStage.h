#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/headless/HeadlessDriver.h"

namespace gallery {

// A headless stage of a given size on a screen of a given density whose screenshots go to one folder; the
// stage is also the pop-up root. A failed shot is remembered and the gallery goes on with the next.
class GalleryStage {
public:
    GalleryStage(const std::filesystem::path& shots, int width, int height, double dpi);
    ~GalleryStage();
    GalleryStage(const GalleryStage&) = delete;
    GalleryStage& operator=(const GalleryStage&) = delete;

    platform::HeadlessDriver& driver() { return driver_; }
    platform::Stage& stage() { return driver_.stage(); }

    // Lets the frame clock run a little, then writes NAME.png.
    void shoot(const std::string& name);
    int failures() const { return failures_; }

private:
    platform::HeadlessDriver driver_;
    int failures_ = 0;
};

}  // namespace gallery
