/*
 * Base fixture for shell tests that need art, sounds and pop-ups. The constructor points
 * process-wide platform objects at this test's stage, and the destructor clears what is tied to
 * it, while the opened sound player and loaded sounds stay for the next test. In between, a test
 * acts on the stage and reads the outcome through the small helpers below.
 */
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ShellTest.h"
#include "platform/app/Device.h"
#include "platform/store/Files.h"
#include "platform/anim/FrameClock.h"
#include "platform/kit/PopUpManager.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/anim/Tweens.h"
#include "shell/MessageAlert.h"
#include "shell/PageFX.h"
#include "shell/SoundAssets.h"
#include "shell/Sounds.h"
#include "theme/SendrixTheme.h"

// The shell's headless stage dressed as the game dresses it: the packaged art and theme, sound effects
// that note what they play, the pop-up root on this stage.
class ThemedShellTest : public ShellTest {
protected:
    ThemedShellTest() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        platform::Device::main().setScreen({1280, 720});
        platform::Device::main().setDpi(96);
        platform::Files::setAppFolder(SENDRIX_TEST_ASSET_DIR);
        // shared_from_this gives a pointer to the type that declares it, so it is cast down to the
        // Container wanted here.
        platform::PopUpManager::setRoot(std::static_pointer_cast<platform::Container>(stage().shared_from_this()));
        theme_ = std::make_unique<sendrix::SendrixTheme>(stage());
        auto& player = platform::SoundPlayer::main();
        // Player and sound assets outlive a fixture, so only the first test in the process pays
        // for loading them.
        if (!player.isOpen()) player.open();
        if (!sendrix::SoundAssets::isLoaded())
            sendrix::SoundAssets::load(std::string(SENDRIX_TEST_ASSET_DIR) + "/sounds");
        sendrix::Sounds::applicationActive = {};
        sendrix::Sounds::racesOnStage = {};
        sendrix::Sounds::initSounds();
        // Drops whatever was noted before, so that played() starts with this test's own sounds.
        player.takePlayed();
        sendrix::PageFX::isTransitioning = false;
    }
    ~ThemedShellTest() override {
        // Alerts, tweens and theme go while the pop-up root is still set; the base class, which
        // owns the driver, is destroyed after this body.
        sendrix::Messages::clearMessages();
        platform::Tweens::main().killAll();
        sendrix::PageFX::isTransitioning = false;
        sendrix::PageFX::clearPanelHistory();
        theme_.reset();
        platform::PopUpManager::setRoot(nullptr);
        platform::Device::main().setScreen({});
        platform::Device::main().setDpi(0);
    }

    static std::vector<std::string> played() { return platform::SoundPlayer::main().takePlayed(); }
    // Settles layout and lets a frame pass.
    void frame(double seconds = 0.05) {
        platform::Control::validateAll();
        driver.advance(seconds);
    }
    // Lays out first, so a text set just before the call is found without a frame passing.
    bool shows(const std::string& text) {
        platform::Control::validateAll();
        return driver.showsText(text);
    }
    std::vector<std::string> buttonsShown() {
        std::vector<std::string> labels;
        // Empty also stands for an alert without a button group, not just for no alert.
        if (!sendrix::Messages::bAlertVisible || !sendrix::Messages::alert) return labels;
        if (auto* group = sendrix::Messages::alert->buttonGroupFooter())
            for (const auto& item : group->dataProvider()) labels.push_back(item.label);
        return labels;
    }

    std::unique_ptr<sendrix::SendrixTheme> theme_;
};
