#include "shell/PlayerProfilePopup.h"

namespace sendrix {

void PlayerProfilePopup::update() {}

}  // namespace sendrix
