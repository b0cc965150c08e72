#include "shell/MessageAlert.h"

namespace sendrix {

std::shared_ptr<MessageAlert> MessageAlert::show(const std::string& message, const std::string& title,
                                                 std::vector<platform::ButtonGroupItem> buttons,
                                                 std::shared_ptr<platform::DisplayObject> icon, bool, bool, Factory,
                                                 platform::PopUpManager::OverlayFactory) {
    auto d = defaultAlertFactory();
    d->setTitle(title);
    d->setMessage(message);
    d->setButtonsDataProvider(std::move(buttons));
    d->setIcon(std::move(icon));
    return d;
}
std::shared_ptr<MessageAlert> MessageAlert::defaultAlertFactory() { return std::make_shared<MessageAlert>(); }
std::shared_ptr<platform::ButtonGroup> MessageAlert::defaultButtonGroupFactory() {
    return std::make_shared<platform::ButtonGroup>();
}
MessageAlert::MessageAlert() = default;
void MessageAlert::setMessage(const std::string& text) { message_ = text; }
void MessageAlert::setButtonsDataProvider(std::vector<platform::ButtonGroupItem> buttons) { buttons_ = std::move(buttons); }
void MessageAlert::setMessageFactory(std::function<std::shared_ptr<platform::Label>()> f) { messageFactory_ = std::move(f); }
void MessageAlert::setMessageProperties(MessageProperties p) { messageProperties_ = std::move(p); }
void MessageAlert::setButtonGroupDirection(std::optional<platform::Direction> d) { direction_ = d; }
platform::ButtonGroup* MessageAlert::buttonGroupFooter() const {
    return dynamic_cast<platform::ButtonGroup*>(footer().get());
}
void MessageAlert::sendClose(const MessageAlertClose& event) { onClose.emit(event); }
std::string MessageAlert::ownText() const { return {}; }
void MessageAlert::initialize() { Panel::initialize(); }
void MessageAlert::update(unsigned flags) { Panel::update(flags); }
void MessageAlert::createFooter() { Panel::createFooter(); }
void MessageAlert::refreshFooterStyles() {}
void MessageAlert::createButtonGroup() {}
void MessageAlert::createMessage() {}
void MessageAlert::refreshMessageStyles() {}
void MessageAlert::buttonsFooter_triggeredHandler(const platform::ButtonGroupItem&) {}

}  // namespace sendrix
