#pragma once

#include <string>

namespace sendrix {

// Settings fixed when the client is built, and which system it runs on. Only start-up changes the site root
// (--site, for tests and development); everything else reads these as they are.
class Config {
public:
    // The game site's root, ending in "/": the scripts live under its "app/" folder.
    static std::string sSiteURL;
    static const std::string sVersion;
    static constexpr int nPlatform = 1;  // 4 would mark the web build
    // The city hall's token packs open the site's purchase page in the browser.
    static constexpr bool bUsePaypalForMobile = true;
    // The store pages the rate prompt opens.
    static const std::string sAppURL;
    static const std::string sIOSAppURL;
    // Where players' public profile pictures come from: <service>/<id>/picture?width=..&height=..
    static std::string sPictureServiceURL;
    // The help site (the map's and the title menu's HELP) and the maker's site (the title menu's more-games).
    static const std::string sHelpURL;
    static const std::string sMoreGamesURL;
    // The airport poster's pages of the maker's other game: its Android store page and its web site.
    static const std::string sPosterStoreURL;
    static const std::string sPosterSiteURL;
    static const bool isDev;
    static constexpr bool autoPlay = false;  // the developer click-through; acts only with isDev

    // A new site root for this run. A missing final "/" is added. Only https, or plain http to this machine,
    // is taken: the token travels in every request. False (and nothing changed) for anything else.
    static bool setSiteURL(std::string url);

    // The test account a developer build pre-fills the login with: from the environment
    // (SENDRIX_DEV_EMAIL, SENDRIX_DEV_PASSWORD), never from the code; empty on every release build.
    static std::string devEmail();
    static std::string devPassword();

    static bool isIOS();
    static bool isAndroid();
    static bool isDesktop();
};

}  // namespace sendrix
