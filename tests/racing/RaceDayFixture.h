#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "RaceSceneFixture.h"
#include "platform/app/AppEvents.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/List.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/net/HttpClient.h"
#include "platform/store/Files.h"
#include "shell/ThemedShellTest.h"
#include "shell/Loading.h"
#include "shell/Map.h"
#include "shell/PageFX.h"

namespace sendrix::testing {

// A reply as the server sends it: name=value pairs joined by "&", values percent-encoded.
inline std::string encodeReply(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string out;
    for (const auto& [k, v] : pairs) {
        if (!out.empty()) out += '&';
        out += k + '=';
        for (unsigned char c : v) {
            if (std::isalnum(c) || c == '.' || c == '-' || c == '_')
                out += char(c);
            else {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", c);
                out += hex;
            }
        }
    }
    return out;
}

// The race-day screen on the shell's themed stage against the scripted server, the clock moved by hand.
class RaceDayTest : public ThemedShellTest {
protected:
    RaceDayTest() {
        platform::Files::setDataFolder(data_.path());
        AssetCache::reset();
        AssetSettings art;
        art.version = "2.802";
        art.stageWidth = 1280;
        art.stageHeight = 720;
        Assets::configure(art);
        Map::undraw();
    }
    ~RaceDayTest() override {
        if (Races::onStage) Races::close();
        Map::undraw();
        Races::disposeScene();
        Races::oRace = nullptr;
        platform::Tweens::main().killAll();
        Assets::configure({});
        AssetCache::reset();
    }

    // The reply of get-next-race.php (or get-race.php) for a canned race.
    void answerRace(const ReplyVars& race, const std::string& script = "get-next-race.php",
                    std::vector<std::pair<std::string, std::string>> extra = {}) {
        std::vector<std::pair<std::string, std::string>> pairs = std::move(extra);
        for (const auto& key : keysOf(race)) pairs.emplace_back(key, race.get(key));
        server.answer(script, encodeReply(pairs));
    }
    // The keys a canned race carries (ReplyVars has no listing of its own).
    static std::vector<std::string> keysOf(const ReplyVars& race) {
        std::vector<std::string> keys{"success",      "r0raceid",         "r0sraceid", "r0racelength", "r0status",
                                      "r0timetorace", "r0trackcondition", "r0spec1",   "r0prize1"};
        for (int i = 0; i < 6; ++i)
            for (const char* k : {"id", "name", "time", "scen", "jump", "barrier", "col1", "col2", "col3", "col4",
                                  "col5", "sad", "boosters", "winodds", "uid", "uname"})
                keys.push_back("r0h" + std::to_string(i) + k);
        keys.erase(std::remove_if(keys.begin(), keys.end(), [&](const std::string& k) { return !race.has(k); }),
                   keys.end());
        return keys;
    }

    void open() {
        sendrix::Races::init();
        wait();
    }
    // Replies and the ground picture, without moving the clock.
    void wait() {
        ASSERT_TRUE(settle());
        for (int i = 0; i < 50; ++i) platform::MainQueue::instance().drain();
        platform::Control::validateAll();
    }
    // The clock moved on in frames of 1/60 s; a request sent meanwhile is answered before the next frame.
    void clock(double seconds) {
        int frames = int(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) {
            platform::FrameClock::main().advance(1.0 / 60);
            platform::MainQueue::instance().drain();
            if (platform::HttpClient::main().inFlight() > 0) wait();
        }
        platform::Control::validateAll();
    }
    int requests(const std::string& script) {
        int n = 0;
        for (const auto& s : server.seen())
            if (s.target.find("/app/" + script) == 0) ++n;
        return n;
    }
    std::string countdown() { return Races::timeToGoLabel ? Races::timeToGoLabel->text() : std::string(); }
    bool betShown() { return Races::betButton && Races::betButton->visible(); }
    // A picture of the stage, kept in SENDRIX_SHOTS when set (for looking at), else in the test's temp folder.
    void screenshot(const std::string& name) {
        platform::Control::validateAll();
        stage().render();
        const char* shots = std::getenv("SENDRIX_SHOTS");
        std::string dir = shots && *shots ? shots : ::testing::TempDir();
        platform::savePng(stage().backend()->readPixels(), dir + "/" + name + ".png");
    }

    TempFolder data_;
};

}  // namespace sendrix::testing
