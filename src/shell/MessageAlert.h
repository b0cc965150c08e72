#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/ButtonGroup.h"
#include "platform/scene/Filter.h"
#include "platform/kit/Label.h"
#include "platform/kit/Panel.h"
#include "platform/kit/PopUpManager.h"
#include "platform/base/Signal.h"
#include "platform/text/TextFormat.h"
#include "platform/kit/Theme.h"

namespace sendrix {

// What a dialog's close event carries: the pressed button's item, or nothing when it was closed from
// outside; noSound when the queue only reopens the same dialog higher up.
struct MessageAlertClose {
    std::optional<platform::ButtonGroupItem> item;
    bool noSound = false;
};

// The properties the theme wants copied onto a dialog's message text (unset ones are left alone).
struct MessageProperties {
    std::optional<platform::TextFormat> textFormat;
    std::optional<bool> isHtml, wordWrap, embedFonts;
    std::shared_ptr<platform::Filter> filter;
};

// The message dialog: a panel with a header (or none), an icon at the left, the message beside it and a
// footer row of buttons. Pressing a button runs its action while the dialog still shows, then the dialog
// leaves the stage, sends onClose with the item and is disposed. It has no look of its own: the theme
// styles it through the class-wide provider and its parts' style names.
class MessageAlert : public platform::Panel {
public:
    using Factory = std::function<std::shared_ptr<MessageAlert>()>;

    static constexpr const char* DEFAULT_CHILD_NAME_HEADER = "message-alert-header";
    static constexpr const char* NO_HEADER = "no-header";
    static constexpr const char* DEFAULT_CHILD_NAME_BUTTON_GROUP = "message-alert-button-group";
    static constexpr const char* DEFAULT_CHILD_NAME_MESSAGE = "message-alert-message";

    // The class-wide style provider, handed to the current theme the first time a dialog shows on it.
    // Unset, the game theme's dialog style is used.
    static inline platform::Theme::StyleFunction globalStyleProvider;
    // The modal overlay behind a dialog; none: the pop-up manager's own (the theme sets that one).
    static inline platform::PopUpManager::OverlayFactory overlayFactory;
    // The factory show uses when the caller gives none; none: defaultAlertFactory.
    static inline Factory alertFactory;

    static std::shared_ptr<MessageAlert> show(const std::string& message, const std::string& title = "",
                                              std::vector<platform::ButtonGroupItem> buttons = {},
                                              std::shared_ptr<platform::DisplayObject> icon = nullptr,
                                              bool isModal = true, bool isCentered = true,
                                              const Factory& customAlertFactory = {},
                                              const platform::PopUpManager::OverlayFactory& customOverlayFactory = {});
    static std::shared_ptr<MessageAlert> defaultAlertFactory();
    static std::shared_ptr<platform::ButtonGroup> defaultButtonGroupFactory();

    MessageAlert();

    std::string messageName = DEFAULT_CHILD_NAME_MESSAGE;

    const std::string& message() const { return message_; }
    void setMessage(const std::string& text);
    const std::vector<platform::ButtonGroupItem>& buttonsDataProvider() const { return buttons_; }
    void setButtonsDataProvider(std::vector<platform::ButtonGroupItem> buttons);
    // Makes the message's text renderer; none: a plain label.
    void setMessageFactory(std::function<std::shared_ptr<platform::Label>()> factory);
    const MessageProperties& messageProperties() const { return messageProperties_; }
    void setMessageProperties(MessageProperties properties);
    // The footer row's direction; none keeps the theme's.
    void setButtonGroupDirection(std::optional<platform::Direction> direction);

    platform::ButtonGroup* buttonGroupFooter() const;
    platform::Label* messageTextRenderer() const { return messageTextRenderer_.get(); }
    // The column the message and any added fields share (the panel's scrolled content).
    platform::Container& contentColumn() { return *content(); }

    // Sent once per close: by a footer button, or by whoever closes the dialog from outside.
    platform::Signal<const MessageAlertClose&> onClose;
    void sendClose(const MessageAlertClose& event);

    std::string ownText() const override;
    std::type_index styleClass() const override { return typeid(MessageAlert); }

protected:
    void initialize() override;
    void update(unsigned flags) override;
    void createFooter() override;
    void refreshFooterStyles() override;
    void createButtonGroup();
    void createMessage();
    void refreshMessageStyles();
    void buttonsFooter_triggeredHandler(const platform::ButtonGroupItem& item);
    void tighten();

private:
    std::string message_;
    std::vector<platform::ButtonGroupItem> buttons_;
    std::function<std::shared_ptr<platform::Label>()> messageFactory_;
    MessageProperties messageProperties_;
    std::optional<platform::Direction> direction_;
    std::shared_ptr<platform::Label> messageTextRenderer_;
    platform::Signal<const platform::ButtonGroupItem&>::Id footerListener_ = 0;
    bool messageDirty_ = true, stylesDirty_ = true;
    bool closed_ = false;
    bool tightened_ = false;
};

}  // namespace sendrix
