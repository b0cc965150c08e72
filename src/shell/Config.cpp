/*
 * Defines the build's addresses and version, lets start-up replace the site root after a check,
 * and tells the systems apart by the device's manufacturer text.
 */
#include "shell/Config.h"

#include <cstdlib>

#include "BuildSettings.h"
#include "platform/app/Device.h"
#include "platform/net/HttpClient.h"

namespace sendrix {

std::string Config::sSiteURL = SENDRIX_BUILD_SITE_URL;
const std::string Config::sVersion = SENDRIX_BUILD_VERSION;
const std::string Config::sAppURL = "https://play.google.com/store/apps/details?id=com.sendrix.galdrun";
const std::string Config::sIOSAppURL = "https://apps.apple.com/app/galdrun-sendrix/id1000000000?action=write-review";
std::string Config::sPictureServiceURL = "https://graph.facebook.com";
const std::string Config::sHelpURL = "https://help.galdrun-sendrix.com/";
const std::string Config::sMoreGamesURL = "https://www.sendrix-games.com/";
const std::string Config::sPosterStoreURL =
    "https://play.google.com/store/apps/details?id=com.sendrix.brannoch&referrer=utm_source%3Dgaldrunsendrix";
const std::string Config::sPosterSiteURL =
    "https://brannoch.sendrix-games.com/?utm_source=galdrunsendrix&utm_medium=poster";
const bool Config::isDev = SENDRIX_DEV != 0;

// The "/" is added before the check, because "app/" is appended directly. The request is only
// built and passed to isAllowed, not sent, so success says nothing about whether the site answers.
// sSiteURL is assigned last, which keeps the old root on refusal.
bool Config::setSiteURL(std::string url) {
    if (url.empty()) return false;
    if (url.back() != '/') url += '/';
    platform::HttpRequest probe;
    probe.url = url + "app/";
    probe.reach = platform::HttpRequest::Reach::GameServer;
    if (!platform::HttpClient::isAllowed(probe)) return false;
    sSiteURL = std::move(url);
    return true;
}

namespace {
// Release builds return before reading the environment. An unset variable and an empty one both
// give empty text.
std::string devSetting(const char* name) {
    if (!Config::isDev) return {};
    const char* value = std::getenv(name);
    return value ? value : "";
}
}  // namespace

std::string Config::devEmail() { return devSetting("SENDRIX_DEV_EMAIL"); }
std::string Config::devPassword() { return devSetting("SENDRIX_DEV_PASSWORD"); }

// A case-sensitive search for "iOS" anywhere in the manufacturer text.
bool Config::isIOS() { return platform::Device::main().manufacturer().find("iOS") != std::string::npos; }

bool Config::isAndroid() { return platform::Device::main().manufacturer().find("Android") != std::string::npos; }

// Any device whose text names neither system counts as desktop.
bool Config::isDesktop() { return !isIOS() && !isAndroid(); }

}  // namespace sendrix
