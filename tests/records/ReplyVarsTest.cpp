// The reply is read straight into ReplyVars; it must read every body exactly as the URL-variable reader does.
#include <gtest/gtest.h>

#include <string>

#include "platform/net/UrlVars.h"
#include "records/ReplyVars.h"

namespace {

// UrlVars serves as the reference, so no expected values are written out. Equal sizes, together
// with every reference name being found, also rule out extra names.
TEST(ReplyVars, ParseReadsEveryBodyAsTheUrlVariablesDo) {
    // The body with a zero byte is given its length, 9, because a plain literal would end at that
    // byte.
    const std::string bodies[] = {
        "",
        "cash=500&zbucks=12",
        "cash=&myname=Bo&oldver",
        "a=1&&b=2&",
        "=lost&a=1&=",
        "name=Red+Rum%21&x=a%2Bb&my%20key=v",
        "a=50%&b=%zz&c=%4&d=%%41&e=100%25%20sure",
        "a=x=y&a=1&b=2&a=3",
        "n=%C3%A9t%E9&\xff\xfe=\x80",
        std::string("a=1\0b&c=2", 9),
        "h0name=Star&h0id=12&horses=1&h0itemslot1level=3&itm0name=Old+Saddle%2C+worn",
        "<html><body>502 Bad Gateway</body></html>",
    };
    for (const auto& body : bodies) {
        auto expected = platform::UrlVars::parse(body);
        auto vars = sendrix::ReplyVars::parse(body);
        EXPECT_EQ(vars.size(), expected.size()) << body;
        for (const auto& name : expected.names()) {
            EXPECT_TRUE(vars.has(name)) << body << ": " << name;
            EXPECT_EQ(vars.get(name), expected.get(name)) << body << ": " << name;
        }
        // An absent name reads as empty text, and an empty name is never stored, not even for
        // "=lost".
        EXPECT_EQ(vars.get("absent"), "");
        EXPECT_FALSE(vars.has(""));
    }
}

}  // namespace
