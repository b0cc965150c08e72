#include "shell/Game.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string_view>

#include "platform/app/AppEvents.h"
#include "platform/app/Browser.h"
#include "platform/input/Key.h"
#include "platform/kit/PopUpManager.h"
#include "platform/app/Device.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Image.h"
#include "platform/scene/Stage.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Texture.h"
#include "horses/HorseSelect.h"
#include "racing/Betting.h"
#include "racing/RaceList.h"
#include "racing/Races.h"
#include "shell/AccountSelection.h"
#include "shell/Assets.h"
#include "shell/PageFX.h"
#include "shell/Sounds.h"
#include "shell/Config.h"
#include "shell/DataStore.h"
#include "shell/Loading.h"
#include "shell/LoadingAlt.h"
#include "shell/Main.h"
#include "shell/Messages.h"
#include "shell/PlayerProfilePopup.h"
#include "shell/QueryId.h"
#include "shell/Tutorial.h"
#include "shell/Utils.h"
#include "platform/app/Activity.h"
#include "rows/PictureFetcher.h"
#include "rows/RowStyles.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool isOne(const ReplyVars& vars, const char* key) { return Utils::toNumber(vars.get(key)) == 1; }

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A reply must be name=value pairs joined by "&", every "%" starting an escape of two hex digits. The decoder
// reads anything without harm, but a body that breaks the form is not a reply: acting on what the lenient
// reading makes of it would hide the fault, so it is reported as an error instead. An empty body has no pairs.
void checkReplyForm(std::string_view body, const std::string& url) {
    auto fail = [&](const std::string& what) {
        throw std::runtime_error("The server's reply to " + url.substr(0, url.find('?')) +
                                 " could not be read: " + what + ".");
    };
    for (std::size_t i = 0; i < body.size(); ++i)
        if (body[i] == '%' && (i + 2 >= body.size() || !isHexDigit(body[i + 1]) || !isHexDigit(body[i + 2])))
            fail("the \"%\" at character " + std::to_string(i + 1) + " starts no escape");
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = std::min(body.find('&', start), body.size());
        std::string_view pair = body.substr(start, end - start);
        if (!pair.empty() && pair.find('=') == std::string_view::npos)
            fail("the part at character " + std::to_string(start + 1) + " is not a name=value pair");
        start = end + 1;
    }
}

// Keeps the cache-buster unpredictable from run to run, so no proxy on the way answers from its cache.
int cacheBuster() {
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 9'999'999)(random);
}

template <class Record>
Record& lookup(std::map<std::string, Record, std::less<>>& registry, std::string key) {
    auto it = registry.find(key);
    if (it == registry.end()) it = registry.try_emplace(std::move(key)).first;
    return it->second;
}

}  // namespace

Game::Game() : avatar(std::make_shared<platform::Image>()) { current = this; }

Game::~Game() {
    if (current == this) current = nullptr;
    if (Utils::getGameRoot() == this) Utils::setGameRoot(nullptr);
    // The race-day screen's countdown and run read this game's race records: they stop with them.
    if (Races::onStage) Races::closeAll();
}

