// Times the start-up art cache as a first start makes it: the eighteen pieces of the game's own art, fitted to
// a 1280 x 720 and a 2560 x 1440 stage, rasterised and written to their files. Given a folder, it also writes
// every piece as read back from the cache as a PNG there, to look at.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "BuildSettings.h"
#include "platform/art/CairoPixels.h"
#include "platform/store/Files.h"
#include "shell/AssetCache.h"
#include "shell/Assets.h"

namespace fs = std::filesystem;
using sendrix::AssetCache;
using sendrix::Assets;

namespace {

double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void firstStart(int width, int height, const fs::path& screenshots) {
    std::string pattern = (fs::temp_directory_path() / "sendrix-bench-XXXXXX").string();
    fs::path storage = ::mkdtemp(pattern.data());
    platform::Files::setDataFolder(storage);
    AssetCache::reset();

    double performance = 0.5;
    sendrix::AssetSettings settings;
    settings.version = "bench";
    settings.stageWidth = width;
    settings.stageHeight = height;
    settings.setPerformance = [&](double p) { performance = p; };
    settings.nowMs = nowMs;
    Assets::configure(settings);

    double started = nowMs();
    Assets::init([] {});
    double took = nowMs() - started;

    std::uintmax_t bytes = 0;
    for (const auto& name : Assets::pieceNames()) bytes += fs::file_size(AssetCache::fileOf(name));
    std::printf("first start at %d x %d: %.0f ms for %zu pieces, %.1f MB of cache files, performance %.2f\n", width,
                height, took, Assets::pieceNames().size(), double(bytes) / (1 << 20), performance);

    double readStart = nowMs();
    for (const auto& name : Assets::pieceNames()) AssetCache::getBitmapDataFromCache(name);
    std::printf("  reading every piece back: %.0f ms\n", nowMs() - readStart);

    if (!screenshots.empty()) {
        fs::create_directories(screenshots);
        for (const auto& name : Assets::pieceNames()) {
            fs::path png = screenshots / (name + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
            platform::CairoPixels::writePng(AssetCache::getBitmapDataFromCache(name), png.string());
        }
        std::printf("  pictures written to %s\n", screenshots.c_str());
    }
    fs::remove_all(storage);
}

}  // namespace

int main(int argc, char** argv) {
    platform::Files::setAppFolder(SENDRIX_ASSET_DIR);
    fs::path screenshots = argc > 1 ? fs::path(argv[1]) : fs::path();
    firstStart(1280, 720, screenshots);
    firstStart(2560, 1440, screenshots);
    return 0;
}
