#pragma once

// The horse services' screens on a themed headless stage of a chosen size, with the game object, the packaged
// art and sounds, and a scripted server the site root points at:
//
//     class MyTest : public ServicesTest {};          // 1280x720; ServicesTest({2340, 1080, 400}) for a phone
//     server.answer("random-name.php", "hname=Lucky+Star");
//     HorseNamer::init(game->getHorse(5));
//     settle();                                        // replies in, delays and slides over
//     EXPECT_TRUE(shows("Lucky Star"));

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/anim/Tweens.h"
#include "platform/input/Key.h"
#include "platform/kit/Control.h"
#include "platform/net/HttpClient.h"
#include "platform/net/MainQueue.h"
#include "platform/scene/Stage.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/store/Files.h"
#include "platform/store/KeyValueStore.h"
#include "services/ColourPicker.h"
#include "services/HorseNamer.h"
#include "shell/Config.h"
#include "shell/DataStore.h"
#include "shell/Game.h"
#include "shell/Loading.h"
#include "shell/LoadingAlt.h"
#include "shell/Messages.h"
#include "shell/PageFX.h"
#include "shell/ScriptedServer.h"
#include "shell/SoundAssets.h"
#include "shell/Sounds.h"
#include "shell/Tutorial.h"
#include "theme/ThemedStage.h"

struct StageSize {
    int width = 1280, height = 720;
    double dpi = 96;
};
inline void PrintTo(const StageSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class ServicesTest : public ::testing::Test {
protected:
    explicit ServicesTest(StageSize size = {}) : screen_(size.width, size.height, size.dpi) {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        platform::Files::setDataFolder(folder.path());
        sendrix::DataStore::useStore(std::make_shared<platform::KeyValueStore>(folder / "store.db"));
        siteURL_ = sendrix::Config::sSiteURL;
        sendrix::Config::sSiteURL = server.root();
        auto& player = platform::SoundPlayer::main();
        if (!player.isOpen()) player.open();
        if (!sendrix::SoundAssets::isLoaded())
            sendrix::SoundAssets::load(std::string(SENDRIX_TEST_ASSET_DIR) + "/sounds");
        sendrix::Sounds::muted = false;
        sendrix::Sounds::applicationActive = {};
        sendrix::Sounds::racesOnStage = {};
        sendrix::Sounds::initSounds();
        resetStatics();
        game = stage().make<sendrix::Game>();
        // Start-up wires the device keys so; the game is not started here.
        stage().onKey = [this](platform::Key key) { game->onKeyDown(key); };
        player.takePlayed();
    }
    ~ServicesTest() override {
        sendrix::ColourPicker::undraw();
        sendrix::HorseNamer::undraw();
        sendrix::Loading::undraw();
        sendrix::LoadingAlt::undraw();
        sendrix::Messages::clearMessages();
        game->removeFromParent(true);
        game.reset();
        // Handlers of a disposed game never run; let the client drop them now.
        drain();
        platform::Tweens::main().killAll();
        resetStatics();
        sendrix::DataStore::useStore(nullptr);
        sendrix::Config::sSiteURL = siteURL_;
    }

    static void resetStatics() {
        using namespace sendrix;
        Messages::clearMessages();
        Messages::oCurrentMessage.reset();
        Messages::alert.reset();
        Loading::loadCount = 0;
        PageFX::isTransitioning = false;
        PageFX::clearPanelHistory();
        Tutorial::nTutorialStep = 0;
        Tutorial::sCurrentTriggerName.clear();
        ColourPicker::aColours.clear();
        ColourPicker::bPalInit = true;
    }

    platform::Stage& stage() { return screen_.stage(); }
    platform::HeadlessDriver& driver() { return screen_.driver(); }
    float width() { return float(stage().stageWidth()); }
    float height() { return float(stage().stageHeight()); }

    // Until every reply is in and the delayed shows and slides are over; false when that never happened.
    bool settle() {
        for (int i = 0; i < 200; ++i) {
            if (!driver().settle(5)) return false;
            if (!sendrix::PageFX::isTransitioning && platform::HttpClient::main().inFlight() == 0) {
                driver().advance(0.5);  // the panels' slides
                return true;
            }
            driver().advance(0.1);
        }
        return false;
    }
    // Only the network: replies handled, the clock left where it is.
    static void drain() {
        for (int i = 0; i < 20000; ++i) {
            platform::MainQueue::instance().drain();
            if (platform::HttpClient::main().inFlight() == 0 && platform::MainQueue::instance().empty()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    bool shows(const std::string& text) {
        platform::Control::validateAll();
        return driver().showsText(text);
    }
    bool tap(const std::string& text) { return driver().tap(text); }
    // Taps the middle of the named object (pictures and icon buttons carry names, not texts).
    bool tapName(const std::string& name) {
        platform::Control::validateAll();
        auto* object = findNamed(stage(), name);
        if (!object) return false;
        auto b = object->boundsIn(nullptr);
        return driver().tapAt(b.x + b.width / 2, b.y + b.height / 2);
    }
    static platform::DisplayObject* findNamed(platform::DisplayObject& from, const std::string& name) {
        if (!from.visible()) return nullptr;
        if (from.name() == name) return &from;
        if (auto* box = dynamic_cast<platform::Container*>(&from))
            for (int i = box->numChildren() - 1; i >= 0; --i)
                if (auto* hit = findNamed(*box->childAt(i), name)) return hit;
        return nullptr;
    }
    static std::vector<std::string> played() { return platform::SoundPlayer::main().takePlayed(); }

    // The requests the scripted server saw for one script, in order.
    std::vector<ScriptedServer::Seen> requests(const std::string& script) {
        std::vector<ScriptedServer::Seen> out;
        for (const auto& seen : server.seen())
            if (seen.target.rfind("/app/" + script, 0) == 0) out.push_back(seen);
        return out;
    }
    // A request's own query: what the screen put behind the script's name, before the common keys.
    static std::string ownQuery(const ScriptedServer::Seen& seen) {
        auto q = seen.target.find('?');
        auto common = seen.target.find("tok=");
        if (q == std::string::npos || common == std::string::npos || common <= q + 1) return "";
        return seen.target.substr(q + 1, common - q - 2);
    }

    // The dialogs asked for and not closed: the one showing, then the queue.
    static std::vector<std::string> dialogTexts() {
        using sendrix::Messages;
        std::vector<std::string> all;
        if (Messages::bAlertVisible && Messages::oCurrentMessage) all.push_back(Messages::oCurrentMessage->text);
        for (const auto& m : Messages::aMessages)
            if (!Messages::oCurrentMessage || m.id != Messages::oCurrentMessage->id) all.push_back(m.text);
        return all;
    }

    // NAME.png in the test's temp folder, and also in SENDRIX_SHOTS when that names a folder to keep it in.
    bool screenshot(const std::string& name) {
        driver().advance(0.1);
        if (!driver().screenshot(name)) return false;
        const char* keep = std::getenv("SENDRIX_SHOTS");
        if (keep && *keep) {
            std::error_code ec;
            std::filesystem::create_directories(keep, ec);
            std::filesystem::copy_file(std::filesystem::path(::testing::TempDir()) / (name + ".png"),
                                       std::filesystem::path(keep) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        return true;
    }

    TempFolder folder;
    ScriptedServer server;
    std::shared_ptr<sendrix::Game> game;

private:
    sendrix::ThemedStage screen_;
    std::string siteURL_;
};