void Game::addedToStageHandler() {
    auto* stage = this->stage();
    if (!stage) return;
    // Nothing may draw before the theme exists: every control is styled by it when first added.
    platform::PopUpManager::setRoot(std::static_pointer_cast<platform::Container>(stage->shared_from_this()));
    theme_ = std::make_unique<SendrixTheme>(*stage);
    registerRowStyles(*theme_);
    // A headless run settles only once page transitions are over too.
    platform::Activity::setProbe("page transition", [] { return PageFX::isTransitioning; });
    // Pictures by address (friends, chat lines) come through one capped fetcher.
    installPictureFetcher();
    Utils::setGameRoot(this);
    Utils::setTimeLogEnabled(Config::isDev);
    stage->onKey = [this](platform::Key key) { onKeyDown(key); };
    platform::AppEvents::main().onActivate(life(), [this] { handleActivate(); });
    platform::AppEvents::main().onDeactivate(life(), [this] { handleDeactivate(); });
    stage->onContextCreated.connect([this] { onContextCreate(); }, life());

    DataStore::getUserData(*this);
    Sounds::applicationActive = [] { return !current || current->applicationActive; };
    Sounds::racesOnStage = [] { return Races::onStage; };
    Sounds::initSounds();

    // A client of another version than the last login's starts logged out for this run; the store keeps
    // the old token until the next login replaces it.
    if (sLoggedInVersion.value_or("") != Config::sVersion && nAccountMode == 2) {
        sToken.clear();
        sUsername.clear();
    }
    if (nAccountMode == 0 && !sToken.empty()) setAccountMode(2);
    if (Config::autoPlay && Config::isDev) setAccountMode(2);

    AssetSettings settings;
    settings.version = Config::sVersion;
    settings.isDev = Config::isDev;
    settings.stageWidth = stage->stageWidth();
    settings.stageHeight = stage->stageHeight();
    std::weak_ptr<void> alive = life();
    settings.setPerformance = [this, alive](double factor) {
        if (!alive.expired()) performance = factor;
    };
    Assets::configure(std::move(settings));
    Assets::init([this, alive] {
        if (!alive.expired()) assetsLoaded();
    });
}

void Game::assetsLoaded() {
    Main::init();
    if (removeElements) removeElements();
    if (Config::nPlatform == 4 && platform::AppEvents::main().parameter("newUser") == "T")
        Tutorial::triggerStep("NewUser");
}

bool Game::backKeyBlocked() {
    // Only a message dialog holds the key back; other pop-ups (a tile's caption) leave with their screen.
    return Messages::bAlertVisible || Loading::onStage || LoadingAlt::onStage || PageFX::isTransitioning || !current ||
        current->backStack.empty();
}

void Game::onKeyDown(platform::Key key) {
    if (key == platform::Key::Back) {
        if (backKeyBlocked()) return;
        // Called without popping: the handler pops its own entry when it closes its screen.
        auto handler = backStack.back();
        if (handler) handler();
    } else if (key == platform::Key::Search && Config::isDev) {
        if (auto* s = stage()) {
            s->stop();
            s->disposeContext();
            s->start();
            s->recreateContext();
        }
    }
}

void Game::handleActivate() {
    applicationActive = true;
    if (auto* s = stage()) s->start();
}

void Game::handleDeactivate() {
    applicationActive = false;
    // The race goes on in the background: its clock must keep running so the result is seen in time.
    if (Races::onStage) return;
    if (auto* s = stage()) s->stop();
}

void Game::onContextCreate() {
    if (!Races::onStage) return;
    if (Betting::onStage) Betting::close();
    if (HorseSelect::onStage) HorseSelect::close();
    if (RaceList::onStage) RaceList::close();
    Races::closeAll();
}

void Game::setAccountMode(int nMode) {
    nAccountMode = nMode;
    DataStore::saveAccountMode(*this);
}

void Game::clearLogin() {
    nUserID = 0;
    sToken.clear();
    DataStore::clearUserData();
    Main::init();
}

void Game::loadAvatar(const std::string& sImageID) {
    // The old picture is only let go: a screen showing it keeps it until it draws again.
    avatar = std::make_shared<platform::Image>();
    if (sImageID == "0") {
        if (atlasTexture)
            if (auto texture = atlasTexture("no-avatar")) avatar->setTexture(texture);
        return;
    }
    // The id goes into the picture's address, so only a plain number is asked for; anything else leaves
    // the picture empty, like a picture that cannot be fetched.
    auto id = queryId(std::string_view(sImageID));
    if (!id) return;
    int width = 0, height = 0;
    if (auto* s = stage()) {
        width = s->stageWidth();
        height = s->stageHeight();
    } else {
        auto screen = platform::Device::main().fullScreenSize();
        width = screen.width;
        height = screen.height;
    }
    platform::HttpRequest request;
    request.method = platform::HttpRequest::Method::Get;
    request.reach = platform::HttpRequest::Reach::AnyHost;
    request.timeoutSeconds = requestTimeoutSeconds;
    request.url = Config::sPictureServiceURL + "/" + *id + "/picture?width=" + std::to_string(int(width * 0.25)) +
        "&height=" + std::to_string(int(height * 0.45));
    std::weak_ptr<platform::Image> target = avatar;
    platform::HttpClient::main().send(std::move(request), target, [target](const platform::HttpReply& reply) {
        auto image = target.lock();
        if (!image) return;
        auto pixels = platform::decodeImage(reply.body.data(), reply.body.size());
        if (!pixels.empty()) image->setTexture(platform::Texture::fromBitmap(std::move(pixels)));
    });
}

