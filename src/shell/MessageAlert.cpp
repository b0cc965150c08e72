/*
 * Builds, fills, styles and closes the dialog that the shell pops up. The static show makes the
 * object through a factory, gives it its title, text, buttons and icon, and hands it to the pop-up
 * manager. Most setters only store a value and invalidate; update later carries the text and
 * styles over to the label. Two flags are set once and stay set: closed_ limits onClose to one
 * emission whichever side closes first, and tightened_ lets the spacing shrink a single time. A
 * footer press comes in through the listener that createButtonGroup connects and ends in removal,
 * onClose and dispose, in that order.
 */
#include "shell/MessageAlert.h"

#include <algorithm>

#include "platform/scene/Stage.h"
#include "platform/layout/VerticalLayout.h"
#include "shell/Game.h"
#include "theme/ContainerStyles.h"
#include "theme/SendrixTheme.h"
#include "theme/Styling.h"

namespace sendrix {

namespace {

// The game theme's dialog look, with the text properties it wants on the message.
void gameDialogStyle(platform::Control& control) {
    // The unchecked cast holds because this function is only reached through the initializer
    // registered for typeid(MessageAlert).
    auto& dialog = static_cast<MessageAlert&>(control);
    ContainerStyles::messageAlertInitializer(dialog);
    // The look depends on a style name, so "achievement" has to be on the dialog before the theme
    // styles it; adding it later would leave the ordinary look in place.
    MessageLook look = ContainerStyles::messageLook(dialog.hasStyleName("achievement"));
    MessageProperties properties;
    properties.textFormat = look.format;
    properties.isHtml = look.html;
    properties.wordWrap = look.wordWrap;
    properties.embedFonts = true;
    properties.filter = look.glow;
    dialog.setMessageProperties(std::move(properties));
}

// The theme providers are per theme object: hand ours to each theme the first time a dialog shows on it.
void registerWithCurrentTheme() {
    // Only the theme served last is remembered. Repeated dialogs on one theme stop at the check
    // below, while going from theme A to B and back to A installs the initializer on A again.
    static const platform::Theme* registered = nullptr;
    platform::Theme* theme = platform::Theme::current();
    if (!theme || theme == registered) return;
    registered = theme;
    // The provider is looked up each time a dialog is styled, not at registration, so a
    // globalStyleProvider set later still applies to the dialogs styled after it.
    theme->setInitializerForType(typeid(MessageAlert), [](platform::Control& c) {
        if (MessageAlert::globalStyleProvider)
            MessageAlert::globalStyleProvider(c);
        else
            gameDialogStyle(c);
    });
}

}  // namespace

// The caller's factory comes first, then the class-wide one, then the default. A caller's factory
// that returns null leads straight to defaultAlertFactory, without alertFactory being tried.
std::shared_ptr<MessageAlert> MessageAlert::show(const std::string& message, const std::string& title,
                                                 std::vector<platform::ButtonGroupItem> buttons,
                                                 std::shared_ptr<platform::DisplayObject> icon, bool isModal,
                                                 bool isCentered, const Factory& customAlertFactory,
                                                 const platform::PopUpManager::OverlayFactory& customOverlayFactory) {
    registerWithCurrentTheme();
    // Pop-ups need a root; before any control reached the stage only the game knows it.
    if (!platform::PopUpManager::root() && Game::current && Game::current->stage())
        platform::PopUpManager::setRoot(
            std::static_pointer_cast<platform::Container>(Game::current->stage()->shared_from_this()));
    std::shared_ptr<MessageAlert> dialog;
    if (customAlertFactory)
        dialog = customAlertFactory();
    else if (alertFactory)
        dialog = alertFactory();
    if (!dialog) dialog = defaultAlertFactory();
    // An "achievement" dialog keeps its own header style even with an empty title. With a title
    // and no such style name, the header name from the constructor or the factory stays.
    if (dialog->hasStyleName("achievement"))
        dialog->customHeaderStyleName = "achievement";
    else if (title.empty())
        dialog->customHeaderStyleName = NO_HEADER;
    dialog->setTitle(title);
    dialog->setMessage(message);
    dialog->setButtonsDataProvider(std::move(buttons));
    dialog->setIcon(std::move(icon));
    // Everything is set before this call, so the dialog is complete when it reaches the stage. If
    // the caller and the class both have no overlay factory, an empty one is passed.
    platform::PopUpManager::addPopUp(dialog, isModal, isCentered,
                                     customOverlayFactory ? customOverlayFactory : overlayFactory);
    return dialog;
}

std::shared_ptr<MessageAlert> MessageAlert::defaultAlertFactory() { return std::make_shared<MessageAlert>(); }

std::shared_ptr<platform::ButtonGroup> MessageAlert::defaultButtonGroupFactory() {
    auto group = std::make_shared<platform::ButtonGroup>();
    group->customButtonStyleName = SendrixTheme::COMPONENT_NAME_ALERT_BUTTON_GROUP_BUTTON;
    return group;
}

// These are defaults that a factory or show may still replace; the footer factory is what makes
// the footer a ButtonGroup, which buttonGroupFooter relies on.
MessageAlert::MessageAlert() {
    customHeaderStyleName = DEFAULT_CHILD_NAME_HEADER;
    customFooterStyleName = DEFAULT_CHILD_NAME_BUTTON_GROUP;
    footerFactory = [] { return defaultButtonGroupFactory(); };
}

// Setting the same text again returns early and costs no new layout.
void MessageAlert::setMessage(const std::string& text) {
    if (text == message_) return;
    message_ = text;
    messageDirty_ = true;
    invalidate(platform::Invalid::Data);
}

// The list is only stored here. It reaches the row in refreshFooterStyles, hence the Styles flag
// and not Data.
void MessageAlert::setButtonsDataProvider(std::vector<platform::ButtonGroupItem> buttons) {
    buttons_ = std::move(buttons);
    invalidate(platform::Invalid::Styles);
}

void MessageAlert::setMessageFactory(std::function<std::shared_ptr<platform::Label>()> factory) {
    messageFactory_ = std::move(factory);
    messageTextRenderer_.reset();
    invalidate(platform::Invalid::Styles);
}

void MessageAlert::setMessageProperties(MessageProperties properties) {
    messageProperties_ = std::move(properties);
    stylesDirty_ = true;
    invalidate(platform::Invalid::Styles);
}

void MessageAlert::setButtonGroupDirection(std::optional<platform::Direction> direction) {
    direction_ = direction;
    invalidate(platform::Invalid::Styles);
}

// Null when there is no footer yet or when another footer factory made something else than a
// ButtonGroup, so callers test the result.
platform::ButtonGroup* MessageAlert::buttonGroupFooter() const {
    return dynamic_cast<platform::ButtonGroup*>(footer().get());
}

void MessageAlert::sendClose(const MessageAlertClose& event) {
    // Closed once: a button whose action already closed the dialog from outside must not close it again.
    if (closed_) return;
    // Set before the emit, so a listener that gets back here during onClose finds the dialog
    // already closed.
    closed_ = true;
    onClose.emit(event);
}

std::string MessageAlert::ownText() const { return {}; }

// A layout given before this point is kept; otherwise the children are stretched to the column's
// width and stand in the middle of its height.
void MessageAlert::initialize() {
    if (!layout()) {
        auto column = std::make_shared<platform::VerticalLayout>();
        column->setHorizontalAlign(platform::HorizontalAlign::Justify);
        column->setVerticalAlign(platform::VerticalAlign::Middle);
        setLayout(column);
    }
    Panel::initialize();
}

void MessageAlert::update(unsigned flags) {
    // Noted before createMessage fills the pointer: a fresh label needs both text and styles, even
    // if neither dirty flag is set.
    bool rendererMissing = !messageTextRenderer_;
    if (rendererMissing) createMessage();
    if (rendererMissing || messageDirty_ || (flags & platform::Invalid::Data)) {
        messageTextRenderer_->setText(message_);
        messageDirty_ = false;
    }
    if (rendererMissing || stylesDirty_ || (flags & platform::Invalid::Styles)) {
        refreshMessageStyles();
        stylesDirty_ = false;
    }
    Panel::update(flags);
    // Grown to the stage's height and still too short for its text: the dialog gives up some of its spacing
    // and width before it lets the text scroll. Judged only once the parts have their final sizes (the button
    // row turns horizontal after it is styled).
    auto settled = [](const platform::Control* part) { return !part || (part->isInitialized() && !part->isInvalid()); };
    // A missing header or footer counts as settled. The half unit absorbs rounding: with a maximum
    // height of 600, an actual height of 599.6 is taken as full.
    if (!tightened_ && maxVerticalScrollPosition() > 0 && actualHeight() >= maxHeight() - 0.5f &&
        !hasStyleName("achievement") && settled(header().get()) && settled(buttonGroupFooter()) &&
        settled(messageTextRenderer_.get()))
        tighten();
}

// The flag goes up first and is not lowered again; without it a dialog that still scrolls would
// lose two thirds of its padding at each update. A top padding of 30 becomes 10, while the left
// and right padding stay.
void MessageAlert::tighten() {
    tightened_ = true;
    setPadding(paddingTop() / 3, paddingRight(), paddingBottom() / 3, paddingLeft());
    if (auto& band = header()) {
        const auto& p = band->padding();
        band->setPadding(p.top / 3, p.right, p.bottom, p.left);
    }
    if (auto* row = buttonGroupFooter()) {
        const auto& p = row->padding();
        row->setPadding(p.top, p.right, p.bottom / 2, p.left);
    }
    // The width limit can only grow: on a stage 1000 wide, a limit of 700 rises to 940 and one of
    // 960 stays.
    if (auto* s = stage()) setMaxWidth(std::max(maxWidth(), float(s->stageWidth()) * 0.94f));
}

void MessageAlert::createFooter() { createButtonGroup(); }

void MessageAlert::createButtonGroup() {
    // The old row is let go before Panel builds the next one, while the listener id still belongs
    // to it.
    if (auto* old = buttonGroupFooter()) old->onTriggered.disconnect(footerListener_);
    Panel::createFooter();
    if (auto* group = buttonGroupFooter()) {
        std::weak_ptr<DisplayObject> self = weak_from_this();
        // The listener holds the dialog weakly, because the dialog owns the row and a strong
        // pointer would close a cycle. The lock keeps the dialog alive for the length of the
        // handler.
        footerListener_ = group->onTriggered.connect(
            [this, self](const platform::ButtonGroupItem& item) {
                if (auto keep = self.lock()) buttonsFooter_triggeredHandler(item);
            },
            life());
    }
}

// Does nothing until the footer exists; the stored buttons and direction wait in their fields
// until then.
void MessageAlert::refreshFooterStyles() {
    auto* group = buttonGroupFooter();
    if (!group) return;
    group->setDataProvider(buttons_);
    if (direction_) {
        // The theme sets the row's direction when it styles it; ours goes on top of that.
        auto direction = *direction_;
        Styling::afterStyled(*group, [group, direction] { group->setDirection(direction); });
    }
}

// A message factory that returns null falls back to a plain label. The settings made here are
// starting values that refreshMessageStyles may override.
void MessageAlert::createMessage() {
    if (messageTextRenderer_) content()->remove(messageTextRenderer_.get(), true);
    messageTextRenderer_ = messageFactory_ ? messageFactory_() : nullptr;
    if (!messageTextRenderer_) messageTextRenderer_ = std::make_shared<platform::Label>();
    messageTextRenderer_->addStyleName(messageName);
    messageTextRenderer_->setTouchable(false);
    // Server texts may carry tags; the kit's simple HTML shows only its safe subset of them.
    messageTextRenderer_->setHtml(true);
    messageTextRenderer_->setWordWrap(true);
    // Index 0 keeps the message ahead of the fields added to the column, even when the label is
    // made after them.
    content()->addAt(messageTextRenderer_, 0);
}

void MessageAlert::refreshMessageStyles() {
    if (!messageTextRenderer_) return;
    auto* label = messageTextRenderer_.get();
    MessageProperties p = messageProperties_;
    // Applied after the theme has styled the label, so these values win. The properties are copied
    // into the callback, and unset ones are skipped: isHtml set to false turns off the HTML that
    // createMessage switched on, while an unset one leaves it.
    Styling::afterStyled(*label, [label, p] {
        if (p.textFormat) label->setTextFormat(*p.textFormat);
        if (p.isHtml) label->setHtml(*p.isHtml);
        if (p.wordWrap) label->setWordWrap(*p.wordWrap);
        if (p.embedFonts) label->setEmbedFonts(*p.embedFonts);
        if (p.filter) label->setFilter(p.filter);
    });
}

// The button's action has run by now and may have closed the dialog itself; then nothing is left
// to do.
void MessageAlert::buttonsFooter_triggeredHandler(const platform::ButtonGroupItem& item) {
    if (closed_) return;
    auto keep = shared_from_this();
    // The dialog leaves the stage before onClose is sent, because a listener may open the next
    // dialog at once. The local pointer keeps this object alive until dispose has run.
    platform::PopUpManager::removePopUp(this);
    sendClose({item, false});
    dispose();
}

}  // namespace sendrix
