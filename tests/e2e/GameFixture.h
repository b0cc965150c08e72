#pragma once

// The real client, headless and in this process, against the real stand-in server: a fresh data folder, the
// server on a free loopback port with a fresh database, the stage at a chosen size and density, and Game
// started as the program starts it. Tests act as a player does:
//
//     sendrix::testing::GameFixture game;        // 1280x720; GameFixture game({2340, 1080, 400}) for a phone
//     game.start();                              // launch to the title menu, settled
//     game.tap("PLAY");                          // a control by its text; tapName("back") by its name
//     game.settle();                             // until fades, delays and replies are done
//     game.typeInto("email", "rider@example.com");
//     EXPECT_TRUE(game.showsText("Account Selection"));
//     EXPECT_TRUE(game.requested("login-temporary.php"));
//
// restart() starts the client again on the same device (data folder) and the same server.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/app/Activity.h"
#include "platform/app/AppEvents.h"
#include "platform/app/Browser.h"
#include "platform/app/Device.h"
#include "platform/store/Files.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/input/Key.h"
#include "platform/kit/PopUpManager.h"
#include "platform/scene/Stage.h"
#include "platform/TempFolder.h"
#include "shell/AccountNag.h"
#include "shell/AccountSelection.h"
#include "shell/Config.h"
#include "shell/DataStore.h"
#include "shell/Game.h"
#include "shell/GameRoot.h"
#include "shell/Loading.h"
#include "shell/LoadingAlt.h"
#include "shell/Login.h"
#include "shell/Main.h"
#include "shell/Map.h"
#include "shell/Messages.h"
#include "shell/Register.h"
#include "shell/PageFX.h"
#include "shell/Settings.h"
#include "shell/ShellState.h"
#include "shell/Sounds.h"
#include "shell/Tutorial.h"
#include "support/ServerFixture.h"

namespace sendrix::testing {

struct Screen {
    int width = 1280, height = 720;
    double dpi = 96;
    std::string os = "desktop";  // "android" shows QUIT
};
inline void PrintTo(const Screen& s, std::ostream* os) { *os << s.width << "x" << s.height << " " << s.os; }

class GameFixture {
public:
    explicit GameFixture(Screen screen = {}) : screen_(std::move(screen)) {
        platform::Files::setAppFolder(SENDRIX_TEST_ASSET_DIR);
        platform::Files::setDataFolder(data_.path());
        platform::Browser::setRecording(true);
        platform::Browser::takeOpened();
        previousSite_ = Config::sSiteURL;
        Config::setSiteURL(server_.siteUrl());
        makeDriver();
    }
    ~GameFixture() {
        stopClient();
        Config::sSiteURL = previousSite_;
        platform::Device::main().setScreen({});
        platform::Device::main().setDpi(0);
        platform::Device::main().setSystem("desktop");
    }
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    // Start-up to the title menu; false when it did not settle.
    bool start() {
        root_ = std::make_unique<GameRoot>(driver_->stage());
        launchShown_ = false;
        root_->start([this] { launchShown_ = driver_->stage().childByName("launch-image") != nullptr; });
        return settle();
    }
    // The same device and server, a new run of the client.
    bool restart(const std::function<void()>& betweenRuns = {}) {
        stopClient();
        if (betweenRuns) betweenRuns();
        makeDriver();
        return start();
    }

    bool tap(const std::string& text) { return report(driver_->tap(text)); }
    bool tapAt(float x, float y) { return report(driver_->tapAt(x, y)); }
    bool back() { return report(driver_->key(platform::Key::Back)); }
    bool input(int n, const std::string& text) { return report(driver_->input(n, text)); }
    // The named control ("back", "settings", "right-arrow"; icon buttons carry a name instead of a text).
    bool tapName(const std::string& name) { return report(driver_->tapName(name)); }
    bool typeInto(const std::string& name, const std::string& text) { return report(driver_->typeInto(name, text)); }
    // Until replies, delayed calls and page fades are done; false when that never happened.
    bool settle(double maxSeconds = 20) {
        for (double waited = 0; waited < maxSeconds; waited += 0.1) {
            if (!driver_->settle(maxSeconds)) return report(false);
            if (!PageFX::isTransitioning) return true;
            driver_->advance(0.1);
        }
        return report(false, "a page transition never ended");
    }
    void advance(double seconds) { driver_->advance(seconds); }
    std::vector<std::string> texts() { return driver_->texts(); }
    bool showsText(const std::string& part) { return driver_->showsText(part); }
    // NAME.png in SENDRIX_SHOTS (a folder kept for looking at) or the test's temp folder.
    bool screenshot(const std::string& name) { return report(driver_->screenshot(name)); }

