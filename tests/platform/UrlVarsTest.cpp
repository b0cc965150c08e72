/*
 * Checks how UrlVars reads a form-encoded string into ordered names and values, and how encode
 * writes them back. pairsOf flattens the result into a vector, so one comparison covers names,
 * order and values in both the parse table and the round trip.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/net/UrlVars.h"

using platform::UrlVars;

namespace {
using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs pairsOf(const UrlVars& vars) {
    Pairs out;
    for (const auto& n : vars.names()) out.emplace_back(n, vars.get(n));
    return out;
}
}  // namespace

// A repeated name keeps its first place but takes the last value: a=1&b=2&a=3 gives a=3, then b=2.
// Broken percent escapes stay as literal text, and a pair with an empty name is dropped.
TEST(UrlVars, ParsesRepliesForgivingly) {
    struct Case {
        // A std::string, since one body holds a zero byte and needs its explicit length of 9.
        std::string body;
        Pairs expected;
    } cases[] = {
        {"", {}},
        {"cash=500&zbucks=12", {{"cash", "500"}, {"zbucks", "12"}}},
        {"cash=&myname=Bo", {{"cash", ""}, {"myname", "Bo"}}},
        {"oldver", {{"oldver", ""}}},
        {"a=1&&b=2&", {{"a", "1"}, {"b", "2"}}},
        {"=lost&a=1", {{"a", "1"}}},
        {"name=Red+Rum%21&x=a%2Bb", {{"name", "Red Rum!"}, {"x", "a+b"}}},
        {"msg=100%25%20sure", {{"msg", "100% sure"}}},
        {"a=50%&b=%zz&c=%4", {{"a", "50%"}, {"b", "%zz"}, {"c", "%4"}}},
        {"a=x=y", {{"a", "x=y"}}},
        {"my%20key=v", {{"my key", "v"}}},
        {"a=1&b=2&a=3", {{"a", "3"}, {"b", "2"}}},
        {"n=%C3%A9t%E9", {{"n", "\xC3\xA9t\xE9"}}},
        {"n=\xff\xfe\x01&\x80=\x80", {{"n", "\xff\xfe\x01"}, {"\x80", "\x80"}}},
        {std::string("a=1\0b&c=2", 9), {{"a", std::string("1\0b", 3)}, {"c", "2"}}},
        {"<html><body>502 Bad Gateway</body></html>", {{"<html><body>502 Bad Gateway</body></html>", ""}}},
    };
    for (const auto& c : cases) EXPECT_EQ(pairsOf(UrlVars::parse(c.body)), c.expected) << c.body;
}

TEST(UrlVars, PresenceIsNotEmptiness) {
    auto vars = UrlVars::parse("cash=&pid=0");
    EXPECT_TRUE(vars.has("cash"));
    EXPECT_EQ(vars.get("cash"), "");
    EXPECT_TRUE(vars.has("pid"));
    EXPECT_FALSE(vars.has("token"));
    EXPECT_EQ(vars.get("token"), "");
}

TEST(UrlVars, EncodedFormsReadBackExactly) {
    UrlVars form;
    form.set("email", "bo+1@example.com");
    form.set("pass", "a b&c=d%e/\xC3\xA9\x01");
    form.set("macs", "aa:bb:cc:dd:ee:ff,00:11:22:33:44:55");
    form.set("empty", "");
    std::string body = form.encode();
    // A literal plus sign in the body would read back as a space.
    EXPECT_EQ(body.find_first_of(" +/:@"), std::string::npos) << body;
    EXPECT_EQ(pairsOf(UrlVars::parse(body)), pairsOf(form));
    EXPECT_EQ(platform::urlEncode("a b~-._Z9"), "a%20b~-._Z9");
}
