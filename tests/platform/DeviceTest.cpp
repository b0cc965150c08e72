/*
 * Tests the device description against the real machine and against pretended ones. The network
 * test compares the reported interfaces with what the Linux kernel lists under /sys, so it needs
 * that folder. The others switch one Device between systems, or override its screen size and
 * density, and check that the derived answers follow.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/app/Device.h"

using platform::Device;

namespace {
// Every interface's hardware address as the kernel shows it, leaving out the all-zero ones.
std::set<std::pair<std::string, std::string>> addressesInSysfs() {
    std::set<std::pair<std::string, std::string>> found;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net")) {
        std::ifstream in(entry.path() / "address");
        std::string address;
        // Extraction fails when the address file is empty or cannot be read, and such an interface
        // is left out.
        if (!(in >> address)) continue;
        // An address made up of zeros and colons alone, such as 00:00:00:00:00:00, finds no other
        // character and is skipped.
        if (address.find_first_not_of("0:") == std::string::npos) continue;
        found.emplace(entry.path().filename().string(), address);
    }
    return found;
}
}  // namespace

TEST(Device, HardwareAddressesAreThoseOfThisMachine) {
    auto interfaces = Device::networkInterfaces();
    std::set<std::pair<std::string, std::string>> listed;
    for (const auto& i : interfaces) {
        EXPECT_NE(i.name, "lo");
        EXPECT_NE(i.hardwareAddress.find_first_not_of("0:"), std::string::npos) << i.name;
        listed.emplace(i.name, i.hardwareAddress);
    }
    // The set merges equal pairs, so a repeated interface would make it smaller than the list.
    EXPECT_EQ(listed.size(), interfaces.size()) << "each interface once";
    EXPECT_EQ(listed, addressesInSysfs());
}

TEST(Device, SystemTextsFollowThePretendedSystem) {
    Device device;
    struct Case {
        const char* kind;
        bool android, ios;
        const char* runtimePrefix;
    } cases[] = {
        {"android", true, false, "AND "},
        {"ios", false, true, "IOS "},
        {"desktop", false, false, "LNX "},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(device.setSystem(c.kind));
        EXPECT_EQ(device.manufacturer().find("Android") != std::string::npos, c.android) << c.kind;
        EXPECT_EQ(device.manufacturer().find("iOS") != std::string::npos, c.ios) << c.kind;
        // With start position 0, rfind can match only at the very beginning, so this is a test for
        // a prefix.
        EXPECT_EQ(device.runtimeVersion().rfind(c.runtimePrefix, 0), 0u) << device.runtimeVersion();
        EXPECT_FALSE(device.os().empty());
    }
    EXPECT_FALSE(device.setSystem("windows"));
    // The loop ended on "desktop", so that system's text must still be in force.
    EXPECT_EQ(device.manufacturer(), "Linux") << "a refused word changes nothing";
}

TEST(Device, ScreenAnswersAreSaneWithAndWithoutOverrides) {
    // SDL's video subsystem has to be running before it can be asked about displays. It counts its
    // starts, so the quit at the end balances this one.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Device device;
    EXPECT_GT(device.resolution().width, 0);
    EXPECT_GT(device.resolution().height, 0);
    EXPECT_GE(device.dpi(), 20) << "the dummy driver reports no density; a default stands in";
    auto visible = device.visibleBounds();
    EXPECT_LE(visible.width, device.fullScreenSize().width);
    EXPECT_LE(visible.height, device.fullScreenSize().height);

    device.setScreen({2048, 1536});
    device.setDpi(264);
    EXPECT_EQ(device.resolution().width, 2048);
    EXPECT_EQ(device.visibleBounds().height, 1536);
    // Width in pixels over dots per inch gives inches: 2048 / 264 is about 7.76.
    EXPECT_DOUBLE_EQ(device.physicalWidth(), 2048 / 264.0);
    // Zero would divide by zero, and NaN compares false with every number, so a plain lower limit
    // could miss it.
    for (double nonsense : {0.0, -5.0, std::nan("")}) {
        device.setDpi(nonsense);
        EXPECT_GE(device.dpi(), 20) << nonsense;
        EXPECT_TRUE(std::isfinite(device.physicalHeight()));
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
