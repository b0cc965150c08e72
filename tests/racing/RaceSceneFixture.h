#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/anim/FrameClock.h"
#include "platform/anim/Tweens.h"
#include "platform/net/MainQueue.h"
#include "platform/render/ImageFile.h"
#include "platform/scene/Stage.h"
#include "platform/store/Files.h"
#include "racing/BarrierGate.h"
#include "racing/HorseSpriteSheet.h"
#include "racing/RaceHorse.h"
#include "racing/Races.h"
#include "records/RaceData.h"
#include "records/ReplyVars.h"
#include "shell/AssetCache.h"
#include "shell/Assets.h"
#include "theme/ThemedStage.h"

namespace sendrix::testing {

// One runner of a canned race reply.
struct Runner {
    std::string time = "40", scen = "0", jump = "0";
    std::string name = "Runner";
    int hair = 0x3A2A1A, body = 0x8B5A2B, cloth = 0x1E3A8A, number = 0xFFFFFF, pattern = 0xF9F49B;
    int saddle = 0, boosters = 0;
};

// A get-next-race.php reply in the race form: keys under "r0", runners under "r0h0" and on.
inline ReplyVars raceReply(int raceId, int length, const std::vector<Runner>& runners, int status = 3,
                           int timeToRace = 10) {
    ReplyVars v;
    v.set("success", "1");
    v.set("r0raceid", std::to_string(raceId));
    v.set("r0sraceid", "512");
    v.set("r0racelength", std::to_string(length));
    v.set("r0status", std::to_string(status));
    v.set("r0timetorace", std::to_string(timeToRace));
    v.set("r0trackcondition", "2");
    v.set("r0spec1", "1");
    v.set("r0prize1", "1500");
    for (std::size_t i = 0; i < runners.size(); ++i) {
        const Runner& r = runners[i];
        std::string p = "r0h" + std::to_string(i);
        v.set(p + "id", std::to_string(100 + i));
        v.set(p + "name", r.name + " " + std::to_string(i + 1));
        v.set(p + "time", r.time);
        v.set(p + "scen", r.scen);
        v.set(p + "jump", r.jump);
        v.set(p + "barrier", std::to_string(6 - i));
        v.set(p + "col1", std::to_string(r.hair));
        v.set(p + "col2", std::to_string(r.body));
        v.set(p + "col3", std::to_string(r.cloth));
        v.set(p + "col4", std::to_string(r.number));
        v.set(p + "col5", std::to_string(r.pattern));
        v.set(p + "sad", std::to_string(r.saddle));
        v.set(p + "boosters", std::to_string(r.boosters));
        v.set(p + "winodds", std::to_string(2 + i) + ".5");
    }
    return v;
}

// Six runners in a spread of coats and saddles, times 40 to 45 s.
inline std::vector<Runner> sixRunners() {
    const int coats[6][2] = {{0x2B1B10, 0x8B5A2B}, {0xF5F0E6, 0xD9C7A0}, {0x111111, 0x3A2A1A},
                             {0x6B4A2A, 0xC98B3C}, {0x222222, 0x777777}, {0xEFE6D2, 0xA1671D}};
    const int cloths[6] = {0xB22222, 0x1E3A8A, 0x166534, 0xF5F5F5, 0xEAB308, 0x111111};
    std::vector<Runner> field;
    for (int i = 0; i < 6; ++i) {
        Runner r;
        r.time = std::to_string(40 + i);
        r.scen = std::to_string(i * 6);
        r.jump = i % 2 ? "0.4" : "0";
        r.hair = coats[i][0], r.body = coats[i][1], r.cloth = cloths[i];
        r.number = i == 3 || i == 4 ? 0x111111 : 0xFFFFFF;
        r.saddle = 401 + i;
        field.push_back(r);
    }
    return field;
}

// The race scene on a themed headless stage of a chosen size, with the art cache made at that size, built from
// canned replies; the clock is moved by hand.
class RaceSceneTest : public ::testing::Test {
protected:
    explicit RaceSceneTest(int width = 1280, int height = 720) : screen_(width, height) {
        platform::Files::setDataFolder(data_.path());
        AssetCache::reset();
        AssetSettings art;
        art.version = "2.802";
        art.stageWidth = width;
        art.stageHeight = height;
        Assets::configure(art);
        HorseSpriteSheet::random = [] { return 0.5; };
        RaceHorse::random = [] { return 0.5; };
    }
    ~RaceSceneTest() override {
        Races::disposeScene();
        Races::oRace = nullptr;
        platform::Tweens::main().killAll();
        HorseSpriteSheet::random = {};
        RaceHorse::random = {};
        Assets::configure({});
        AssetCache::reset();
    }

    platform::Stage& stage() { return screen_.stage(); }

    // Builds (or re-stages) the scene for the reply and waits for the ground picture.
    void show(const ReplyVars& reply) {
        Races::showRace(reply, stage());
        for (int i = 0; i < 100 && !Races::bSceneDrawn; ++i) platform::MainQueue::instance().drain();
        ASSERT_TRUE(Races::bSceneDrawn);
    }
    // Moves the frame clock on by that many seconds in frames of 1/60 s, without drawing.
    static void run(double seconds) {
        const double step = 1.0 / 60;
        int frames = int(std::lround(seconds / step));
        for (int i = 0; i < frames; ++i) platform::FrameClock::main().advance(step);
    }
    RaceHorse& runner(int i) { return *Races::aHorses.at(std::size_t(i)); }

    // A picture of the stage, kept in SENDRIX_SHOTS when set (for looking at), else in the test's temp folder.
    void screenshot(const std::string& name) {
        stage().render();
        auto pixels = stage().backend()->readPixels();
        const char* shots = std::getenv("SENDRIX_SHOTS");
        std::string dir = shots && *shots ? shots : ::testing::TempDir();
        platform::savePng(pixels, dir + "/" + name + ".png");
    }

    TempFolder data_;
    ThemedStage screen_;
};

}  // namespace sendrix::testing
