#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Bitmap.h"
#include "platform/scene/Image.h"
#include "platform/art/ParticleDescription.h"
#include "platform/render/TextureCache.h"
#include "platform/art/VectorArt.h"
#include "platform/art/VectorLibrary.h"

namespace sendrix {

// What the art cache needs from the game around it; start-up fills it in before init.
struct AssetSettings {
    std::string version;  // the client version (Config)
    bool isDev = false;  // developer builds remake the cache on every start
    double stageWidth = 1280, stageHeight = 720;  // stage units the pieces are fitted to
    std::function<void(double)> setPerformance;  // the device speed factor of Game
    std::function<double()> nowMs;  // milliseconds; Utils::getTime(false) unless set
};

// The game's large art: the eighteen pieces, each fitted to the box its screen needs and rasterised into the
// art cache at start-up, timed to tell how fast the device is; the pictures read back by name; the shared
// cache of pictures loaded by address; images packaged under "inc/"; the achievement stars' particles.
class Assets {
public:
    // Below this many milliseconds of rasterising the device counts as fast (0.25), above the other as slow (1).
    static constexpr double FastMs = 2000, SlowMs = 4000;
    static constexpr std::size_t UnshownTextures = 30;

    static void configure(AssetSettings settings);
    static const AssetSettings& settings() { return settings_; }

    // Start-up: remakes the cache when this version did not make it (always on developer builds), then runs
    // the step; with the cache in place the step runs at once, untimed.
    static void init(std::function<void()> step);
    // Queues every piece, fitted, and processes them; the step (may be none) runs once the run is timed.
    static void createCache(std::function<void()> step);
    static void processComplete();

    // A piece's picture from its file; a missing or damaged file remakes the whole cache once first.
    static std::shared_ptr<platform::Image> getAsset(const std::string& name);

    // Fit rules, in stage units, each side rounded up on its own and given a unit or two of overlap.
    static platform::VectorArt& fitHeight(platform::VectorArt& art);
    static platform::VectorArt& fitWidth(platform::VectorArt& art);
    static platform::VectorArt& fitHeightTo(platform::VectorArt& art, double height);
    static platform::VectorArt& fitWidthTo(platform::VectorArt& art, double width);
    // Covers the whole box.
    static platform::VectorArt& fitTo(platform::VectorArt& art, double height, double width);

    // Loads "inc/<name>" from the application folder and hands its pixels to the callback from the main queue.
    // A PNG that the build did not make is drawn from the vector art of the same name under "art/inc/".
    // A picture that cannot be had calls nothing.
    static void loadExternalAsset(const std::string& name, std::function<void(const platform::Bitmap&)> callback);

    // The pieces in the order they are made.
    static const std::vector<std::string>& pieceNames();
    // The stage the pieces are fitted to, as the cache records it: "1280x720".
    static std::string stageSize();
    // The packaged vector art ("art/" of the application folder), read on first use.
    static platform::VectorLibrary& library();

    static std::shared_ptr<platform::TextureCache> cache;
    static platform::Bitmap bitmapData;  // the last image loaded from "inc/"
    static double processTime;  // when the running rasterising began, in milliseconds
    // The burst of stars behind an achievement.
    static const platform::ParticleDescription& StarConfig();

private:
    static double now();

    static AssetSettings settings_;
    static std::function<void()> fnProcessComplete_;
    static bool listening_;
};

}  // namespace sendrix
