#pragma once

// The community screens on a themed headless stage of a chosen size, with the game object logged in on a real
// stand-in server (a fresh database, a free loopback port). Other players act on the same server with their own
// tokens through `as`. Replies a test needs exactly are handed to the screens' handlers directly.
//
//     CommunityScreen screen;                       // 1280x720 desktop; CommunityScreen screen({2340, 1080, 400})
//     auto bob = screen.player("bob@example.com", "Bob");
//     User::init(nullptr, std::stod(bob.id), true, "Social");
//     screen.settle();
//     EXPECT_TRUE(screen.shows("VISIT STABLES"));

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "community/Social.h"
#include "community/SocialSearch.h"
#include "community/User.h"
#include "horses/Stables.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/TempFolder.h"
#include "platform/app/Device.h"
#include "platform/kit/Control.h"
#include "platform/kit/List.h"
#include "platform/kit/ListRow.h"
#include "platform/store/Files.h"
#include "platform/store/KeyValueStore.h"
#include "shell/Assets.h"
#include "shell/Config.h"
#include "shell/DataStore.h"
#include "shell/Game.h"
#include "shell/Loading.h"
#include "shell/LoadingAlt.h"
#include "shell/Map.h"
#include "shell/Messages.h"
#include "shell/PageFX.h"
#include "support/ServerDatabase.h"
#include "support/ServerFixture.h"
#include "theme/ThemedStage.h"

namespace sendrix::testing {

struct Size {
    int width = 1280, height = 720;
    double dpi = 96;
    std::string os = "desktop";  // "android" for a phone's buttons
};

struct Account {
    std::string id, token, email;
    double number() const { return std::stod(id); }
};

class CommunityScreen {
public:
    explicit CommunityScreen(Size size = {}) : size_(std::move(size)), stage_(size_.width, size_.height, size_.dpi) {
        platform::Device::main().setSystem(size_.os);
        DataStore::useStore(std::make_shared<platform::KeyValueStore>(folder_.path() / "store.db"));
        DataStore::blockList.clear();
        Messages::clearMessages();
        Messages::aMessages.clear();
        Messages::oCurrentMessage.reset();
        PageFX::isTransitioning = false;
        static TempFolder art;
        platform::Files::setDataFolder(art.path());
        AssetSettings settings;
        settings.version = "2.802";
        settings.stageWidth = size_.width;
        settings.stageHeight = size_.height;
        Assets::configure(settings);
        siteURL_ = Config::sSiteURL;
        Config::sSiteURL = server_.siteUrl();
        game_ = stage_.stage().make<Game>();
        game_->performance = 0.25;
        me = player("me@example.com", "Ann Rider");
        game_->sToken = me.token;
        game_->nUserID = me.number();
        game_->nAccountMode = 2;
    }
    ~CommunityScreen() {
        for (auto undraw : {&User::undraw, &Social::undraw, &SocialSearch::undraw, &Stables::undraw, &Map::undraw,
                            &Loading::undraw, &LoadingAlt::undraw})
            undraw();
        User::oUser = nullptr;
        Social::aFriends.reset();
        Social::aFriendRequests.reset();
        Social::aUsers = nullptr;
        Social::bSyndicateAdmin = false;
        Social::nSyndicateID = 0;
        Social::sSyndicateName.clear();
        Social::sSyndicateCode.clear();
        Social::nRequests = 0;
        Stables::aHorses.clear();
        Messages::clearMessages();
        Messages::oCurrentMessage.reset();
        Loading::loadCount = 0;
        game_->removeFromParent(true);
        game_.reset();
        stage_.driver().settle(1);
        PageFX::isTransitioning = false;
        DataStore::useStore(nullptr);
        Assets::configure({});
        Config::sSiteURL = siteURL_;
        platform::Device::main().setSystem("desktop");
    }
    CommunityScreen(const CommunityScreen&) = delete;
    CommunityScreen& operator=(const CommunityScreen&) = delete;

    // A registered player on the server, logged in with a token of its own.
    Account player(const std::string& email, const std::string& name) {
        int code = -1;
        server_.admin({"create-player", email, name}, "secret-1\n", &code);
        EXPECT_EQ(code, 0) << email;
        std::string kept = server_.token;
        server_.token.clear();
        auto r = server_.post("login.php", "", {{"un", email}, {"pw", "secret-1"}});
        server_.token = kept;
        return {r["pid"], r["token"], email};
    }
    // A script call as another player.
    Vars as(const Account& who, const std::string& script, const std::string& query = "", const Form& form = {}) {
        server_.token = who.token;
        return server_.post(script, query, form);
    }
    // Writes into the server's database what no script of these screens makes (achievements, activity).
    void sql(const std::string& statements) { runSql(server_, statements); }
    int64_t count(const std::string& query) { return queryNumber(server_, query); }

    // Until replies, delayed calls and fades are done.
    bool settle(double maxSeconds = 10) {
        for (double waited = 0; waited < maxSeconds; waited += 0.1) {
            platform::Control::validateAll();
            if (!stage_.driver().settle(maxSeconds)) return false;
            platform::Control::validateAll();
            if (!PageFX::isTransitioning) return true;
            stage_.driver().advance(0.1);
        }
        return false;
    }
    bool shows(const std::string& text) {
        platform::Control::validateAll();
        return stage_.driver().showsText(text);
    }
    bool tap(const std::string& text) {
        platform::Control::validateAll();
        return stage_.driver().tap(text);
    }
    bool tapName(const std::string& name) {
        platform::Control::validateAll();
        auto* object = findNamed(stage_.stage(), name);
        if (!object) return false;
        auto b = object->boundsIn(nullptr);
        return stage_.driver().tapAt(b.x + b.width / 2, b.y + b.height / 2);
    }
    // Taps the row of a list showing `index`, at its centre.
    bool tapRow(platform::List& list, int index) {
        platform::Control::validateAll();
        auto* row = list.rowAt(index);
        if (!row) return false;
        auto b = row->boundsIn(nullptr);
        return stage_.driver().tapAt(b.x + b.width / 2, b.y + b.height / 2);
    }
    bool screenshot(const std::string& name) {
        stage_.driver().advance(0.1);
        return stage_.driver().screenshot(name);
    }
    // Presses a button of the dialog showing.
    bool answer(const std::string& label) { return Messages::bAlertVisible && tap(label) && settle(); }
    std::string dialogText() const {
        return Messages::bAlertVisible && Messages::oCurrentMessage ? Messages::oCurrentMessage->text : "";
    }

    // How often the server was asked for a script.
    int requested(const std::string& script) const {
        std::ifstream log(server_.logPath());
        int n = 0;
        for (std::string line; std::getline(log, line);)
            if (line.find("/app/" + script) != std::string::npos) ++n;
        return n;
    }

    Game& game() { return *game_; }
    TestServer& server() { return server_; }
    platform::HeadlessDriver& driver() { return stage_.driver(); }
    float width() const { return float(size_.width); }
    float height() const { return float(size_.height); }

    Account me;

private:
    static platform::DisplayObject* findNamed(platform::DisplayObject& from, const std::string& name) {
        if (!from.visible()) return nullptr;
        if (from.name() == name) return &from;
        if (auto* box = dynamic_cast<platform::Container*>(&from))
            for (int i = box->numChildren() - 1; i >= 0; --i)
                if (auto* hit = findNamed(*box->childAt(i), name)) return hit;
        return nullptr;
    }

    Size size_;
    TempFolder folder_;
    TestServer server_;
    ThemedStage stage_;
    std::string siteURL_;
    std::shared_ptr<Game> game_;
};

}  // namespace sendrix::testing
