#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "ScriptedServer.h"
#include "platform/app/Browser.h"
#include "platform/app/Device.h"
#include "support/HeadlessTest.h"
#include "platform/net/HttpClient.h"
#include "platform/store/Files.h"
#include "platform/store/KeyValueStore.h"
#include "platform/net/MainQueue.h"
#include "platform/TempFolder.h"
#include "shell/AccountSelection.h"
#include "shell/Config.h"
#include "shell/DataStore.h"
#include "shell/Game.h"
#include "shell/Loading.h"
#include "shell/LoadingAlt.h"
#include "shell/Main.h"
#include "shell/Messages.h"
#include "shell/ShellState.h"
#include "shell/Sounds.h"
#include "shell/Tutorial.h"

// The dialogs asked for and not yet closed, in order: the one showing, then the queue.
inline std::vector<sendrix::Message> dialogs() {
    using sendrix::Messages;
    std::vector<sendrix::Message> all;
    if (Messages::bAlertVisible && Messages::oCurrentMessage) all.push_back(*Messages::oCurrentMessage);
    all.insert(all.end(), Messages::aMessages.begin(), Messages::aMessages.end());
    return all;
}

// Their texts.
inline std::vector<std::string> messageTexts() {
    std::vector<std::string> texts;
    for (const auto& m : dialogs()) texts.push_back(m.text);
    return texts;
}

// A headless stage with the game object on it, a fresh local store in a temp folder, and a scripted
// server that the site root and the picture service point at. Every static of the shell starts as a
// new run would have it.
class ShellTest : public platform::HeadlessTest {
protected:
    ShellTest() {
        sendrix::ShellState::resetForNewRun();
        // Stores the shell opens by name (the art cache's version) go here, not to the shared folder of the
        // user, which every test program running beside this one would write at the same time.
        platform::Files::setDataFolder(folder / "data");
        sendrix::Config::sSiteURL = server.root();
        sendrix::Config::sPictureServiceURL = server.root().substr(0, server.root().size() - 1);
        sendrix::DataStore::useStore(std::make_shared<platform::KeyValueStore>(storeFile()));
        platform::Browser::setRecording(true);
        platform::Browser::takeOpened();
        game = stage().make<sendrix::Game>();
    }
    ~ShellTest() override {
        sendrix::Loading::undraw();
        sendrix::LoadingAlt::undraw();
        game->removeFromParent(true);
        game.reset();
        // Handlers of a disposed game never run; let the client drop them now.
        settle();
        sendrix::DataStore::useStore(nullptr);
        sendrix::Config::sSiteURL = siteURL_;
        sendrix::Config::sPictureServiceURL = pictureURL_;
        platform::Device::main().setSystem("desktop");
        sendrix::ShellState::resetForNewRun();
        platform::Files::setDataFolder({});
    }

    std::filesystem::path storeFile() const { return folder / "qezstable.db"; }

    // The client as it starts again on the same device: a new game object that loads the same store.
    void restart() {
        game->removeFromParent(true);
        sendrix::ShellState::resetForNewRun();
        sendrix::DataStore::useStore(std::make_shared<platform::KeyValueStore>(storeFile()));
        game = stage().make<sendrix::Game>();
        sendrix::DataStore::getUserData(*game);
    }

    // What is on the device now, read as a separate run would.
    std::shared_ptr<platform::KeyValueStore> onDevice() const {
        return std::make_shared<platform::KeyValueStore>(storeFile());
    }

    // Runs the main thread's queue until every request has been answered (or failed); false when that never
    // happened within a generous bound.
    static bool settle(int rounds = 20000) {
        for (int i = 0; i < rounds; ++i) {
            platform::MainQueue::instance().drain();
            if (platform::HttpClient::main().inFlight() == 0 && platform::MainQueue::instance().empty()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return false;
    }

    TempFolder folder;
    ScriptedServer server;
    std::shared_ptr<sendrix::Game> game;

private:
    std::string siteURL_ = sendrix::Config::sSiteURL;
    std::string pictureURL_ = sendrix::Config::sPictureServiceURL;
};
