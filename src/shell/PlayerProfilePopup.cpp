#include "shell/PlayerProfilePopup.h"

#include "platform/Button.h"

namespace sendrix {

std::shared_ptr<PlayerProfilePopup> PlayerProfilePopup::init(platform::Container&, const std::string&, bool t) {
    auto p = std::make_shared<PlayerProfilePopup>();
    p->showTokens = t;
    return p;
}
void PlayerProfilePopup::update(platform::Container*) {}
std::string PlayerProfilePopup::labelFor(bool) { return {}; }
void PlayerProfilePopup::draw(bool, const std::string&) {}
void PlayerProfilePopup::undraw() {}
void PlayerProfilePopup::clickProfile(platform::TapEvent*) {}

}  // namespace sendrix
