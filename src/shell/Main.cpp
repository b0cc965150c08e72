#include "shell/Main.h"

#include "shell/Game.h"

namespace sendrix {

void Main::init(platform::TapEvent*) {
    onStage = true;
    if (Game::current) Game::current->removeAllBack();
}

void Main::close() { undraw(); }

void Main::undraw() { onStage = false; }

}  // namespace sendrix
