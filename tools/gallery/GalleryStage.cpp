/*
 * Wraps a headless driver in the process-wide settings the kit reads: screen size, density and
 * pop-up root. The constructor sets them and the destructor clears them, so two of these stages
 * must not overlap in time. Shots add up failures instead of throwing, and the caller reads the
 * total at the end.
 */
#include "GalleryStage.h"

#include <iostream>

#include "platform/app/Device.h"
#include "platform/kit/PopUpManager.h"
#include "platform/scene/Stage.h"

namespace gallery {

namespace {

platform::LaunchOptions options(const std::filesystem::path& shots, int width, int height, double dpi) {
    platform::LaunchOptions o;
    o.headless = true;
    o.width = width;
    o.height = height;
    o.dpi = float(dpi);
    o.shotsDir = shots.string();
    return o;
}

}  // namespace

GalleryStage::GalleryStage(const std::filesystem::path& shots, int width, int height, double dpi)
    : driver_(options(shots, width, height, dpi)) {
    platform::Device::main().setScreen({width, height});
    platform::Device::main().setDpi(dpi);
    platform::PopUpManager::setRoot(std::static_pointer_cast<platform::Container>(stage().shared_from_this()));
}

GalleryStage::~GalleryStage() {
    platform::PopUpManager::setRoot(nullptr);
    platform::Device::main().setScreen({});
    platform::Device::main().setDpi(0);
}

void GalleryStage::shoot(const std::string& name) {
    // Controls need frames to lay out and draw before the picture is taken.
    driver_.advance(0.1);
    if (driver_.screenshot(name)) {
        std::cout << name << ".png\n";
        return;
    }
    std::cerr << "sendrix-gallery: " << name << ": " << driver_.error() << "\n";
    ++failures_;
}

}  // namespace gallery
