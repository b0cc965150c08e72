/*
 * Runs accepted and refused inputs through the checks for request parameters, query strings, email
 * addresses and client versions. The functions are called directly, with no server running. Most
 * tests walk a table and print the input on failure, so a broken rule can be told from the
 * message. A refused parameter shows up as an empty optional, not as an exception.
 */
#include "EmailAddress.h"
#include "Params.h"
#include "ServerConfig.h"
#include "UrlEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Wraps one pair as if it had arrived in a request, so a test can set the raw text exactly.
server::Params paramsOf(const std::string& key, const std::string& value) {
    return server::Params(std::map<std::string, std::string>{{key, value}});
}

TEST(Validation, NumbersAreDigitsWithinTheirRange) {
    // The range used below is wide enough for 0, 42 and -7, so the short refusals are about form.
    // 9223372036854775808 is one more than a signed 64-bit number holds and must be refused, not
    // wrapped round.
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"0", true},
        {"42", true},
        {"-7", true},
        {"", false},
        {"1e3", false},
        {"12abc", false},
        {" 5", false},
        {"5 ", false},
        {"0x10", false},
        {"9223372036854775808", false},
        {"99999999999999999999999", false},
        {"1.5", false},
        {"+5", false},
    };
    for (const auto& c : cases) {
        auto p = paramsOf("n", c.text);
        EXPECT_EQ(p.number("n", -100, 1000000).has_value(), c.ok) << '"' << c.text << '"';
    }
    // The same text passes the wide range but lies one above a maximum of 499. A missing key gives
    // the same empty result as a bad value.
    auto p = paramsOf("n", "500");
    EXPECT_FALSE(p.number("n", 0, 499));
    EXPECT_FALSE(p.number("missing", 0, 499));
}

TEST(Validation, TextsAreBoundedUtf8WithoutControls) {
    struct Case {
        // A std::string with an explicit length can carry a zero byte. A plain char pointer would
        // end at "a" and the case would pass unnoticed.
        std::string text;
        // Allows line breaks and tabs, but the zero byte and 0x7F stay refused even when it is
        // set.
        bool multiline;
        bool ok;
    } cases[] = {
        {"hello", false, true},
        {"\xC3\xA9t\xC3\xA9", false, true},  // counted as 3 characters, not 5 bytes
        {"12345", false, true},
        {"123456", false, false},  // one over the bound
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", false, true},
        {"a\nb", false, false},
        {"a\nb", true, true},
        {"a\tb", true, true},
        {std::string("a\0b", 3), true, false},
        {"\x7F", true, false},
        {"\xFF", false, false},
        {"\xC3", false, false},  // cut in the middle of a character
        {"\xC0\xAF", false, false},  // overlong slash
        {"\xED\xA0\x80", false, false},  // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", false, false},  // past U+10FFFF
    };
    for (const auto& c : cases) {
        auto p = paramsOf("t", c.text);
        // The bound of 5 counts characters, so five two-byte letters fit although they take 10
        // bytes.
        EXPECT_EQ(p.text("t", 5, c.multiline).has_value(), c.ok) << c.text;
    }
}

TEST(Validation, QueryIsReadFromTheTargetOnly) {
    auto p = server::Params::fromQueryOf("/app/x.php?h=12&tok=abc&name=a%20b");
    // The fallback of -1 lies outside the range asked for, so it cannot be mistaken for a value
    // that was read.
    EXPECT_EQ(p.number("h", 0, 100).value_or(-1), 12);
    // The %20 has to be decoded to a space before the text is returned.
    EXPECT_EQ(p.text("name", 10).value_or(""), "a b");
    EXPECT_FALSE(server::Params::fromQueryOf("/app/x.php").has("tok"));
}

TEST(Validation, EmailAddresses) {
    const char* good[] = {"rider@example.com", "a.b+c@mail.example.co.uk", "x_y@ex-ample.org", "z@\xC3\xA9xample.com"};
    const char* bad[] = {"",
                         "a@b",
                         "@example.com",
                         "rider@",
                         "rider.example.com",
                         "a@@example.com",
                         "a b@example.com",
                         "rider@example",
                         "rider@-example.com",
                         "rider@example.c",
                         "rider@exa_mple.com",
                         ".rider@example.com",
                         "rider@example..com",
                         "<a>@example.com",
                         "rider\n@example.com"};
    for (const char* a : good) EXPECT_TRUE(server::isValidEmail(a)) << a;
    for (const char* a : bad) EXPECT_FALSE(server::isValidEmail(a)) << a;
    // The address is well formed but 262 characters long, so its length is what gets it refused.
    EXPECT_FALSE(server::isValidEmail(std::string(250, 'a') + "@example.com"));
}

TEST(Validation, ClientVersionsAgainstTheMinimum) {
    struct Case {
        const char* version;
        const char* minimum;
        // The parts compare as whole numbers and not as decimals: "2.81" is below "2.802" because
        // 81 is less than 802. An empty minimum lets 2.802 through, while an empty or unreadable
        // version counts as below a real minimum.
        bool below;
    } cases[] = {
        {"2.802", "2.802", false}, {"2.801", "2.802", true},    {"2.900", "2.802", false},
        {"2.802", "", false},      {"", "2.802", true},         {"abc", "2.802", true},
        {"3", "2.802", false},     {"2.802.1", "2.802", false}, {"2.81", "2.802", true},
    };
    for (const auto& c : cases) EXPECT_EQ(server::versionBelow(c.version, c.minimum), c.below) << c.version;
}

}  // namespace
