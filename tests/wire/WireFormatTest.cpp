#include <gtest/gtest.h>

#include <string>

#include "Reply.h"
#include "UrlEncoding.h"
#include "platform/net/UrlVars.h"
#include "support/WireCases.h"

// The server writes replies and the client reads them; both ends are checked here against one table of
// values that a careless writer or reader would mangle.

TEST(WireFormat, EveryTrickyValueSurvivesServerToClient) {
    for (const char* value : sendrix::testing::WireValues) {
        server::Reply reply;
        reply.set("before", "1");
        reply.set("value", value);
        reply.set("after", "2");
        auto vars = platform::UrlVars::parse(reply.encode());
        EXPECT_EQ(vars.get("value"), value) << "value: " << value;
        EXPECT_EQ(vars.get("before"), "1") << "value: " << value;
        EXPECT_EQ(vars.get("after"), "2") << "value: " << value;
        EXPECT_EQ(vars.names().size(), 3u) << "value: " << value;
    }
}

TEST(WireFormat, AllValuesInOneReplyKeepTheirOrderAndContent) {
    server::Reply reply;
    int n = 0;
    for (const char* value : sendrix::testing::WireValues) reply.set("k" + std::to_string(n++), value);
    auto vars = platform::UrlVars::parse(reply.encode());
    ASSERT_EQ(vars.names().size(), std::size(sendrix::testing::WireValues));
    n = 0;
    for (const char* value : sendrix::testing::WireValues) {
        EXPECT_EQ(vars.names()[std::size_t(n)], "k" + std::to_string(n));
        EXPECT_EQ(vars.get("k" + std::to_string(n)), value);
        ++n;
    }
}

TEST(WireFormat, ClientFormBodiesReadBackOnTheServerSide) {
    // The client encodes form fields (e-mail, names, chat lines); the server decodes with its own reader.
    for (const char* value : sendrix::testing::WireValues) {
        platform::UrlVars form;
        form.set("chat", value);
        auto back = server::decodeForm(form.encode());
        EXPECT_EQ(back["chat"], value) << "value: " << value;
    }
}
