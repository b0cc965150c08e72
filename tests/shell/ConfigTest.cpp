/*
 * Covers how the settings follow the device's system, which site roots are accepted, and which ids
 * may be put into an address. The device's system and the site root are global, so the tests that
 * change them set them back at the end.
 */
#include <gtest/gtest.h>

#include "ShellTest.h"
#include "shell/QueryId.h"

using sendrix::Config;

namespace {

TEST(Config, SystemComesFromTheDevice) {
    struct Case {
        const char* system;
        bool ios, android, desktop;
    };
    for (auto c :
         {Case{"ios", true, false, false}, Case{"android", false, true, false}, Case{"desktop", false, false, true}}) {
        SCOPED_TRACE(c.system);
        ASSERT_TRUE(platform::Device::main().setSystem(c.system));
        EXPECT_EQ(Config::isIOS(), c.ios);
        EXPECT_EQ(Config::isAndroid(), c.android);
        EXPECT_EQ(Config::isDesktop(), c.desktop);
    }
    // Later tests in this process share the device, so it goes back to desktop.
    platform::Device::main().setSystem("desktop");
}

TEST(Config, BuildSettings) {
    EXPECT_EQ(Config::sVersion, "2.802");
    EXPECT_EQ(Config::nPlatform, 1);
    // The root ends in a slash because script names are appended directly to it.
    EXPECT_EQ(Config::sSiteURL.back(), '/');
}

TEST(Config, SiteRootMustBeSecureOrThisMachine) {
    const std::string original = Config::sSiteURL;
    struct Case {
        const char* given;
        const char* taken;  // null: refused, the root stays
    };
    const Case cases[] = {
        {"https://galdrun.example.org/", "https://galdrun.example.org/"},
        {"https://galdrun.example.org", "https://galdrun.example.org/"},
        {"http://127.0.0.1:9000", "http://127.0.0.1:9000/"},
        {"http://galdrun.example.org/", nullptr},
        {"ftp://galdrun.example.org/", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        // Starting each case from the original root means a refused value can be seen to leave it
        // unchanged, and an accepted one cannot carry over.
        Config::sSiteURL = original;
        EXPECT_EQ(Config::setSiteURL(c.given), c.taken != nullptr);
        EXPECT_EQ(Config::sSiteURL, c.taken ? c.taken : original);
    }
    Config::sSiteURL = original;
}

TEST(QueryId, OnlyPlainWholeNumbersGoIntoAnAddress) {
    struct TextCase {
        const char* value;
        const char* id;  // null: refused
    };
    // Accepted text is passed on as written, so 007 keeps its zeros. Signs, points, spaces,
    // exponents and empty text are refused, and so is a number of sixteen digits. Refusing "4&u=1"
    // keeps a value from adding a second key to the query.
    for (auto c : {TextCase{"0", "0"}, TextCase{"41", "41"}, TextCase{"007", "007"}, TextCase{"", nullptr},
                   TextCase{"-3", nullptr}, TextCase{"4.5", nullptr}, TextCase{" 4", nullptr},
                   TextCase{"4&u=1", nullptr}, TextCase{"1e3", nullptr}, TextCase{"9999999999999999", nullptr}}) {
        SCOPED_TRACE(c.value);
        auto id = sendrix::queryId(std::string_view(c.value));
        ASSERT_EQ(id.has_value(), c.id != nullptr);
        if (id) {
            EXPECT_EQ(*id, c.id);
        }
    }
    struct NumberCase {
        double value;
        const char* id;
    };
    for (auto c :
         {NumberCase{0, "0"}, NumberCase{12, "12"}, NumberCase{123456789012, "123456789012"}, NumberCase{-1, nullptr},
          NumberCase{2.5, nullptr}, NumberCase{std::nan(""), nullptr}, NumberCase{1e300, nullptr}}) {
        SCOPED_TRACE(c.value);
        auto id = sendrix::queryId(c.value);
        ASSERT_EQ(id.has_value(), c.id != nullptr);
        if (id) {
            EXPECT_EQ(*id, c.id);
        }
    }
}

}  // namespace
