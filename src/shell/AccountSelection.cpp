#include "shell/AccountSelection.h"

#include "shell/Game.h"

namespace sendrix {

bool AccountSelection::tempPlayerCheck(const std::string& sFrom) {
    if (!Game::current || Game::current->nAccountMode != 1) return false;
    tempPlayerPrompt(sFrom);
    return true;
}

void AccountSelection::tempPlayerPrompt(const std::string&) {
    // The asking screen stays drawn beneath; only its back entry goes, so the back key leaves the
    // register-to-access screen rather than reaching the screen under it.
    if (Game::current) Game::current->removeBack();
}

}  // namespace sendrix
