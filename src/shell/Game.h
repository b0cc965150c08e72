#pragma once

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Container.h"
#include "platform/net/UrlVars.h"
#include "records/HorseData.h"
#include "records/RaceData.h"
#include "records/RecordRegistry.h"
#include "records/ReplyVars.h"
#include "records/UserData.h"

namespace platform {
enum class Key;
class Image;
class Texture;
struct TapEvent;
}  // namespace platform

namespace sendrix {

// The application object: the session, the shared records, the back stack and the one way to the server.
// It sits on the stage but draws nothing; screens and busy screens go on the stage above it.
class SendrixTheme;

// How a request is made, beyond its script and reply handler. The defaults suit most screens: a modal
// busy screen, the connection dialog on a failure, the server's messages shown at once.
struct RequestOptions {
    std::function<void()> failCallback = {};  // a failed transfer calls this instead of the dialog
    bool modal = true;  // the full busy screen, else the small corner one
    std::optional<platform::UrlVars> postData = {};  // form fields sent as the body
    bool silent = false;  // no busy screen, and no dialog on a failure
    std::optional<std::string> xmlDocument = {};  // a document sent as the body instead of the form
    bool delayMessages = false;  // the reply's messages wait for the caller's screen
};

class Game : public platform::Container, public RecordRegistry {
public:
    using ReplyHandler = std::function<void(const ReplyVars&)>;
    using FailHandler = std::function<void()>;

    static inline Game* current = nullptr;

    Game();
    ~Game() override;

    double nUserID = 0;
    std::string sUsername;
    std::string sToken;
    int nAccountMode = 0;  // 0 no account chosen, 1 temporary player, 2 registered; see setAccountMode
    double nCash = std::nan("");  // unknown until a reply tells
    int nTokens = 0;
    std::string nFacebookID;
    std::shared_ptr<platform::Image> avatar;
    int nCountryID = 0;
    std::string sCountryName;
    int nCountryReq = 0;
    double performance = 1;  // the device speed factor: transition delays are multiplied by it
    std::string sFBToken;
    bool applicationActive = true;
    std::map<std::string, HorseData, std::less<>> aHorses;
    std::map<std::string, RaceData, std::less<>> aRaces;
    std::map<std::string, UserData, std::less<>> aUsers;
    std::vector<std::function<void()>> backStack;

    static inline std::optional<std::string> sLoggedInVersion;
    static inline bool bDailyBonus = true;
    static inline bool bRaceResults = true;
    static inline bool bNewbornArrival = true;

    // How long a request may take before it ends in the failure path, so a busy screen never stays up.
    static constexpr double DefaultRequestTimeoutSeconds = 30;
    static inline double requestTimeoutSeconds = DefaultRequestTimeoutSeconds;
    // Textures by name from the theme's atlas ("no-avatar"); the theme sets it when it is built.
    static inline std::function<std::shared_ptr<platform::Texture>(const std::string&)> atlasTexture;

    // Start-up, called once Game is on the stage: the theme, the key handler, the local store, the sounds, the
    // version and account rules, the art cache (synchronously, timed), then assetsLoaded.
    void addedToStageHandler();
    // The end of start-up: the title menu, the launch image gone, a new web player's tutorial.
    void assetsLoaded();
    // The device keys: back calls the top back handler unless a dialog, a busy screen or a fade is up.
    void onKeyDown(platform::Key key);
    void handleActivate();
    void handleDeactivate();
    // A new graphics context while the race-day screen is up closes the race screens on top of one another.
    void onContextCreate();
    // Whether the back key would act now.
    static bool backKeyBlocked();
    // Runs when start-up has ended (the launcher takes its launch image away here).
    static inline std::function<void()> removeElements;

    // Sets the account mode and stores it at once.
    void setAccountMode(int nMode);
    // Logs out: no user id, no token (also the stored one), and the title menu. The account mode, the
    // name, the money, the social id and the picture stay.
    void clearLogin();
    // A new picture for `avatar`: the player's public profile picture, or the theme's "no-avatar" for "0".
    void loadAvatar(const std::string& sImageID);
    void clickReviewApp(platform::TapEvent* event = nullptr);
    void quitApplication();

    // The one record per id for the whole run, made blank on first use. 12 and "12" share one record.
    HorseData& getHorse(double nHorseID) override;
    HorseData& getHorse(std::string_view nHorseID);
    RaceData& getRace(double nRaceID) override;
    RaceData& getRace(std::string_view nRaceID);
    UserData& getUser(double nPlayerID);
    UserData& getUser(std::string_view nPlayerID);
    double playerID() const override { return nUserID; }

    void addBack(std::function<void()> backFunction);
    void removeBack();
    void removeAllBack();

    // Posts url (a script below the site's "app/" folder with its own query, ids only: see queryId) with
    // the common keys. The reply first passes handleGenericMessages; unless that stops it, successCallback
    // gets the reply. A failed transfer ends in failCallback, else the connection dialog unless silent.
    //   game.requestAPI("get-stables.php?uid=0", onStables, {.failCallback = close, .delayMessages = true});
    void requestAPI(const std::string& url, ReplyHandler successCallback = {}, RequestOptions options = {});
    // The dialog of a request that brought no answer to act on: "This application requires a working data
    // connection." titled "Error".
    static void showConnectionError();
    // Applies the keys any script may send; false when the caller's handler must not run.
    bool handleGenericMessages(const ReplyVars& urlVars, bool delayMessages = false);

private:
    std::unique_ptr<SendrixTheme> theme_;
    void replyArrived(const std::string& url, const std::string& body, const ReplyHandler& success, bool delayMessages);
    void requestFailed(const FailHandler& fail, bool modal, bool silent);
    void showTitleMenu();
    bool stopsForOldVersion();
    void takeMoney(const ReplyVars& urlVars);
    void askForReview();
    void takeSessionToken(const std::string& token);
};

}  // namespace sendrix
