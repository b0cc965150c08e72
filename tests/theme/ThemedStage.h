#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "platform/kit/Control.h"
#include "platform/app/Device.h"
#include "platform/store/Files.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Image.h"
#include "platform/scene/NineSliceImage.h"
#include "platform/kit/PopUpManager.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

// A headless stage of a given size on a screen of a given density, with the theme made over the built
// assets, as start-up makes it. Screenshots go to the test's temp folder.
class ThemedStage {
public:
    ThemedStage(int width = 1280, int height = 720, double dpi = 326) : driver_(options(width, height)) {
        platform::Device::main().setScreen({width, height});
        platform::Device::main().setDpi(dpi);
        platform::Files::setAppFolder(SENDRIX_TEST_ASSET_DIR);
        platform::PopUpManager::setRoot(std::static_pointer_cast<platform::Container>(stage().shared_from_this()));
        theme_ = std::make_unique<SendrixTheme>(stage());
    }
    ~ThemedStage() {
        theme_.reset();
        platform::PopUpManager::setRoot(nullptr);
        platform::Device::main().setScreen({});
        platform::Device::main().setDpi(0);
    }

    platform::HeadlessDriver& driver() { return driver_; }
    platform::Stage& stage() { return driver_.stage(); }
    SendrixTheme& theme() { return *theme_; }

    // A control with style names, added to the stage and brought up to date.
    template <class T>
    std::shared_ptr<T> show(std::shared_ptr<T> control, std::initializer_list<const char*> names = {}) {
        for (const char* n : names) control->addStyleName(n);
        stage().add(control);
        platform::Control::validateAll();
        return control;
    }

    // The atlas texture a skin or picture shows (null for none or another kind of object).
    static std::shared_ptr<platform::Texture> textureOf(const platform::DisplayObject* skin) {
        if (auto* n = dynamic_cast<const platform::NineSliceImage*>(skin)) return n->texture();
        if (auto* i = dynamic_cast<const platform::Image*>(skin)) return i->texture();
        return nullptr;
    }
    // The atlas name of a texture ("" when it is none of the atlas's).
    static std::string atlasName(const std::shared_ptr<platform::Texture>& texture) {
        if (!texture || !SendrixTheme::atlas) return {};
        for (const auto& name : SendrixTheme::atlas->getNames())
            if (SendrixTheme::atlas->getTexture(name) == texture) return name;
        return {};
    }
    static std::string skinName(const platform::DisplayObject* skin) { return atlasName(textureOf(skin)); }

private:
    static platform::LaunchOptions options(int width, int height) {
        platform::LaunchOptions o;
        o.headless = true;
        o.width = width;
        o.height = height;
        o.shotsDir = ::testing::TempDir();
        return o;
    }

    platform::HeadlessDriver driver_;
    std::unique_ptr<SendrixTheme> theme_;
};

}  // namespace sendrix
