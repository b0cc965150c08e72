#include "horses/Train.h"

#include <algorithm>

#include "horses/Horse.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Image.h"
#include "shell/Assets.h"
#include "shell/Game.h"
#include "shell/Messages.h"
#include "shell/PageFX.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "shell/Tutorial.h"

namespace sendrix {

void Train::init() {
    if (Game::current) Game::current->addBack([] { close(); });
    if (!onStage) draw();
    Tutorial::triggerStep("Training");
    Messages::bringToTop();
}

void Train::draw() {
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight(), s = H * 0.04f;
    container = ScreenParts::screen("brown");
    container->setLayout(std::make_shared<platform::AnchorLayout>());

    auto strength =
        container->add(ScreenParts::button("STRENGTH", [] { clickStrength(); }, Sounds::soundClick3, {"big-text"}));
    auto endurance =
        container->add(ScreenParts::button("ENDURANCE", [] { clickEndurance(); }, Sounds::soundClick3, {"big-text"}));
    auto header = ScreenParts::label("CHOOSE YOUR TRAINER", {"header-white", "centered", "outline-big"});
    header->setWidth(W - s);
    header->setPosition(s / 2, s);
    auto strong = Assets::getAsset("StrengthAvatar"), steady = Assets::getAsset("EnduranceAvatar");
    if (strong) container->add(strong);
    if (steady) container->add(steady);
    container->add(header);
    ScreenParts::measure();

    // A third of the width across, centred vertically, unless that leaves no room between the header and the
    // buttons beneath (wide phones): then as tall as fits. Each picture stands on its button, a little above
    // its top edge, never over it.
    const float buttonHeight = strength->actualHeight();
    const float headerBottom = header->y() + header->actualHeight();
    auto fitted = [&](const platform::Rect& size) {
        if (size.width <= 0 || size.height <= 0) return 1.f;
        float tallest = std::min(H - 2 * (headerBottom + s / 4), H - 2 * buttonHeight - s);
        return std::max(0.1f, std::min(0.3f * W / size.width, tallest / size.height));
    };
    float pictureBottom = H / 2;
    if (strong) {
        auto size = strong->localBounds();
        strong->setScale(fitted(size));
        const float pictureHeight = size.height * strong->scaleY();
        pictureBottom = (H + pictureHeight) / 2;
        // At a third of the width this is 0.1 W from the left; a smaller picture keeps the same middle.
        strong->setPosition(0.25f * W - size.width * strong->scaleX() / 2, (H - pictureHeight) / 2);
        strong->setTouchable(false);
        strong->setName("strength-trainer");
    }
    if (steady) {
        auto size = steady->localBounds();
        float scale = fitted(size);
        // Mirrored, so the two trainers face each other.
        steady->setScaleX(-scale);
        steady->setScaleY(scale);
        steady->setPosition(0.75f * W + size.width * scale / 2, (H - size.height * scale) / 2);
        steady->setTouchable(false);
        steady->setName("endurance-trainer");
    }
    for (auto* button : {strength.get(), endurance.get()}) button->setSize(0.453125f * W, buttonHeight);
    strength->setPosition(0.03125f * W, pictureBottom + s / 4);
    endurance->setPosition(0.515625f * W, pictureBottom + s / 4);

    PageFX::addBackButton(*container, [] { close(); });
    onStage = true;
    PageFX::delayDraw(container, false, true);
}

void Train::close() {
    if (Game::current) Game::current->removeBack();
    undraw();
}

void Train::undraw() {
    ScreenParts::dispose(container);
    onStage = false;
}

void Train::clickStrength() {
    close();
    Horse::clickStrengthTraining();
}

void Train::clickEndurance() {
    close();
    Horse::clickEnduranceTraining();
}

}  // namespace sendrix
