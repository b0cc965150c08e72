/*
 * Keeps the player's session, preferences and block list between runs in a key-value store.
 * getUserData copies the stored values into Game, Tutorial, Sounds and this class; the setters
 * write single groups of keys back as things change. The block list lives in memory as texts and
 * is stored as one comma-separated line. A store given to useStore takes the place of the named
 * one.
 */
#include "shell/DataStore.h"

#include <algorithm>
#include <cmath>

#include "platform/store/KeyValueStore.h"
#include "shell/Config.h"
#include "shell/Game.h"
#include "shell/Sounds.h"
#include "shell/Tutorial.h"
#include "shell/Utils.h"

namespace sendrix {

namespace {

std::shared_ptr<platform::KeyValueStore>& handedIn() {
    static std::shared_ptr<platform::KeyValueStore> store;
    return store;
}

std::string joined(const std::vector<std::string>& ids) {
    std::string text;
    for (const auto& id : ids) text += (text.empty() ? "" : ",") + id;
    return text;
}

// Empty parts are skipped: "12,,7" gives 12 and 7, and empty text gives no ids. A missing comma
// counts as the end of the text, which also ends the loop.
std::vector<std::string> splitIds(const std::string& text) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) ids.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return ids;
}

}  // namespace

// A null pointer brings the named store back.
void DataStore::useStore(std::shared_ptr<platform::KeyValueStore> store) { handedIn() = std::move(store); }

platform::KeyValueStore& DataStore::store() {
    if (handedIn()) return *handedIn();
    // Asked each time, so a run that moves its storage folder (tests) writes where it now reads.
    static std::shared_ptr<platform::KeyValueStore> named;
    // The static pointer owns the store behind the returned reference. A later call may replace
    // it, so the reference should not be kept.
    named = platform::KeyValueStore::named("qezstable");
    return *named;
}

// Several values replace the current ones only when something usable is stored: the fbtoken, the
// performance factor, the block list and the logged-in version. The others are assigned in any
// case, so call this before the run changes them.
void DataStore::getUserData(Game& root) {
    auto& s = store();
    // A fresh installation reads nothing, so the preferences start on even on iOS.
    if (s.isEmpty()) return;
    root.sToken = s.text("token");
    root.sUsername = s.text("username");
    // Applies to a store that holds something but lacks the preference: off on iOS, on elsewhere.
    bool preferenceDefault = !Config::isIOS();
    Game::bDailyBonus = s.flag("bDailyBonus", preferenceDefault);
    Game::bRaceResults = s.flag("bRaceResults", preferenceDefault);
    Game::bNewbornArrival = s.flag("bNewbornArrival", preferenceDefault);
    if (s.has("fbtoken")) root.sFBToken = s.text("fbtoken");
    // Transition delays are multiplied by it: only a sensible factor replaces the one the game starts with.
    double performance = s.number("performance", root.performance);
    if (std::isfinite(performance) && performance > 0) root.performance = performance;
    emailAddress = s.text("emailAddress");
    if (auto list = s.text("blockList"); !list.empty()) blockList = splitIds(list);
    Tutorial::nTutorialStep = Utils::toInt32(s.number("tutorialstep"));
    Sounds::muted = s.flag("muted");
    root.nAccountMode = Utils::toInt32(s.number("accountmode"));
    if (auto version = s.text("sLoggedInVersion"); !version.empty()) Game::sLoggedInVersion = version;
}

// Saves the game's speed factor along with the login, or 1 when no game is running.
void DataStore::setUserData(const std::string& sToken, const std::string& sUsername) {
    double performance = Game::current ? Game::current->performance : 1;
    store().set({{"token", sToken}, {"username", sUsername}, {"performance", performance}});
}

// Blanks only the token; the username, preferences and block list are not touched.
void DataStore::clearUserData() { store().set("token", ""); }

void DataStore::setFBAuthToken(const std::string& sFBToken, const std::string& sToken) {
    store().set({{"token", sToken}, {"fbtoken", sFBToken}, {"sLoggedInVersion", Config::sVersion}});
}

void DataStore::saveLoggedIn() {
    store().set({{"sLoggedInVersion", Config::sVersion}, {"emailAddress", emailAddress}});
}

void DataStore::saveAccountMode(const Game& root) { store().set("accountmode", double(root.nAccountMode)); }

void DataStore::setUserSettings() {
    store().set({{"bDailyBonus", Game::bDailyBonus},
                 {"bRaceResults", Game::bRaceResults},
                 {"bNewbornArrival", Game::bNewbornArrival}});
}

// Writes the setting only; Sounds::muted is left to the caller.
void DataStore::storedMutedSetting(bool bMuted) { store().set("muted", bMuted); }

// Stored as a double and turned back into an int by getUserData. The running
// Tutorial::nTutorialStep is not changed here.
void DataStore::setTutorialStep(int nStep) { store().set("tutorialstep", double(nStep)); }

// Works as a switch: an id already listed is removed. With "12,7" stored, passing 12 leaves "7",
// and passing it again gives "7,12". The whole list is written each time.
void DataStore::addBlockList(double userID) {
    std::string id = Utils::numberToText(userID);
    auto it = std::find(blockList.begin(), blockList.end(), id);
    if (it == blockList.end())
        blockList.push_back(id);
    else
        blockList.erase(it);
    store().set("blockList", joined(blockList));
}

bool DataStore::inBlockList(double userID) { return inBlockList(Utils::numberToText(userID)); }

// Compares text exactly, so the id must have the form Utils::numberToText gives, which is how
// addBlockList stores it.
bool DataStore::inBlockList(const std::string& userID) {
    return std::find(blockList.begin(), blockList.end(), userID) != blockList.end();
}

}  // namespace sendrix
