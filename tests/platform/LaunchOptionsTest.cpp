/*
 * Checks how command-line arguments become launch options. One test passes every option at once
 * and then none, to see the values and the defaults. The other feeds bad arguments and looks for
 * the reason in the error text, which parse fills in when it returns no options.
 */
#include <gtest/gtest.h>

#include "platform/app/LaunchOptions.h"

using namespace platform;

TEST(LaunchOptions, ParsesEveryOption) {
    std::string error;
    auto o = LaunchOptions::parse(
        {"--headless", "--size", "1024x768", "--dpi", "326", "--data-dir", "/tmp/d", "--site", "http://127.0.0.1:9/",
         "--os", "android", "--script", "s.txt", "--shots", "out", "--param", "ref=mail", "--param", "code=a=b"},
        error);
    // Stops the test here on failure, because the lines below dereference the result.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->width, 1024);
    EXPECT_EQ(o->height, 768);
    EXPECT_FLOAT_EQ(*o->dpi, 326);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->site, "http://127.0.0.1:9/");
    EXPECT_EQ(o->os, "android");
    EXPECT_EQ(o->script, "s.txt");
    EXPECT_EQ(o->shotsDir, "out");
    // Repeated --param options add up in the order given. A value may itself contain "=", so
    // "code=a=b" stays whole.
    EXPECT_EQ(o->params, (std::vector<std::string>{"ref=mail", "code=a=b"}));

    auto plain = LaunchOptions::parse({}, error);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->headless);
    // Width has no default value: it stays unset unless --size is given.
    EXPECT_FALSE(plain->width);
    EXPECT_EQ(plain->os, "desktop");
}

// Each reason is only a piece of the expected message, so wording around it may change. The rows
// cover missing values, also after a valid flag, sizes with a zero, missing, extra or too large
// part or a stray blank, dpi values that are not positive numbers, and parameters without a name
// or "=". System names are case-sensitive: "Android" is refused.
TEST(LaunchOptions, RejectsBadInputWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    const Case cases[] = {
        {{"--size", "1280"}, "WxH"},
        {{"--size", "0x720"}, "WxH"},
        {{"--size", "12x34x5"}, "WxH"},
        {{"--size"}, "needs a value"},
        {{"--dpi", "-3"}, "positive"},
        {{"--dpi", "9x"}, "positive"},
        {{"--os", "beos"}, "desktop, android or ios"},
        {{"--size", "x720"}, "WxH"},
        {{"--size", "16385x10"}, "WxH"},
        {{"--size", "640 x480"}, "WxH"},
        {{"--dpi"}, "--dpi needs a value"},
        {{"--dpi", ""}, "positive"},
        {{"--dpi", "0"}, "positive"},
        {{"--dpi", "nan"}, "positive"},
        {{"--headless", "--data-dir"}, "--data-dir needs a value"},
        {{"--site"}, "--site needs a value"},
        {{"--os"}, "--os needs a value"},
        {{"--os", "Android"}, "desktop, android or ios, not Android"},
        {{"--script"}, "--script needs a value"},
        {{"--shots"}, "--shots needs a value"},
        {{"--param"}, "--param needs a value"},
        {{"--param", "novalue"}, "NAME=VALUE, not novalue"},
        {{"--param", "=x"}, "NAME=VALUE"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"headless"}, "unknown option headless"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        std::string error;
        EXPECT_FALSE(LaunchOptions::parse(c.args, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}
