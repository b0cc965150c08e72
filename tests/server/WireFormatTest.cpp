/*
 * Pins the text format that server replies and form bodies travel in. Values go through Reply and
 * come back through two decoders, while the encoder, the decoder, the number printer and the
 * list-entry escaper are held to literal strings. Each test builds its own input, so order between
 * them does not matter.
 */
#include "support/ServerFixture.h"
#include "support/WireCases.h"

#include "MessageQueue.h"
#include "Reply.h"
#include "UrlEncoding.h"

#include <gtest/gtest.h>

namespace {

TEST(WireFormat, EveryValueReadsBackExactly) {
    for (const char* value : sendrix::testing::WireValues) {
        server::Reply reply;
        reply.set("first", "1");
        reply.set("v", value);
        // The key holds both separators. If keys went out unescaped, the body would split in the
        // wrong places and the size or the lookup below would fail.
        reply.set("k&=", value);
        std::string body = reply.encode();
        auto viaServer = server::decodeForm(body);
        // A second decoder reads the same body, so a mistake shared by the server's encoder and
        // decoder cannot cancel itself out.
        auto viaFixture = sendrix::testing::decodeReply(body);
        for (const auto& vars : {viaServer, viaFixture}) {
            EXPECT_EQ(vars.size(), 3u) << body;
            EXPECT_EQ(vars.at("v"), value) << body;
            EXPECT_EQ(vars.at("k&="), value) << body;
            EXPECT_EQ(vars.at("first"), "1");
        }
    }
}

TEST(WireFormat, EncoderLeavesOnlyUnreservedCharactersBare) {
    // A '+' or a space in the body would read back differently on a reader that takes '+' for a space.
    EXPECT_EQ(server::percentEncode("a b+c"), "a%20b%2Bc");
    EXPECT_EQ(server::percentEncode("Az09-._~"), "Az09-._~");
    EXPECT_EQ(server::percentEncode("\xC3\xA9"), "%C3%A9");
}

TEST(WireFormat, DecoderReadsWhatBrowsersAndClientsWrite) {
    struct Case {
        const char* body;
        const char* key;
        const char* value;
    } cases[] = {
        {"a=1+2", "a", "1 2"},
        {"a=%2B", "a", "+"},
        {"a=1&a=2", "a", "2"},  // the last of a repeated key wins
        {"a=%zz%4", "a", "%zz%4"},  // a broken escape stays as written
        {"a", "a", ""},
        {"&&a=x&&", "a", "x"},
        {"a=x=y", "a", "x=y"},
    };
    for (const auto& c : cases) {
        auto vars = server::decodeForm(c.body);
        // Checked before the operator[] below, which would insert an empty string for a missing
        // key and let the case with an empty value pass.
        ASSERT_TRUE(vars.count(c.key)) << c.body;
        EXPECT_EQ(vars[c.key], c.value) << c.body;
    }
}

TEST(WireFormat, ReplySetTwiceKeepsOneKey) {
    server::Reply reply;
    reply.set("cash", 10);
    reply.set("fail", 1);
    // The second set replaces the value where it stands: cash still comes before fail.
    reply.set("cash", 2500.5);
    EXPECT_EQ(reply.encode(), "cash=2500.5&fail=1");
}

TEST(WireFormat, NumbersPrintAsTheClientReadsThem) {
    EXPECT_EQ(server::formatNumber(5000.0), "5000");
    EXPECT_EQ(server::formatNumber(-3.0), "-3");
    EXPECT_EQ(server::formatNumber(0.1), "0.1");
    EXPECT_EQ(server::formatNumber(1.0 / 0.0), "0");
}

TEST(WireFormat, MessageListEntriesKeepTheirCommas) {
    EXPECT_EQ(server::messages::listEntry("Well done, rider, well done"), "Well done&#44; rider&#44; well done");
    EXPECT_EQ(server::messages::listEntry("no comma"), "no comma");
}

}  // namespace