    // The dialog showing, then the ones waiting in the queue.
    std::vector<Message> dialogs() const {
        std::vector<Message> all;
        if (Messages::bAlertVisible && Messages::oCurrentMessage) all.push_back(*Messages::oCurrentMessage);
        all.insert(all.end(), Messages::aMessages.begin(), Messages::aMessages.end());
        return all;
    }
    std::vector<std::string> dialogTexts() const {
        std::vector<std::string> out;
        for (const auto& m : dialogs()) out.push_back(m.header + " | " + m.text);
        return out;
    }
    bool dialogAsked(const std::string& part) const {
        for (const auto& m : dialogs())
            if (m.text.find(part) != std::string::npos || m.header.find(part) != std::string::npos) return true;
        return false;
    }
    // Presses the first button of the dialog showing, as a player does; false when none shows.
    bool answerDialog() {
        if (!Messages::bAlertVisible || !Messages::oCurrentMessage) return report(false, "no dialog shows");
        const auto& options = Messages::oCurrentMessage->options;
        std::string label = options.empty() ? "OK" : options.front().label;
        return tap(label) && settle();
    }
    // Answers every dialog, the queued ones too.
    bool closeDialogs() {
        for (int i = 0; i < 50 && Messages::bAlertVisible; ++i)
            if (!answerDialog()) return false;
        return !Messages::bAlertVisible;
    }

    // The requests the server saw, as its log lines ("POST /app/login.php?tok=...").
    std::vector<std::string> requests() const {
        std::vector<std::string> out;
        std::ifstream log(server_.logPath());
        for (std::string line; std::getline(log, line);)
            if (line.find(" /app/") != std::string::npos) out.push_back(line);
        return out;
    }
    bool requested(const std::string& script) const {
        auto all = requests();
        return std::any_of(all.begin(), all.end(),
                           [&](const std::string& l) { return l.find("/app/" + script) != std::string::npos; });
    }
    // Activates the newest mailed account through the server's own page, with this password.
    bool activateNewestMail(const std::string& password) {
        auto link = server_.newestMailLink();
        auto at = link.find("k=");
        if (at == std::string::npos) return false;
        auto key = link.substr(at + 2);
        while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back()))) key.pop_back();
        auto r =
            server_.request("POST", "/set-password.php", encodeForm({{"k", key}, {"pw", password}, {"pw2", password}}),
                            "application/x-www-form-urlencoded");
        return r.status == 200;
    }
    std::vector<std::string> pagesOpened() { return platform::Browser::takeOpened(); }

    // Whether the launch image was up before start-up ran.
    bool launchImageShown() const { return launchShown_; }
    Game& game() { return root_->game(); }
    platform::HeadlessDriver& driver() { return *driver_; }
    TestServer& server() { return server_; }
    const std::filesystem::path& dataFolder() const { return data_.path(); }
    const std::string& error() const { return error_; }

private:
    static platform::LaunchOptions options(const Screen& s) {
        platform::LaunchOptions o;
        o.headless = true;
        o.width = s.width;
        o.height = s.height;
        o.dpi = float(s.dpi);
        o.os = s.os;
        const char* shots = std::getenv("SENDRIX_SHOTS");
        o.shotsDir = shots && *shots ? shots : ::testing::TempDir();
        return o;
    }
    void makeDriver() {
        ShellState::resetForNewRun();
        driver_ = std::make_unique<platform::HeadlessDriver>(options(screen_));
        platform::Device::main().setScreen({screen_.width, screen_.height});
        platform::Device::main().setDpi(screen_.dpi);
        platform::Device::main().setSystem(screen_.os);
    }
    void stopClient() {
        if (!driver_) return;
        root_.reset();
        ShellState::resetForNewRun();
        driver_->advance(platform::HeadlessDriver::Step);
        platform::PopUpManager::setRoot(nullptr);
        driver_.reset();
    }
    bool report(bool ok, const std::string& why = {}) {
        if (!ok) error_ = why.empty() ? driver_->error() : why;
        return ok;
    }

    Screen screen_;
    TempFolder data_;
    TestServer server_;
    std::string previousSite_;
    std::unique_ptr<platform::HeadlessDriver> driver_;
    std::unique_ptr<GameRoot> root_;
    std::string error_;
    bool launchShown_ = false;
};

}  // namespace sendrix::testing
