#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScreenSize {
    int width = 0;
    int height = 0;
};

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct NetworkInterface {
    std::string name;
    std::string hardwareAddress;  // "aa:bb:cc:dd:ee:ff"
};

// What the client knows of the device it runs on, from SDL and the system, each answer overridable for
// tests and development (--os, --dpi, a headless screen). Screen answers need SDL's video; before it is up
// they are the headless defaults. Main thread only.
class Device {
public:
    static constexpr double DefaultDpi = 96;  // when the system reports none or nonsense

    static Device& main();

    // "Android" or "iOS" appear in the manufacturer text on those systems, and on no other.
    std::string manufacturer() const;
    std::string os() const;
    // Three letters for the system ("WIN", "LNX", "MAC", "AND", "IOS"), a space, SDL's version.
    std::string runtimeVersion() const;
    // Pretends to be "desktop", "android" or "ios"; false for any other word.
    bool setSystem(std::string_view kind);

    ScreenSize resolution() const;
    ScreenSize fullScreenSize() const;
    ScreenRect visibleBounds() const;
    double dpi() const;
    // Inches, from the resolution and the density.
    double physicalWidth() const { return resolution().width / dpi(); }
    double physicalHeight() const { return resolution().height / dpi(); }

    void setDpi(double dpi);  // 0 goes back to the system's
    // One screen of this size that is all visible (headless); 0 by 0 goes back to the system's.
    void setScreen(ScreenSize size);

    // Interfaces that have a hardware address, in the system's order; empty where it cannot be known.
    static std::vector<NetworkInterface> networkInterfaces();

private:
    std::string system_;  // SDL's platform name, or the pretended one
    double dpi_ = 0;
    ScreenSize screen_;
};

}  // namespace platform
