/*
 * Brings the program up behind a launch picture. start() picks and loads the picture by screen
 * size, puts Game on the stage with the picture over it and runs Game's start-up, which takes the
 * picture down through a static hook. That hook and the destructor both reach the picture through
 * `current`.
 */
#include "shell/GameRoot.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/app/Device.h"
#include "platform/base/Errors.h"
#include "platform/store/Files.h"
#include "platform/scene/Image.h"
#include "platform/render/ImageFile.h"
#include "platform/scene/Stage.h"
#include "platform/render/Texture.h"
#include "shell/Config.h"
#include "shell/Game.h"
#include "shell/Messages.h"

namespace sendrix {

namespace {
constexpr float LaunchWidth = 624, LaunchHeight = 982;
}

GameRoot::GameRoot(platform::Stage& stage) : stage_(stage) {
    current = this;
    platform::setErrorHandler([](const std::string& what) { globalErrorHandler(what); });
}

// removeElements finds the picture through `current`, so `current` is cleared last.
GameRoot::~GameRoot() {
    platform::setErrorHandler({});
    removeElements();
    if (game_) game_->removeFromParent(true);
    if (current == this) current = nullptr;
}

// Only the height sets the scale, which never exceeds 1. A 1000 by 491 screen gives scale 0.5, x
// 344 and y 0; on a screen narrower than the scaled picture x is negative, cutting both sides
// equally.
GameRoot::Placement GameRoot::launchPlacement(float screenWidth, float screenHeight) {
    float scale = screenHeight < LaunchHeight ? screenHeight / LaunchHeight : 1;
    return {scale, (screenWidth - LaunchWidth * scale) / 2, (screenHeight - LaunchHeight * scale) / 2};
}

GameRoot::LaunchImage GameRoot::launchImageFor(bool iOS, int screenWidth, int screenHeight) {
    if (!iOS) return {"launch-image.png", false};
    const int S = std::min(screenWidth, screenHeight), L = std::max(screenWidth, screenHeight);
    // The first row that fits wins; 0 stands for any long side.
    struct Row {
        int shortSide, longSide;
        const char* file;
        bool turned;
    };
    // An exact long side must stand before the 0 row of the same short side: 640 by 1136 takes the
    // 568h picture, 640 by 960 the next row's.
    static constexpr Row Rows[] = {
        {1242, 2208, "Default-414w-736h@3x-iphone.png", false},
        {1536, 2048, "Default-LandscapeLeft@2x~ipad.png", false},
        {768, 1024, "Default-Landscape~ipad.png", false},
        {750, 0, "Default-375w-667h@2x~iphone.png", true},
        {640, 1136, "Default-568h@2x~iphone.png", true},
        {640, 0, "Default@2x~iphone.png", true},
        {320, 0, "Default~iphone.png", true},
    };
    for (const Row& row : Rows)
        if (row.shortSide == S && (row.longSide == 0 || row.longSide == L))
            return {std::string("ios/") + row.file, row.turned};
    return {"ios/Default~iphone.png", false};
}

void GameRoot::initElements() {
    const bool iOS = Config::isIOS();
    auto screen = platform::Device::main().resolution();
    auto choice = launchImageFor(iOS, screen.width, screen.height);
    auto file = platform::Files::appFolder() / choice.file;
    // Without a readable file launchImage_ stays null, and start() goes on with no picture and no
    // showFrame call.
    if (!std::filesystem::exists(file)) return;
    auto pixels = platform::loadImageFile(file.string());
    if (pixels.empty()) return;
    if (choice.turned) {
        // Portrait art across a landscape screen: a quarter turn back. The pixels are turned once here rather
        // than the picture drawn turned, which the software renderer does not survive.
        platform::Bitmap across(pixels.height, pixels.width);
        // The new top row is the source's right-hand column: from a 640 by 960 picture, (0, 0)
        // takes (639, 0) and (0, 639) takes (0, 0).
        for (int y = 0; y < across.height; ++y)
            for (int x = 0; x < across.width; ++x) across.at(x, y) = pixels.at(pixels.width - 1 - y, x);
        pixels = std::move(across);
    }
    launchImage_ = std::make_shared<platform::Image>(platform::Texture::fromBitmap(std::move(pixels)));
    if (!iOS) {
        auto at = launchPlacement(float(stage_.stageWidth()), float(stage_.stageHeight()));
        launchImage_->setSize(LaunchWidth * at.scale, LaunchHeight * at.scale);
        launchImage_->setPosition(at.x, at.y);
    }
    launchImage_->setTouchable(false);
    launchImage_->setName("launch-image");
}

void GameRoot::start(const std::function<void()>& showFrame) {
    initElements();
    game_ = stage_.make<Game>();
    // Added after Game, the picture lies above it. It is drawn now because the start-up below
    // loads the art synchronously.
    if (launchImage_) {
        stage_.add(launchImage_);
        if (showFrame) showFrame();
    }
    // Must be set before start-up runs, since assetsLoaded calls it once the title menu is up.
    Game::removeElements = [] { GameRoot::removeElements(); };
    platform::runGuarded([this] { game_->addedToStageHandler(); });
}

void GameRoot::removeElements() {
    if (!current || !current->launchImage_) return;
    current->launchImage_->removeFromParent(true);
    current->launchImage_.reset();
}

void GameRoot::globalErrorHandler(const std::string& what) { Messages::displayMessage(what, "", {{"OK", {}}}); }

}  // namespace sendrix
