// The race scene's frame time at 1280x720 with six galloping runners, through the display list on SDL's software
// renderer, beside plain SDL draws of pictures of the same sizes (ground tiles, finish line, six runner frames);
// and the time to make six runner sheets. Prints figures; asserts nothing.
#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "horses/HorseArt.h"
#include "platform/anim/FrameClock.h"
#include "platform/art/VectorArt.h"
#include "platform/net/MainQueue.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/scene/Stage.h"
#include "platform/store/Files.h"
#include "racing/HorseSpriteSheet.h"
#include "racing/RaceHorse.h"
#include "racing/Races.h"
#include "records/HorseData.h"
#include "shell/AssetCache.h"
#include "shell/Assets.h"
#include "theme/SendrixTheme.h"

namespace fs = std::filesystem;
using namespace sendrix;

namespace {

constexpr int Width = 1280, Height = 720, Frames = 200;

// Readings come from the steady clock, so a change of the system time can't bend a measured
// interval; only the difference of two readings means anything.
double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Sorts its own copy, so the caller's figures keep their order. With an even count it takes the
// upper of the two middle values: 200 frames give sorted index 100. The vector must not be empty.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A made-up reply holding one race: keys starting with r0 describe the race, and r0h0 to r0h5 its
// six horses, with ids 10 to 15 and times 60 to 65. The ids and times all differ.
ReplyVars race() {
    ReplyVars v{
        {"success", "1"}, {"r0raceid", "1"}, {"r0racelength", "3200"}, {"r0status", "3"}, {"r0trackcondition", "2"}};
    for (int i = 0; i < 6; ++i) {
        std::string p = "r0h" + std::to_string(i);
        v.set(p + "id", std::to_string(10 + i));
        v.set(p + "time", std::to_string(60 + i));
        v.set(p + "scen", std::to_string(i * 5));
        v.set(p + "jump", "0");
        // Colours travel as decimal text. The steps are small enough that no colour byte carries
        // into the next: horse 5 gets 0x727272, 0xA47344 and 0xBE3A8A.
        v.set(p + "col1", std::to_string(0x222222 + i * 0x101010));
        v.set(p + "col2", std::to_string(0x8B5A2B + i * 0x050505));
        v.set(p + "col3", std::to_string(0x1E3A8A + i * 0x200000));
        v.set(p + "sad", std::to_string(401 + i));
    }
    return v;
}

}  // namespace

