#include "shell/Assets.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/art/CairoPixels.h"
#include "platform/store/Files.h"
#include "platform/net/MainQueue.h"
#include "rows/PictureFetcher.h"
#include "shell/AssetCache.h"
#include "shell/Utils.h"

namespace sendrix {

using platform::VectorArt;

std::shared_ptr<platform::TextureCache> Assets::cache;
platform::Bitmap Assets::bitmapData;
double Assets::processTime = 0;
AssetSettings Assets::settings_;
// The step waiting for the current run to end; empty when nobody waits.
std::function<void()> Assets::fnProcessComplete_;
// Set once processComplete is connected to the dispatcher. A second connection would call it twice
// for one run.
bool Assets::listening_ = false;

namespace {

// WidthShowing: the stage's width, unless then less than the share ofHeight of the art's height would show in
// the stage's height (a wide screen): then as wide as shows that share.
enum class Fit { Height, Width, HeightTo, WidthTo, To, WidthShowing };

// The box of each piece: a share of the stage's height (H) and width (W). The race pieces follow the race
// scene's scale, stage height over the 480 units the scene is laid out for.
struct Piece {
    const char* name;
    Fit fit;
    // Height comes first, so a WidthTo row must give 0 for it: {0, 0.3} on a 1280 stage means 384
    // wide.
    double ofHeight = 0, ofWidth = 0;
};

const Piece Pieces[] = {
    {"StudBG", Fit::Height},
    {"TitleBG", Fit::Height},
    {"AirportBG", Fit::Height},
    {"HallBG", Fit::Height},
    {"ScienceBG", Fit::Height},
    {"LeaderboardBG", Fit::To, 1, 0.67},
    // The stable scene shows down to its half doors with their buckets and hats: three quarters of its height.
    {"StableBG", Fit::WidthShowing, 0.75},
    {"MarketBG", Fit::To, 1, 0.67},
    {"ShopBG", Fit::To, 1, 1},
    {"StudAvatar", Fit::HeightTo, 0.5},
    {"HallAvatar", Fit::HeightTo, 0.5},
    {"mcBarrierFrame6", Fit::HeightTo, 260.25 / 480},
    {"mcBarrier", Fit::HeightTo, 162.3 / 480},
    {"mcFinishLine", Fit::HeightTo, 374.0 / 480},
    {"mcSign", Fit::HeightTo, 50.25 / 480},
    {"StrengthAvatar", Fit::WidthTo, 0, 0.3},
    {"EnduranceAvatar", Fit::WidthTo, 0, 0.3},
    {"ResultsBG", Fit::WidthTo, 0, 0.9},
};

// A share of the stage can land a hair above a whole unit in floating point; that must not cost one more.
double roundUp(double units) { return std::ceil(units - 1e-9); }

void fitPiece(VectorArt& art, const Piece& piece, double stageWidth, double stageHeight) {
    switch (piece.fit) {
        case Fit::Height: Assets::fitHeight(art); break;
        case Fit::Width: Assets::fitWidth(art); break;
        case Fit::HeightTo: Assets::fitHeightTo(art, piece.ofHeight * stageHeight); break;
        case Fit::WidthTo: Assets::fitWidthTo(art, piece.ofWidth * stageWidth); break;
        case Fit::To: Assets::fitTo(art, piece.ofHeight * stageHeight, piece.ofWidth * stageWidth); break;
        case Fit::WidthShowing: {
            const double widest = art.height() > 0 ? stageHeight * art.width() / (piece.ofHeight * art.height()) : 0;
            if (widest >= stageWidth || widest <= 0)
                Assets::fitWidth(art);
            else
                Assets::fitWidthTo(art, std::floor(widest));
            break;
        }
    }
}

}  // namespace

void Assets::configure(AssetSettings settings) { settings_ = std::move(settings); }

// Both the check in init and the record made by createCache use this text, so a change of its form
// makes existing files count as made for another stage.
std::string Assets::stageSize() {
    return Utils::numberToText(settings_.stageWidth) + "x" + Utils::numberToText(settings_.stageHeight);
}

double Assets::now() { return settings_.nowMs ? settings_.nowMs() : Utils::getTime(false); }

// The texture cache is created and shared with RowPictures before the step can run, because the
// step may open screens that use it.
void Assets::init(std::function<void()> step) {
    cache = std::make_shared<platform::TextureCache>(UnshownTextures);
    RowPictures::cache = cache;
    if (settings_.isDev || !AssetCache::cacheExists(settings_.version, stageSize()))
        createCache(std::move(step));
    else if (step)
        step();
}

// Without a step and without an earlier connection nothing listens, so that run is not timed.
void Assets::createCache(std::function<void()> step) {
    fnProcessComplete_ = std::move(step);
    for (const auto& piece : Pieces) {
        std::optional<VectorArt> art = library().create(piece.name);
        if (!art) {
            // Its screens then show the one-pixel stand-in; the rest of the art is still made.
            std::fprintf(stderr, "art cache: no vector art named %s\n", piece.name);
            continue;
        }
        fitPiece(*art, piece, settings_.stageWidth, settings_.stageHeight);
        AssetCache::addItemToProcess(std::move(*art), piece.name);
    }
    if (fnProcessComplete_ && !listening_) {
        AssetCache::dispatcher().connect([] { processComplete(); });
        listening_ = true;
    }
    // Taken after the fitting, so the measured time covers only AssetCache::process. It must be
    // set before that call, since processComplete subtracts it.
    processTime = now();
    AssetCache::process(settings_.version, stageSize());
}

// A run of 2000 to 4000 ms, both ends included, leaves the speed factor as it was; 1500 ms sets
// 0.25 and 5000 ms sets 1.
void Assets::processComplete() {
    double elapsed = now() - processTime;
    if (settings_.setPerformance) {
        if (elapsed < FastMs)
            settings_.setPerformance(0.25);
        else if (elapsed > SlowMs)
            settings_.setPerformance(1);
    }
    if (fnProcessComplete_) {
        // Taken first: the step may open screens that ask for art and so start another run.
        auto step = std::move(fnProcessComplete_);
        // A moved-from std::function may still hold something, so it is emptied explicitly;
        // otherwise a later run could repeat the step.
        fnProcessComplete_ = nullptr;
        step();
    }
}

// The rebuild passes no step. If start-up already connected the listener, the rebuild is timed too
// and can change the speed factor.
std::shared_ptr<platform::Image> Assets::getAsset(const std::string& name) {
    return AssetCache::getImage(name, [] { createCache(nullptr); });
}

// Art of 1000 by 500 on a 720 stage becomes 1442 by 722: 1000 * 720 / 500 = 1440, plus two on each
// side. The art's height must not be zero.
VectorArt& Assets::fitHeight(VectorArt& art) {
    double w = art.width(), h = art.height(), stageHeight = settings_.stageHeight;
    art.setWidth(roundUp(w * stageHeight / h) + 2);
    art.setHeight(stageHeight + 2);
    return art;
}

VectorArt& Assets::fitWidth(VectorArt& art) {
    double w = art.width(), h = art.height(), stageWidth = settings_.stageWidth;
    art.setWidth(stageWidth + 2);
    art.setHeight(roundUp(h * stageWidth / w) + 2);
    return art;
}

// The given height is not rounded, only the width that follows from it: 243.45 gives a height of
// 244.45.
VectorArt& Assets::fitHeightTo(VectorArt& art, double height) {
    double w = art.width(), h = art.height();
    art.setWidth(roundUp(w * height / h) + 1);
    art.setHeight(height + 1);
    return art;
}

VectorArt& Assets::fitWidthTo(VectorArt& art, double width) {
    double w = art.width(), h = art.height();
    art.setWidth(width + 1);
    art.setHeight(roundUp(h * width / w) + 1);
    return art;
}

// Compares the width the art would have at the wanted height with the wanted width. For a box
// 857.6 wide and 720 high, square art would be only 720 wide, so it is fitted by width and
// overflows in height; art twice as wide as high would be 1440 wide and is fitted by height.
VectorArt& Assets::fitTo(VectorArt& art, double height, double width) {
    if (art.width() * height / art.height() < width) return fitWidthTo(art, width);
    return fitHeightTo(art, height);
}

void Assets::loadExternalAsset(const std::string& name, std::function<void(const platform::Bitmap&)> callback) {
    std::filesystem::path folder = platform::Files::appFolder();
    platform::Bitmap bitmap = platform::CairoPixels::readPng((folder / "inc" / name).string());
    // For "a/b.png" this is "art/inc/a/b.svg", and the drawing taken from it must be named "b". It
    // is rasterised without any of the fit rules.
    std::filesystem::path drawing = folder / "art" / "inc" / std::filesystem::path(name).replace_extension(".svg");
    if (bitmap.empty() && std::filesystem::path(name).extension() == ".png" && std::filesystem::exists(drawing)) {
        platform::VectorLibrary art;
        if (art.loadFile(drawing.string()))
            if (auto ground = art.create(drawing.stem().string())) bitmap = ground->rasterize();
    }
    if (bitmap.empty()) return;
    platform::MainQueue::instance().post([bitmap = std::move(bitmap), callback = std::move(callback)] {
        // The callback receives a reference to the shared bitmapData, which the next loaded image
        // overwrites, so a callback that needs the pixels later must copy them.
        bitmapData = bitmap;
        if (callback) callback(bitmapData);
    });
}

const std::vector<std::string>& Assets::pieceNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& piece : Pieces) out.push_back(piece.name);
        return out;
    }();
    return names;
}

// Files that fail are reported on stderr while the library keeps what did load. Nothing is read
// again during the run.
platform::VectorLibrary& Assets::library() {
    static platform::VectorLibrary art = [] {
        platform::VectorLibrary loaded;
        std::vector<std::string> errors;
        loaded.loadFolder((platform::Files::appFolder() / "art").string(), &errors);
        for (const auto& e : errors) std::fprintf(stderr, "art: %s\n", e.c_str());
        return loaded;
    }();
    return art;
}

// The outcome is kept for the run, including the plain fallback. When the file itself cannot be
// read, the message ends without a reason because the parser never filled one in.
const platform::ParticleDescription& Assets::StarConfig() {
    static const platform::ParticleDescription stars = [] {
        auto text = platform::Files::read(platform::Files::appFolder() / "particles" / "achieve-star.txt");
        std::string error;
        if (text)
            if (auto parsed = platform::ParticleDescription::parse(*text, &error)) return *parsed;
        std::fprintf(stderr, "particles: the achievement stars could not be read %s\n", error.c_str());
        // Without its file the burst still shows, as plain stars rising from the middle.
        platform::ParticleDescription plain;
        plain.texture = "achieve-star";
        return plain;
    }();
    return stars;
}

}  // namespace sendrix
