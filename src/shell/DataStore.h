#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {
class KeyValueStore;
}

namespace sendrix {

class Game;

// The only code that touches the local store "qezstable": what must survive a restart, one key per fact,
// each written and on the device as soon as its operation returns. Loaded once at start-up.
class DataStore {
public:
    // The e-mail address of the last password login; the login screen fills its field from it.
    static inline std::string emailAddress;
    // Ids of the players this device blocked, as decimal texts, in the order they were blocked.
    static inline std::vector<std::string> blockList;

    // Fills the session, the preferences, the tutorial step, the sound switch and the block list from the
    // store. A key that is absent leaves its field as it starts.
    static void getUserData(Game& root);

    static void setUserData(const std::string& sToken, const std::string& sUsername);  // with the speed factor
    static void clearUserData();  // the token only; everything else stays
    static void setFBAuthToken(const std::string& sFBToken, const std::string& sToken);
    static void saveLoggedIn();  // this client's version and emailAddress
    static void saveAccountMode(const Game& root);
    static void setUserSettings();  // the three notification preferences of Game
    static void storedMutedSetting(bool bMuted);
    static void setTutorialStep(int nStep);

    // Blocks the player, or unblocks one already blocked, and stores the list.
    static void addBlockList(double userID);
    static bool inBlockList(double userID);
    static bool inBlockList(const std::string& userID);

    // The store every operation uses: "qezstable" in the storage folder unless one was handed in (a test
    // that restarts the client on the same file). Null goes back to the named one.
    static void useStore(std::shared_ptr<platform::KeyValueStore> store);

private:
    static platform::KeyValueStore& store();
};

}  // namespace sendrix
