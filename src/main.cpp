#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/App.h"
#include "platform/Errors.h"
#include "platform/HeadlessDriver.h"
#include "platform/Quad.h"
#include "platform/TextField.h"
#include "shell/Config.h"

namespace {

// Until the game's shell stands on it, the stage shows a button that counts its taps.
class CountButton : public platform::Container {
public:
    explicit CountButton(std::string label) : label_(std::move(label)) {
        back_ = make<platform::Quad>(320, 96, 0x2E6B9E);
        text_ = make<platform::TextField>(label_, 40);
        text_->setTouchable(false);
        auto b = text_->localBounds();
        text_->setPosition((320 - b.width) / 2, (96 - b.height) / 2);
        onTouch.connect([this](platform::TouchEvent& e) {
            if (e.phase == platform::TouchPhase::Began) back_->setColor(0x1C4A70);
            if (e.phase == platform::TouchPhase::Ended) back_->setColor(0x2E6B9E);
        });
    }
    std::string ownText() const override { return label_; }

private:
    std::string label_;
    std::shared_ptr<platform::Quad> back_;
    std::shared_ptr<platform::TextField> text_;
};

void buildScene(platform::Stage& stage) {
    stage.setBackgroundColor(0x20262E);
    auto status = stage.make<platform::TextField>("Taps: 0", 32, 0xE8E0C8);
    status->setPosition(40, 40);
    auto button = stage.make<CountButton>("TAP ME");
    button->setPosition((float(stage.stageWidth()) - 320) / 2, (float(stage.stageHeight()) - 96) / 2);
    auto taps = std::make_shared<int>(0);
    button->onTap.connect([status, taps](platform::TapEvent&) { status->setText("Taps: " + std::to_string(++*taps)); });
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = platform::LaunchOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "sendrix: %s\n", error.c_str());
        return 2;
    }
    platform::LaunchOptions::current() = *options;
    if (!options->site.empty() && !sendrix::Config::setSiteURL(options->site)) {
        std::fprintf(stderr, "sendrix: --site must be an https address, or http on this machine\n");
        return 2;
    }
    platform::setErrorHandler([](const std::string& what) { std::fprintf(stderr, "error: %s\n", what.c_str()); });
    try {
        if (options->headless) {
            platform::HeadlessDriver driver(*options);
            buildScene(driver.stage());
            driver.advance(platform::HeadlessDriver::Step);
            if (options->script.empty()) return 0;
            std::ifstream script(options->script);
            if (!script) {
                std::fprintf(stderr, "sendrix: cannot read %s\n", options->script.c_str());
                return 1;
            }
            return driver.runScript(script, std::cout, std::cerr);
        }
        platform::App app(*options);
        buildScene(app.stage());
        app.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sendrix: %s\n", e.what());
        return 1;
    }
    return 0;
}