int main() {
    SDL_Init(0);
    // mkdtemp writes the unique name over the six X's in place, so the pattern has to be a
    // writable string that lives through the call.
    std::string pattern = (fs::temp_directory_path() / "sendrix-race-bench-XXXXXX").string();
    fs::path storage = ::mkdtemp(pattern.data());
    platform::Files::setAppFolder(SENDRIX_ASSET_DIR);
    // Data goes to the fresh temporary folder, which the end of main deletes whole, so one run
    // leaves nothing for the next.
    platform::Files::setDataFolder(storage);
    AssetSettings art;
    art.version = "bench";
    art.stageWidth = Width;
    art.stageHeight = Height;
    Assets::configure(art);

    auto backend = std::make_shared<platform::SdlRenderBackend>(Width, Height);
    auto stage = std::make_shared<platform::Stage>(backend, Width, Height);
    SendrixTheme theme(*stage);
    Assets::init([] {});

    // Six sheets in a row from one art instance, as a race's reply makes them.
    auto runnerArt = HorseArt::symbol("HorseSpriteSheetVector");
    HorseSpriteSheet::stageHeight = Height;
    HorseData horse;
    horse.nCol1 = 0x222222, horse.nCol2 = 0x8B5A2B, horse.nCol3 = 0x1E3A8A, horse.nSaddleType = 405;
    // The clock starts once the art instance and the horse are ready, so the figure covers making
    // the sheets and not loading their art.
    double started = nowMs();
    std::vector<std::shared_ptr<HorseSpriteSheet>> sheets;
    sheets.reserve(6);
    // The horse stays the same and just the last argument changes, from 1 to 6. Holding the sheets
    // in the vector keeps their release out of the timed stretch.
    for (int i = 0; i < 6; ++i) sheets.push_back(HorseSpriteSheet::createSpriteSheet(*runnerArt, horse, i + 1));
    double sheetsMs = nowMs() - started;
    sheets.clear();

    Races::showRace(race(), *stage);
    // Scene building goes on through work posted to the main queue, so the queue is drained by
    // hand until the scene reports itself drawn. The limit of 100 rounds keeps the loop from
    // running forever.
    for (int i = 0; i < 100 && !Races::bSceneDrawn; ++i) platform::MainQueue::instance().drain();
    Races::StartRace();
    // Into the race: the field galloping, the camera following.
    for (int i = 0; i < 15 * 60; ++i) platform::FrameClock::main().advance(1.0 / 60);
    // One frame is drawn before timing starts, so work done just on a first draw stays out of the
    // medians.
    stage->render();

    std::vector<double> sceneTimes, plainTimes;
    for (int f = 0; f < Frames; ++f) {
        double t0 = nowMs();
        // The step is fixed whatever the frame really took, so the 200 frames cover the same 3.3
        // seconds of race on a fast or a slow machine. The animation work counts as part of the
        // frame time.
        platform::FrameClock::main().advance(1.0 / 60);
        stage->render();
        sceneTimes.push_back(nowMs() - t0);
    }
    std::size_t drawCalls = stage->lastDrawCalls();

    // The same sizes of pictures drawn with plain SDL calls: two ground tiles, the finish line, six runners
    // cut from sheets of the runner sheet's size.
    double s = Height / 480.0;
    SDL_Renderer* r = backend->sdlRenderer();
    // Makes a one-colour texture; the top byte of the colour is its alpha, which blending uses at
    // each copy. A row is w * 4 bytes, four per pixel. SDL copies the pixels during the update, so
    // the local vector may go afterwards, while the texture is the caller's to destroy.
    auto texture = [r](int w, int h, std::uint32_t colour) {
        std::vector<std::uint32_t> pixels(std::size_t(w) * std::size_t(h), colour);
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    };
    SDL_Texture* ground = texture(1120, 480, 0xFF8C6A43);
    // The scale s is 720 / 480 = 1.5, which makes this 300 by 561 pixels. Its alpha of 0x80 forces
    // real blending with the ground below.
    SDL_Texture* finish = texture(int(200 * s), int(374 * s), 0x80FFFFFF);
    std::vector<SDL_Texture*> runners;
    runners.reserve(6);
    // At scale 1.5 this gives 1198 by 770: 1197 plus one across, and 769.5 rounded up.
    int sheetW = int(std::ceil(798 * s)) + 1, sheetH = int(std::ceil(513 * s));
    for (int i = 0; i < 6; ++i) runners.push_back(texture(sheetW, sheetH, 0xC0808080));
    for (int f = 0; f < Frames; ++f) {
        double t0 = nowMs();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (int tile = 0; tile < 2; ++tile) {
            SDL_Rect dst{int(tile * 1120 * s) - 300, 0, int(1120 * s), Height};
            SDL_RenderCopy(r, ground, nullptr, &dst);
        }
        SDL_Rect finishAt{900, int(103 * s), int(200 * s), int(374 * s)};
        SDL_RenderCopy(r, finish, nullptr, &finishAt);
        for (int i = 0; i < 6; ++i) {
            SDL_Rect src{int(359 * s), 0, int(229 * s), int(135 * s)};
            // The target takes its size from the source cell, 343 by 202 at this scale, so runners
            // are copied without scaling. Each stands 40 pixels right of and 45 below the one
            // before, so they overlap and blend over each other.
            SDL_Rect dst{300 + i * 40, int((200 + 30 * i) * s), src.w, src.h};
            SDL_RenderCopy(r, runners[std::size_t(i)], &src, &dst);
        }
        plainTimes.push_back(nowMs() - t0);
    }
    // Textures belong to the renderer, so they are destroyed while the backend that owns it is
    // still alive.
    for (auto* t : runners) SDL_DestroyTexture(t);
    SDL_DestroyTexture(ground);
    SDL_DestroyTexture(finish);

    double scene = median(sceneTimes), plain = median(plainTimes);
    std::printf("race scene at %dx%d, six galloping runners, software renderer, %d frames\n", Width, Height, Frames);
    std::printf("display list median frame: %.3f ms (%zu draw calls)\n", scene, drawCalls);
    std::printf("plain SDL median frame:    %.3f ms (9 copies)\n", plain);
    std::printf("ratio display list / plain: %.2f\n", plain > 0 ? scene / plain : 0.0);
    std::printf("six runner sheets (%d x %d each): %.0f ms\n", sheetW, sheetH, sheetsMs);

    // Teardown runs against the order of setup: the scene leaves the stage, the stage goes before
    // the backend it draws through, and SDL closes last.
    Races::disposeScene();
    stage.reset();
    backend.reset();
    fs::remove_all(storage);
    SDL_Quit();
    return 0;
}
