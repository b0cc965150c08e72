// The reply decoder: any body decodes without a fault, ReplyVars reads it exactly as UrlVars does, a decoded reply
// encoded again decodes to the same, and the keys every reply may carry are applied by the game without a fault.
#include "FuzzInput.h"

#include "platform/app/LaunchOptions.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/net/UrlVars.h"
#include "records/ReplyVars.h"
#include "shell/Config.h"
#include "shell/Game.h"
#include "shell/Messages.h"

#include <memory>

namespace {

sendrix::Game& game() {
    static platform::HeadlessDriver* driver = [] {
        platform::LaunchOptions options;
        options.headless = true;
        // A picture the reply names is fetched from here: nothing listens, so nothing leaves the machine.
        sendrix::Config::sPictureServiceURL = "http://127.0.0.1:9";
        return new platform::HeadlessDriver(options);
    }();
    static std::shared_ptr<sendrix::Game> made = driver->stage().make<sendrix::Game>();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view body = fuzz::text(data, size);
    auto reference = platform::UrlVars::parse(body);
    auto vars = sendrix::ReplyVars::parse(body);
    fuzz::require(vars.size() == reference.size(), "ReplyVars and UrlVars count the same pairs");
    for (const auto& name : reference.names())
        fuzz::require(vars.has(name) && vars.get(name) == reference.get(name), "ReplyVars reads as UrlVars");

    auto again = platform::UrlVars::parse(reference.encode());
    fuzz::require(again.names() == reference.names(), "encoded names decode to the same");
    for (const auto& name : reference.names())
        fuzz::require(again.get(name) == reference.get(name), "encoded values decode to the same");

    game().handleGenericMessages(vars, true);
    sendrix::Messages::aMessages.clear();
    return 0;
}
