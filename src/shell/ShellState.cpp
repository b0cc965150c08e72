/*
 * Takes the shell's screens down and then sets the static flags, texts and pointers of the shell's
 * classes back to their starting values. The screens go first, so whatever an undraw changes in
 * that shared state is overwritten by the resets after it.
 */
#include "shell/ShellState.h"

#include "shell/AccountNag.h"
#include "shell/AccountSelection.h"
#include "shell/DataStore.h"
#include "shell/Game.h"
#include "shell/Loading.h"
#include "shell/LoadingAlt.h"
#include "shell/Login.h"
#include "shell/Main.h"
#include "shell/Map.h"
#include "shell/Messages.h"
#include "shell/PageFX.h"
#include "shell/Register.h"
#include "shell/Settings.h"
#include "shell/Sounds.h"
#include "shell/Tutorial.h"

namespace sendrix {

void ShellState::resetForNewRun() {
    // Every undraw runs whether or not its screen is up, so each has to cope with having nothing
    // to remove. The list holds plain function pointers of one type, so an undraw with another
    // signature cannot join it.
    for (auto undraw : {&Main::undraw, &Settings::undraw, &Map::undraw, &AccountSelection::undraw, &Register::undraw,
                        &Login::undraw, &AccountNag::undraw, &Loading::undraw, &LoadingAlt::undraw})
        undraw();
    Main::onStage = false;
    Loading::loadCount = 0;
    PageFX::isTransitioning = false;
    PageFX::clearPanelHistory();

    Game::sLoggedInVersion.reset();
    // All three notification preferences start switched on.
    Game::bDailyBonus = Game::bRaceResults = Game::bNewbornArrival = true;
    Game::requestTimeoutSeconds = Game::DefaultRequestTimeoutSeconds;
    Game::atlasTexture = {};
    DataStore::emailAddress.clear();
    DataStore::blockList.clear();
    DataStore::useStore(nullptr);
    Login::storedPassword.clear();
    Tutorial::nTutorialStep = 0;
    Tutorial::sCurrentTriggerName.clear();
    Sounds::muted = false;

    Messages::clearMessages();
    Messages::aMessages.clear();
    Messages::oCurrentMessage.reset();
    Messages::bAlertVisible = false;
    Messages::alert.reset();
    Messages::slider.reset();
    Messages::textInput.reset();
}

}  // namespace sendrix
