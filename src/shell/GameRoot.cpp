#include "shell/GameRoot.h"

#include <filesystem>

#include "platform/base/Errors.h"
#include "platform/store/Files.h"
#include "platform/scene/Image.h"
#include "platform/render/ImageFile.h"
#include "platform/scene/Stage.h"
#include "platform/render/Texture.h"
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

GameRoot::~GameRoot() {
    platform::setErrorHandler({});
    removeElements();
    if (game_) game_->removeFromParent(true);
    if (current == this) current = nullptr;
}

GameRoot::Placement GameRoot::launchPlacement(float screenWidth, float screenHeight) {
    float scale = screenHeight < LaunchHeight ? screenHeight / LaunchHeight : 1;
    return {scale, (screenWidth - LaunchWidth * scale) / 2, (screenHeight - LaunchHeight * scale) / 2};
}

void GameRoot::initElements() {
    auto file = platform::Files::appFolder() / "launch-image.png";
    if (!std::filesystem::exists(file)) return;
    auto pixels = platform::loadImageFile(file.string());
    if (pixels.empty()) return;
    launchImage_ = std::make_shared<platform::Image>(platform::Texture::fromBitmap(std::move(pixels)));
    auto at = launchPlacement(float(stage_.stageWidth()), float(stage_.stageHeight()));
    launchImage_->setSize(LaunchWidth * at.scale, LaunchHeight * at.scale);
    launchImage_->setPosition(at.x, at.y);
    launchImage_->setTouchable(false);
    launchImage_->setName("launch-image");
}

void GameRoot::start(const std::function<void()>& showFrame) {
    initElements();
    game_ = stage_.make<Game>();
    if (launchImage_) {
        stage_.add(launchImage_);
        if (showFrame) showFrame();
    }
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
