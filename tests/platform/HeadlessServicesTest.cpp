/*
 * Checks what a headless run can report beyond the stage: pages opened, text copied, and replies
 * from a real HTTP server on the loopback address. Browser and Clipboard calls are kept for the
 * script commands to print. The second test runs the server on its own thread and lets settle wait
 * for its answer, comparing wall time with the main clock.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "platform/app/Browser.h"
#include "platform/app/Clipboard.h"
#include "platform/anim/FrameClock.h"
#include "support/HeadlessTest.h"
#include "platform/net/HttpClient.h"

using namespace platform;

// What a headless run reports of the world outside the stage, and how settle waits for the network.

TEST_F(HeadlessTest, ScriptsReportOpenedPagesAndCopiedTextOnceEach) {
    Browser::open("https://example.invalid/help");
    Clipboard::setText("JOIN-1234");
    std::istringstream in("urls\nclipboard\nurls\n");
    std::ostringstream out, err;
    ASSERT_EQ(driver.runScript(in, out, err), 0) << err.str();
    // The second urls command prints nothing, because the first one already reported the page and
    // used it up.
    EXPECT_EQ(out.str(), "url: https://example.invalid/help\nclipboard: JOIN-1234\n");
}

TEST_F(HeadlessTest, SettleWaitsForAReplyWithoutRunningTheClockAhead) {
    httplib::Server server;
    server.Post("/app/slow.php", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("done=1", "application/x-www-form-urlencoded");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // The request is tied to this object, so it has to stay alive until the reply has been
    // handled.
    auto owner = std::make_shared<int>(0);
    std::string body;
    double sentAt = FrameClock::main().now();
    double repliedAt = -1;
    HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(port) + "/app/slow.php";
    // The handlers write to locals of this test, so settle must have seen the reply before they go
    // out of scope.
    HttpClient::main().send(
        request, owner,
        [&](const HttpReply& r) {
            body = r.body;
            repliedAt = FrameClock::main().now();
        },
        [](const std::string&) {});

    EXPECT_TRUE(driver.settle(2));
    EXPECT_EQ(body, "done=1");
    // Three hundred real milliseconds passed; the game clock waited instead of racing through its steps.
    EXPECT_LT(repliedAt - sentAt, 0.1);

    // listen_after_bind returns only after stop, so joining first would wait forever.
    server.stop();
    thread.join();
}
