#include "shell/Messages.h"

#include <string_view>

#include "shell/MessageAlert.h"

namespace sendrix {

namespace {

std::vector<std::string> splitAtCommas(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        parts.emplace_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

}  // namespace

void Messages::displayMessage(const std::string& sMessageText, const std::string& sMessageHeader,
                              std::vector<MessageOption> options, const std::string& sIcon, bool bClose,
                              bool bQueue) {
    if (sMessageText.empty()) return;
    if (options.empty()) options.push_back({"OK", {}});
    aMessages.push_back({sMessageText, sMessageHeader, std::move(options), sIcon, bClose, bQueue, {}, nextId_++});
}

void Messages::displayMessages(const ReplyVars& urlVars, bool bQueue) {
    auto texts = splitAtCommas(urlVars.get("message"));
    auto types = splitAtCommas(urlVars.get("msgtype"));
    // A text without a type gets an icon name that matches no symbol, which draws as the default icon.
    for (std::size_t i = 0; i < texts.size(); ++i)
        displayMessage(texts[i], "", {}, "mcIcon" + (i < types.size() ? types[i] : std::string()), false, bQueue);
}

void Messages::clearMessages() { aMessages.clear(); }
void Messages::displayNextMessage() {}
void Messages::bringToTop() {}
void Messages::closeAlert() {}
void Messages::alertClosed(const MessageAlertClose&) {}
void Messages::addSlider(int, int, std::function<std::string(int)>) {}
int Messages::sliderValue() { return 0; }
void Messages::goRaces() {}
void Messages::unFreezeHorse() {}
void Messages::unfrozen(const ReplyVars&) {}
std::string Messages::getIcon(const std::string& iconName) { return iconName; }
bool Messages::isAchievement(const std::string&) { return false; }
void Messages::showAchievement(const Message&) {}
void Messages::addSliderTo(MessageAlert&, const SliderRequest&) {}
void Messages::dropDialogExtras() {}

}  // namespace sendrix