void Game::clickReviewApp(platform::TapEvent*) {
    if (Config::isAndroid())
        platform::Browser::open(Config::sAppURL);
    else if (Config::isIOS())
        platform::Browser::open(Config::sIOSAppURL);
}

void Game::quitApplication() {
    // The frame loop ends on the system's quit event, as when the window is closed.
    platform::AppEvents::requestQuit();
}

HorseData& Game::getHorse(double nHorseID) { return lookup(aHorses, "horse" + Utils::numberToText(nHorseID)); }
HorseData& Game::getHorse(std::string_view nHorseID) { return lookup(aHorses, "horse" + std::string(nHorseID)); }
RaceData& Game::getRace(double nRaceID) { return lookup(aRaces, "race" + Utils::numberToText(nRaceID)); }
RaceData& Game::getRace(std::string_view nRaceID) { return lookup(aRaces, "race" + std::string(nRaceID)); }
UserData& Game::getUser(double nPlayerID) { return lookup(aUsers, "user" + Utils::numberToText(nPlayerID)); }
UserData& Game::getUser(std::string_view nPlayerID) { return lookup(aUsers, "user" + std::string(nPlayerID)); }

void Game::addBack(std::function<void()> backFunction) { backStack.push_back(std::move(backFunction)); }

void Game::removeBack() {
    if (!backStack.empty()) backStack.pop_back();
}

void Game::removeAllBack() { backStack.clear(); }

void Game::requestAPI(const std::string& url, ReplyHandler successCallback, RequestOptions options) {
    const bool modal = options.modal, silent = options.silent, delayMessages = options.delayMessages;
    if (!silent) {
        if (modal)
            Loading::init();
        else
            LoadingAlt::init();
    }
    platform::HttpRequest request;
    request.method = platform::HttpRequest::Method::Post;
    request.reach = platform::HttpRequest::Reach::GameServer;
    request.timeoutSeconds = requestTimeoutSeconds;
    // The token is the server's text; encoded, a plain token reads the same and an odd one cannot add keys.
    request.url = Config::sSiteURL + "app/" + url + (endsWith(url, ".php") ? "?" : "&") +
        "tok=" + platform::urlEncode(sToken) + "&ver=" + Config::sVersion +
        "&pfrm=" + std::to_string(Config::nPlatform) + "&chc=" + std::to_string(cacheBuster());
    if (options.xmlDocument)
        request.body = *options.xmlDocument;
    else if (options.postData)
        request.body = options.postData->encode();
    platform::HttpClient::main().send(
        std::move(request), life(),
        [this, url, success = std::move(successCallback), delayMessages](const platform::HttpReply& reply) {
            replyArrived(url, reply.body, success, delayMessages);
        },
        [this, fail = std::move(options.failCallback), modal, silent](const std::string&) {
            requestFailed(fail, modal, silent);
        });
}

void Game::replyArrived(const std::string& url, const std::string& body, const ReplyHandler& success,
                        bool delayMessages) {
    // The busy screens are shared by every request: any answer takes them down.
    Loading::close();
    LoadingAlt::close();
    // An unreadable body ends here, in the dialog of uncaught errors: no generic key and no handler runs.
    checkReplyForm(body, url);
    ReplyVars vars = ReplyVars::parse(body);
    if (handleGenericMessages(vars, delayMessages) && success) success(vars);
}

