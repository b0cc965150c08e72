/*
 * Builds the money buttons and keeps their labels in step. init makes the object, has draw build
 * its button, adds that to the container and stores a shared pointer in instances, which keeps the
 * object alive until undraw takes it out. draw and update both take their text from labelFor, so a
 * new button and a relabelled one read alike. A tap reaches clickProfile through a weak pointer.
 */
#include "shell/PlayerProfilePopup.h"

#include <algorithm>
#include <cmath>

#include "community/User.h"
#include "platform/layout/AnchorLayoutData.h"
#include "platform/kit/Button.h"
#include "platform/scene/Image.h"
#include "platform/scene/Stage.h"
#include "shell/Game.h"
#include "shell/Sounds.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

std::shared_ptr<platform::Image> atlasIcon(const std::string& name, double scale) {
    auto image = std::make_shared<platform::Image>(SendrixTheme::texture(name));
    auto b = image->localBounds();
    image->setSize(float(b.width * scale), float(b.height * scale));
    return image;
}

}  // namespace

std::shared_ptr<PlayerProfilePopup> PlayerProfilePopup::init(platform::Container& container,
                                                             const std::string& orientation, bool _showTokens) {
    // The object has to be owned by a shared_ptr before draw runs, because draw calls
    // weak_from_this.
    auto popup = std::make_shared<PlayerProfilePopup>();
    popup->draw(_showTokens, orientation);
    container.add(popup->button);
    instances.push_back(popup);
    return popup;
}

std::string PlayerProfilePopup::labelFor(bool tokens) {
    Game* game = Game::current;
    // Without a current game either label shows zero.
    if (tokens) return Utils::numberToText(game ? game->nTokens : 0);
    return "$" + Utils::niceNumberLonger(game ? game->nCash : 0);
}

void PlayerProfilePopup::update(platform::Container*) {
    for (const auto& popup : instances)
        if (popup->button) popup->button->setLabel(labelFor(popup->showTokens));
}

void PlayerProfilePopup::draw(bool tokens, const std::string& orientation) {
    showTokens = tokens;
    platform::Stage* stage = Game::current ? Game::current->stage() : nullptr;
    float u = stage ? 0.04f * float(stage->stageHeight()) : 0.f;
    button = std::make_shared<platform::Button>();
    // "BR" keeps the button half of u from the right and bottom edges, 14.4 on a stage 720 high.
    // Any other orientation sets no layout data.
    if (orientation == "BR") {
        auto data = std::make_shared<platform::AnchorLayoutData>();
        data->setRight(u / 2);
        data->setBottom(u / 2);
        button->setLayoutData(data);
    }
    button->setLabel(labelFor(tokens));
    button->setDefaultIcon(atlasIcon(tokens ? "icon-tokens" : "icon-cash-sml", SendrixTheme::iconScale));
    button->addStyleName("profile");
    button->setName(tokens ? "tokens" : "cash");
    // The popup owns the button, so a shared pointer in the button's own handler would make a
    // cycle that keeps both alive.
    std::weak_ptr<PlayerProfilePopup> self = weak_from_this();
    button->onTriggered.connect(
        [self] {
            if (auto popup = self.lock()) popup->clickProfile();
        },
        button->life());
}

void PlayerProfilePopup::undraw() {
    // The erase may drop the last other reference, and this local one keeps the object alive while
    // the button is still being disposed.
    auto self = shared_from_this();
    instances.erase(std::remove(instances.begin(), instances.end(), self), instances.end());
    if (button) button->removeFromParent(true);
    button.reset();
}

void PlayerProfilePopup::clickProfile(platform::TapEvent*) {
    Sounds::playSound(Sounds::soundClick3);
    User::init(nullptr, 0, true);
}

}  // namespace sendrix
