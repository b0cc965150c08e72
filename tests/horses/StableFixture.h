#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/app/Device.h"
#include "platform/kit/Button.h"
#include "platform/kit/Control.h"
#include "platform/scene/FrameClip.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/anim/FrameClock.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Image.h"
#include "platform/store/KeyValueStore.h"
#include "platform/net/MainQueue.h"
#include "platform/TempFolder.h"
#include "horses/HorsePortraitClip.h"
#include "horses/Stables.h"
#include "records/HorseData.h"
#include "platform/store/Files.h"
#include "shell/AccountNag.h"
#include "shell/Assets.h"
#include "shell/Config.h"
#include "shell/DataStore.h"
#include "shell/Game.h"
#include "shell/Map.h"
#include "shell/Messages.h"
#include "shell/ShellState.h"
#include "support/ServerFixture.h"
#include "theme/SendrixTheme.h"
#include "theme/ThemedStage.h"

// The stable on a themed headless stage, with the game object talking to a real server on a loopback port.
// The screen the stage stands for: a desktop window unless a test asks for a phone.
struct StableScreen {
    int width = 1280, height = 720;
    double dpi = 326;
    const char* os = "desktop";
};

class StableTest : public ::testing::Test {
protected:
    explicit StableTest(StableScreen size = {}) : screen(size.width, size.height, size.dpi) {
        platform::Device::main().setSystem(size.os);
        sendrix::ShellState::resetForNewRun();
        sendrix::DataStore::useStore(std::make_shared<platform::KeyValueStore>(folder / "store.db"));
        // One art cache for the whole program, made at this stage's size on first use.
        static TempFolder data;
        platform::Files::setDataFolder(data.path());
        sendrix::AssetSettings art;
        art.version = "2.802";
        art.stageWidth = size.width;
        art.stageHeight = size.height;
        sendrix::Assets::configure(art);
        game = screen.stage().make<sendrix::Game>();
    }
    ~StableTest() override {
        sendrix::Stables::undraw();
        sendrix::Stables::aHorses.clear();
        game->removeFromParent(true);
        game.reset();
        settle();
        sendrix::ShellState::resetForNewRun();
        sendrix::Assets::configure({});
        sendrix::Config::sSiteURL = siteURL_;
        platform::Device::main().setSystem("desktop");
    }

    // Logs in on the server as the client would and hands the session to the game object.
    void playAsTemporary() {
        auto r = server().post("login-temporary.php", "", {{"macs", "aa:bb:cc:dd:ee:41"}});
        session(r, 1);
    }
    void playAsRegistered(const std::string& email) {
        int code = -1;
        server().admin({"create-player", email}, "secret-1\n", &code);
        ASSERT_EQ(code, 0);
        session(server().post("login.php", "", {{"un", email}, {"pw", "secret-1"}}), 2);
    }
    void session(sendrix::testing::Vars r, int mode) {
        server().token = r["token"];
        game->sToken = r["token"];
        game->nUserID = std::stod(r["pid"].empty() ? "0" : r["pid"]);
        game->nAccountMode = mode;
    }

    // Runs the main queue until every request has been answered, with the clock moving on meanwhile.
    bool settle() {
        for (int i = 0; i < 20000; ++i) {
            platform::MainQueue::instance().drain();
            platform::Control::validateAll();
            if (platform::HttpClient::main().inFlight() == 0 && platform::MainQueue::instance().empty()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return false;
    }
    void openOwnStable() {
        sendrix::Stables::init();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(sendrix::Stables::onStage);
    }

    // Every picture under the stable's scene that shows this atlas texture.
    static int countPictures(const std::string& atlasName) {
        auto texture = sendrix::SendrixTheme::texture(atlasName);
        int n = 0;
        std::function<void(const platform::DisplayObject&)> walk = [&](const platform::DisplayObject& o) {
            if (!o.visible()) return;
            if (auto* image = dynamic_cast<const platform::Image*>(&o); image && texture && image->texture() == texture)
                ++n;
            if (auto* box = dynamic_cast<const platform::Container*>(&o))
                for (const auto& child : box->children()) walk(*child);
        };
        if (sendrix::Stables::container) walk(*sendrix::Stables::container);
        return n;
    }
    // The dialog showing, then those waiting behind it.
    static std::vector<sendrix::Message> dialogs() {
        std::vector<sendrix::Message> all;
        if (sendrix::Messages::bAlertVisible && sendrix::Messages::oCurrentMessage)
            all.push_back(*sendrix::Messages::oCurrentMessage);
        for (const auto& m : sendrix::Messages::aMessages)
            if (!sendrix::Messages::oCurrentMessage || m.id != sendrix::Messages::oCurrentMessage->id) all.push_back(m);
        return all;
    }
    static std::vector<std::string> messageTexts() {
        std::vector<std::string> texts;
        for (const auto& m : dialogs()) texts.push_back(m.text);
        return texts;
    }
    static void clearDialogs() {
        sendrix::Messages::clearMessages();
        sendrix::Messages::oCurrentMessage.reset();
    }

    sendrix::ThemedStage screen;
    // The server starts on first use: the tests that feed the screen replies of their own need none.
    sendrix::testing::TestServer& server() {
        if (!server_) {
            server_ = std::make_unique<sendrix::testing::TestServer>();
            sendrix::Config::sSiteURL = server_->siteUrl();
        }
        return *server_;
    }
    TempFolder folder;
    std::shared_ptr<sendrix::Game> game;

private:
    std::unique_ptr<sendrix::testing::TestServer> server_;
    std::string siteURL_ = sendrix::Config::sSiteURL;
};