void Game::requestFailed(const FailHandler& fail, bool modal, bool silent) {
    if (!fail && silent) return;
    if (modal)
        Loading::close();
    else
        LoadingAlt::close();
    if (fail)
        fail();
    else
        showConnectionError();
}

void Game::showConnectionError() {
    Messages::displayMessage("This application requires a working data connection.", "Error");
}

void Game::showTitleMenu() {
    // The menu opens above the current screen, which stays drawn beneath, and empties the back stack.
    Main::init();
}

// An old client is sent to the title menu; on a phone it is told to upgrade, and the reply goes no further.
bool Game::stopsForOldVersion() {
    showTitleMenu();
    if (Config::isAndroid()) {
        Messages::displayMessage(
            "You are using an old version of the Galdrun Sendrix please visit the Android Marketplace and upgrade",
            "Upgrade");
        return true;
    }
    if (Config::isIOS()) {
        Messages::displayMessage(
            "You are using an old version of the Galdrun Sendrix please visit the App Store and upgrade", "Upgrade");
        return true;
    }
    return false;
}

// Money and ids that are not numbers are treated as absent: the counters keep what they showed.
void Game::takeMoney(const ReplyVars& urlVars) {
    if (urlVars.has("cash")) {
        double cash = Utils::toNumber(urlVars.get("cash"));
        if (!std::isnan(cash)) nCash = cash;
    }
    if (urlVars.has("zbucks")) {
        double tokens = Utils::toNumber(urlVars.get("zbucks"));
        if (!std::isnan(tokens)) nTokens = Utils::toInt32(tokens);
        PlayerProfilePopup::update();
    }
}

void Game::askForReview() {
    std::vector<MessageOption> buttons{{"Yes",
                                        [] {
                                            if (current) current->clickReviewApp();
                                        }},
                                       {"No", {}}};
    if (Config::isAndroid())
        Messages::displayMessage("Please rate us in the Google Play store!", "Love Playing Galdrun?",
                                 std::move(buttons), "mcIcon62");
    else if (Config::isIOS())
        Messages::displayMessage("Please rate us in the App Store!", "Love Playing Galdrun?", std::move(buttons),
                                 "mcIcon62");
}

// A token of 0 means the server ended the session: back to the title menu, logged out.
void Game::takeSessionToken(const std::string& token) {
    if (Utils::toNumber(token) == 0) {
        Messages::clearMessages();
        showTitleMenu();
        clearLogin();
        Messages::displayMessage("Your session has been lost, please login again", "Logged Out");
    } else {
        sToken = token;
        DataStore::setUserData(sToken, sUsername);
    }
}

bool Game::handleGenericMessages(const ReplyVars& urlVars, bool delayMessages) {
    if (!urlVars.get("oldver").empty() && stopsForOldVersion()) return false;
    if (const auto& action = urlVars.get("gameaction"); !action.empty()) Tutorial::triggerStep(action);
    if (isOne(urlVars, "tempprompt")) AccountSelection::tempPlayerPrompt();
    takeMoney(urlVars);
    if (const auto& name = urlVars.get("myname"); !name.empty()) sUsername = name;
    if (isOne(urlVars, "maint")) {
        showTitleMenu();
        Messages::displayMessage("The game is currently under maintenance please check back later", "Maintenance");
        return false;
    }
    if (isOne(urlVars, "banned")) {
        showTitleMenu();
        Messages::displayMessage("You have been banned", "Banned");
        return false;
    }
    if (const auto& pid = urlVars.get("pid"); !pid.empty()) {
        double id = Utils::toNumber(pid);
        if (!std::isnan(id)) nUserID = id;
    }
    if (urlVars.has("fbid")) {
        const auto& fbid = urlVars.get("fbid");
        if (fbid != nFacebookID) loadAvatar(fbid);
        nFacebookID = fbid;
    }
    if (isOne(urlVars, "review")) askForReview();
    if (!urlVars.get("message").empty()) Messages::displayMessages(urlVars, delayMessages);
    if (const auto& token = urlVars.get("token"); !token.empty()) takeSessionToken(token);
    return true;
}

}  // namespace sendrix
