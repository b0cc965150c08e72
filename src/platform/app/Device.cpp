/*
 * Answers questions about the system, screen and network, preferring values set by hand over what
 * SDL reports and falling back to fixed defaults. An empty system_, a zero dpi_ or a zero screen_
 * means nothing was set. The setters turn unusable sizes and densities into those zeros, so the
 * getters need only a simple test.
 */
#include "platform/app/Device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#if defined(__linux__)
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#endif

namespace platform {
namespace {
constexpr ScreenSize HeadlessScreen{1280, 720};

bool isMobile(const std::string& system) { return system == "Android" || system == "iOS"; }
}  // namespace

Device& Device::main() {
    static Device device;
    return device;
}

std::string Device::manufacturer() const { return system_.empty() ? std::string(SDL_GetPlatform()) : system_; }

std::string Device::os() const {
    std::string system = manufacturer();
    // The kernel release belongs to the real machine, so a pretended system gets its bare name:
    // "ios" on a Linux desktop gives "iOS", while "desktop" there gives "Linux" and the release.
    if (!system_.empty() && system_ != SDL_GetPlatform()) return system;
    struct utsname name {};
    if (::uname(&name) == 0) return system + " " + name.release;
    return system;
}

std::string Device::runtimeVersion() const {
    std::string system = manufacturer();
    // Any platform name not listed here is reported as "LNX".
    const char* code = system == "Windows" ? "WIN"
        : system == "Mac OS X"             ? "MAC"
        : system == "Android"              ? "AND"
        : system == "iOS"                  ? "IOS"
                                           : "LNX";
    SDL_version v;
    SDL_GetVersion(&v);
    char text[32];
    std::snprintf(text, sizeof text, "%s %d.%d.%d", code, v.major, v.minor, v.patch);
    return text;
}

bool Device::setSystem(std::string_view kind) {
    if (kind == "android") {
        system_ = "Android";
    } else if (kind == "ios") {
        system_ = "iOS";
    } else if (kind == "desktop") {
        std::string real = SDL_GetPlatform();
        // On a phone the real name would still count as mobile, so "Linux" stands in for a
        // desktop.
        system_ = isMobile(real) ? "Linux" : real;
    } else {
        return false;
    }
    return true;
}

ScreenSize Device::resolution() const {
    // Width alone is enough to test, since setScreen() stores both sides positive or both zero.
    if (screen_.width > 0) return screen_;
    SDL_DisplayMode mode;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0)
        return {mode.w, mode.h};
    return HeadlessScreen;
}

ScreenSize Device::fullScreenSize() const { return resolution(); }

ScreenRect Device::visibleBounds() const {
    SDL_Rect usable;
    // A screen set by hand skips this query, so it is wholly visible from 0, 0. The system's
    // usable area may start elsewhere, for instance beside a task bar.
    if (screen_.width <= 0 && SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
        usable.w > 0 && usable.h > 0)
        return {usable.x, usable.y, usable.w, usable.h};
    ScreenSize all = resolution();
    return {0, 0, all.width, all.height};
}

double Device::dpi() const {
    if (dpi_ > 0) return dpi_;
    float diagonal = 0;
    // Readings outside 20 to 2000 fall through to the default. The result is therefore always
    // above zero and can be divided by: 1280 pixels at 96 give about 13.3 inches.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0 &&
        std::isfinite(diagonal) && diagonal >= 20 && diagonal <= 2000)
        return diagonal;
    return DefaultDpi;
}

void Device::setDpi(double dpi) { dpi_ = std::isfinite(dpi) && dpi > 0 ? dpi : 0; }

void Device::setScreen(ScreenSize size) { screen_ = size.width > 0 && size.height > 0 ? size : ScreenSize{}; }

std::vector<NetworkInterface> Device::networkInterfaces() {
    std::vector<NetworkInterface> found;
#if defined(__linux__)
    ifaddrs* all = nullptr;
    if (::getifaddrs(&all) != 0) return found;
    for (ifaddrs* i = all; i; i = i->ifa_next) {
        // An interface can be listed once per address family; only the AF_PACKET entry carries the
        // hardware address, and an entry may have no address at all.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_PACKET || !i->ifa_name) continue;
        auto* link = reinterpret_cast<const sockaddr_ll*>(i->ifa_addr);
        // The stated length can exceed the array in sockaddr_ll, so longer addresses are cut to
        // what it holds.
        int length = std::min<int>(link->sll_halen, int(sizeof link->sll_addr));
        bool any = false;
        std::string text;
        for (int b = 0; b < length; ++b) {
            // Room for a colon, two hex digits and the closing null.
            char part[4];
            std::snprintf(part, sizeof part, b ? ":%02x" : "%02x", link->sll_addr[b]);
            text += part;
            any = any || link->sll_addr[b] != 0;
        }
        // The loopback and tunnels have an all-zero address, which is no hardware address.
        if (any) found.push_back({i->ifa_name, text});
    }
    ::freeifaddrs(all);
#endif
    return found;
}

}  // namespace platform
