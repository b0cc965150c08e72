/*
 * Keeps a queue of messages and shows them as dialogs, one at a time. displayMessage appends a
 * record, displayNextMessage takes the front one when bAlertVisible is false, and alertClosed
 * lowers that flag and asks for the next. The state is static and shared, so the order of steps
 * matters: a close may open another dialog, and replace alert and closeButton, before the call
 * returns. bringToTop puts the current record back at the front and reopens it, while
 * clearMessages drops everything without sending a close. A slider is asked for after
 * displayMessage and goes to the message asked for last.
 */
#include "shell/Messages.h"

#include <string_view>

#include "horses/Horse.h"
#include "horses/Stables.h"
#include "platform/kit/Button.h"
#include "platform/store/Files.h"
#include "platform/scene/GlowFilter.h"
#include "platform/scene/Image.h"
#include "platform/art/ParticleSystem.h"
#include "platform/kit/PopUpManager.h"
#include "platform/kit/Slider.h"
#include "platform/scene/Stage.h"
#include "platform/kit/TextInput.h"
#include "platform/art/VectorLibrary.h"
#include "racing/RaceList.h"
#include "racing/Races.h"
#include "shell/Assets.h"
#include "shell/Game.h"
#include "shell/MessageAlert.h"
#include "shell/PageFX.h"
#include "shell/Sounds.h"
#include "shell/Tutorial.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

// Empty parts are kept, so positions in two lists still match: "a,,b" gives "a", "" and "b". Empty
// text gives one empty part, not none.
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

// The search goes on behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty: it would match at every position and the loop
// would not end.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The dialog icons are one SVG a symbol under art/icons, read once.
platform::VectorLibrary& icons() {
    static platform::VectorLibrary library = [] {
        platform::VectorLibrary loaded;
        std::vector<std::string> errors;
        loaded.loadFolder((platform::Files::appFolder() / "art" / "icons").string(), &errors);
        // Load errors are only printed; a dialog whose icon cannot be drawn still shows, without a
        // picture.
        for (const auto& e : errors) std::fprintf(stderr, "icons: %s\n", e.c_str());
        return loaded;
    }();
    return library;
}

// Goes by the name that was asked for, before getIcon swaps in the default symbol. Null means no
// sound, and the caller tests for it.
Sounds::Effect iconSound(const std::string& icon) {
    if (icon == "mcIcon6") return Sounds::soundDied;
    if (icon == "mcIcon62") return Sounds::soundNeigh1;
    if (icon == "mcIcon64") return Sounds::soundWin;
    if (icon == "mcIcon65" || icon == "mcIcon66") return Sounds::soundBonus;
    return nullptr;
}

// The icon's symbol drawn to fit the box (fractions of the stage), proportions kept; null without art.
std::shared_ptr<platform::Image> iconPicture(const std::string& icon, double widthShare, double heightShare) {
    auto art = icons().create(Messages::getIcon(icon));
    platform::Stage* stage = PageFX::stage();
    if (!art || !stage) return nullptr;
    // With shares of 0.25 and 0.3, a stage of 800 by 600 gives a box of 200 by 180.
    auto texture = Utils::drawToTexture(*art, stage->stageWidth() * widthShare, stage->stageHeight() * heightShare);
    return std::make_shared<platform::Image>(texture);
}

// Set while a button's action runs: its dialog closes right after, so a screen that the action opens must not
// raise that dialog again above itself.
bool answering = false;

std::vector<platform::ButtonGroupItem> buttonItems(const std::vector<MessageOption>& options) {
    std::vector<platform::ButtonGroupItem> items;
    items.reserve(options.size());
    for (const auto& o : options) {
        std::function<void()> action;
        // An option without a function keeps an empty action, so pressing it just closes the
        // dialog. The wrapper raises the flag only around the call, which is when bringToTop must
        // hold still.
        if (o.triggered)
            action = [triggered = o.triggered] {
                answering = true;
                triggered();
                answering = false;
            };
        items.push_back({o.label, std::move(action)});
    }
    return items;
}

// Takes the pointer by reference and clears it, so a second call finds null and does nothing.
void dropControl(std::shared_ptr<platform::Button>& control) {
    if (control) control->removeFromParent(true);
    control.reset();
}

}  // namespace

// Two icons decide the buttons themselves and override the options passed in: mcIcon69, and
// mcIcon3 while the stables are up and the tutorial step is 0 or above 15. Otherwise an empty list
// becomes a single OK.
void Messages::displayMessage(const std::string& sMessageText, const std::string& sMessageHeader,
                              std::vector<MessageOption> options, const std::string& sIcon, bool bClose, bool bQueue) {
    // Zero means that no message was asked for. Clearing it first makes an addSlider after an
    // empty text do nothing, where it would otherwise hit an earlier message.
    lastAskedId_ = 0;
    if (!sMessageText.empty()) {
        std::string text = sMessageText;
        // Commas separate the texts in displayMessages, so a comma inside a text travels as this
        // entity and can be turned back only after the split.
        replaceAll(text, "&#44;", ",");
        std::string header = sMessageHeader;
        // Text may bring its own header, which replaces the one passed in: "Prize###You
        // won###more" gives the header "Prize" and the body "You won", and the rest is dropped.
        if (std::size_t mark = text.find("###"); mark != std::string::npos) {
            header = text.substr(0, mark);
            std::size_t bodyStart = mark + 3;
            std::size_t second = text.find("###", bodyStart);
            text = text.substr(bodyStart, second == std::string::npos ? std::string::npos : second - bodyStart);
        }
        // Decided now, while the screen that asked is still the one shown.
        if (sIcon == "mcIcon3" && Stables::onStage && (Tutorial::nTutorialStep == 0 || Tutorial::nTutorialStep > 15))
            options = {{"GO RACES", goRaces}, {"OK", {}}};
        else if (sIcon == "mcIcon69")
            options = {{"Yes", unFreezeHorse}, {"No", {}}};
        else if (options.empty())
            options = {{"OK", {}}};
        Message record{text, header, std::move(options), sIcon, bClose, bQueue, std::nullopt, nextId_++};
        lastAskedId_ = record.id;
        aMessages.push_back(std::move(record));
    }
    // Reached with empty text too, so such a call still starts a waiting message. A queued one
    // stays until a later call or a close gets to it.
    if (!bQueue) displayNextMessage();
}

// Pairs texts and types by position. Without bQueue the first text shows at once if no dialog is
// up, and the others wait behind it.
void Messages::displayMessages(const ReplyVars& urlVars, bool bQueue) {
    auto texts = splitAtCommas(urlVars.get("message"));
    auto types = splitAtCommas(urlVars.get("msgtype"));
    // A text without a type gets an icon name that matches no symbol, which draws as the default icon.
    for (std::size_t i = 0; i < texts.size(); ++i)
        displayMessage(texts[i], "", {}, "mcIcon" + (i < types.size() ? types[i] : std::string()), false, bQueue);
}

void Messages::displayNextMessage() {
    // This check keeps dialogs to one at a time; callers may call freely, since the next close
    // comes back here.
    if (bAlertVisible || aMessages.empty()) return;
    Message record = std::move(aMessages.front());
    aMessages.erase(aMessages.begin());
    // A slider belongs to this one showing; a dialog opened again by bringToTop comes back without it.
    std::optional<SliderRequest> sliderRequest = std::move(record.slider);
    // Moving out of an optional leaves it engaged with a moved-from value, so it has to be reset
    // before the record is copied.
    record.slider.reset();
    // This copy is what bringToTop queues again. The flag below is raised before the dialog is
    // built, so that a call made meanwhile returns at the check above.
    oCurrentMessage = record;
    bAlertVisible = true;

    if (isAchievement(record.icon)) {
        showAchievement(record);
        return;
    }
    std::shared_ptr<platform::Image> picture;
    // Tested here because getIcon would turn an empty name into the default icon.
    if (!record.icon.empty()) {
        picture = iconPicture(record.icon, 0.25, 0.3);
        if (auto sound = iconSound(record.icon)) Sounds::playSound(sound);
    }
    // Two or more buttons stand in a row; set before the dialog first lays out, so it never measures itself
    // with a column of them.
    const bool row = record.options.size() >= 2;
    // Passing a factory bypasses the choice show would make, so the class-wide one is tried here
    // first. One option leaves the theme's direction alone; two or more set a horizontal row.
    auto dialog =
        MessageAlert::show(record.text, record.header, buttonItems(record.options), picture, true, true, [row] {
            auto made = MessageAlert::alertFactory ? MessageAlert::alertFactory() : nullptr;
            if (!made) made = MessageAlert::defaultAlertFactory();
            if (row) made->setButtonGroupDirection(platform::Direction::Horizontal);
            return made;
        });
    alert = dialog;
    dialog->onClose.connect([](const MessageAlertClose& event) { alertClosed(event); });
    if (sliderRequest) addSliderTo(*dialog, *sliderRequest);

    if (record.close) {
        platform::Stage* stage = PageFX::stage();
        if (!stage) return;
        auto button = std::make_shared<platform::Button>();
        button->addStyleName("icon-close");
        button->setName("close");
        button->onTriggered.connect([] { closeAlert(); });
        // Laid out and centred first, so the button can straddle the dialog's top-right corner.
        platform::Control::validateAll();
        stage->add(button);
        // Its size must be known before it is placed. For a dialog at x 100 and 400 wide, a button
        // 60 wide lands at 460.4 and reaches about 20 past the right edge.
        button->validate();
        button->setPosition(dialog->x() + dialog->actualWidth() - 0.66f * button->actualWidth(),
                            dialog->y() - 0.33f * button->actualHeight());
        // The button is a child of the stage, not of the dialog, so it is kept here for
        // dropDialogExtras or closeAlert to remove.
        closeButton = button;
    }
}

// Shows a dialog without buttons; a tap anywhere on the stage closes it through closeAlert.
void Messages::showAchievement(const Message& record) {
    platform::Stage* stage = PageFX::stage();
    std::shared_ptr<platform::Image> picture = iconPicture(record.icon, 0.4, 0.5);
    if (picture) {
        // Drawn once into a picture with its glow, then reused every frame.
        picture->setFilter(std::make_shared<platform::GlowFilter>(0xFFFF88, 1.f, float(30 * SendrixTheme::assetScale)));
    }
    auto dialog = MessageAlert::show(record.text, "Congratulations!", {}, picture, true, true, [] {
        auto d = MessageAlert::defaultAlertFactory();
        // Added inside the factory because show reads this name right afterwards to choose the
        // header style.
        d->addStyleName("achievement");
        return d;
    });
    alert = dialog;
    dialog->onClose.connect([](const MessageAlertClose& event) { alertClosed(event); });
    // The dialog needs its final place first, since the stars' centre is worked out from it below.
    platform::Control::validateAll();

    auto stars =
        std::make_shared<platform::ParticleSystem>(Assets::StarConfig(), SendrixTheme::texture("achieve-star"));
    static_cast<platform::Container&>(*dialog).addAt(stars, 0);
    if (stage) {
        // The stars live in the dialog's coordinates. On a stage of 800 by 600 the point (400,
        // 300) is converted, so they start from the middle of the stage wherever the dialog lies.
        platform::Point centre = dialog->globalToLocal({stage->stageWidth() / 2.f, stage->stageHeight() / 2.f});
        stars->setEmitterPosition(centre.x, centre.y);
    }
    stars->start(2);
    starFX = stars;

    if (stage) {
        // Added after the dialog and as large as the stage. It is kept in closeButton, so the
        // usual cleanup removes it too.
        auto tapArea = std::make_shared<platform::Button>();
        tapArea->addStyleName("invisible");
        tapArea->setSize(float(stage->stageWidth()), float(stage->stageHeight()));
        tapArea->onTriggered.connect([] { closeAlert(); });
        stage->add(tapArea);
        closeButton = tapArea;
    }
    Sounds::playSound(Sounds::soundAchieve);
}

// Either extra may be missing; both pointers end up null, ready for the next dialog.
void Messages::dropDialogExtras() {
    if (starFX) starFX->dispose();
    starFX.reset();
    dropControl(closeButton);
}

// The order counts: the extras go before the next dialog can store its own in the same fields, and
// the flag falls before displayNextMessage, which would otherwise return at once.
void Messages::alertClosed(const MessageAlertClose& event) {
    if (!event.noSound) Sounds::playSound(Sounds::soundClick3);
    dropDialogExtras();
    bAlertVisible = false;
    displayNextMessage();
}

void Messages::closeAlert() {
    if (!bAlertVisible || !alert) return;
    // Closing may open the next dialog (and make it `alert`): keep hold of the one closing.
    std::shared_ptr<MessageAlert> held = alert;
    // Dropped before the close is sent, because the next dialog may put its own button into
    // closeButton during that call.
    dropControl(closeButton);
    held->sendClose({});
    platform::PopUpManager::removePopUp(held.get(), true);
    held->dispose();
}

// Reopens the current dialog above whatever was added since. With A showing and B waiting, the
// queue becomes A, B; the close then makes alertClosed take A again and leaves B waiting. The
// insert must therefore come before sendClose, or B would show instead.
void Messages::bringToTop() {
    if (!bAlertVisible || !alert || !oCurrentMessage || answering) return;
    tempAlert = alert;
    aMessages.insert(aMessages.begin(), *oCurrentMessage);
    platform::PopUpManager::removePopUp(tempAlert.get());
    // The second value suppresses the click sound. During this call alert comes to point at the
    // reopened dialog, which is why the old one is held in tempAlert.
    tempAlert->sendClose({std::nullopt, true});
    tempAlert->dispose();
    tempAlert.reset();
}

// Sends no close, so alertClosed does not run: no sound is played and no next dialog opens. The
// extras and the flag are therefore reset by hand.
void Messages::clearMessages() {
    aMessages.clear();
    lastAskedId_ = 0;
    if (!bAlertVisible) return;
    if (alert) {
        auto held = alert;
        platform::PopUpManager::removePopUp(held.get(), true);
        held->dispose();
    }
    dropDialogExtras();
    bAlertVisible = false;
}

// Call it after displayMessage. If that message is showing, the slider is added at once; if it is
// waiting, the request is stored with it; if it has already gone, nothing happens.
void Messages::addSlider(int min, int max, std::function<std::string(int)> textFunction) {
    if (lastAskedId_ == 0) return;
    SliderRequest request{min, max, std::move(textFunction)};
    if (bAlertVisible && alert && oCurrentMessage && oCurrentMessage->id == lastAskedId_) {
        addSliderTo(*alert, request);
        return;
    }
    for (auto& waiting : aMessages)
        if (waiting.id == lastAskedId_) {
            waiting.slider = std::move(request);
            return;
        }
}

void Messages::addSliderTo(MessageAlert& dialog, const SliderRequest& request) {
    auto field = std::make_shared<platform::TextInput>();
    field->setEditable(false);
    auto bar = std::make_shared<platform::Slider>();
    bar->setMinimum(float(request.min));
    bar->setMaximum(float(request.max));
    bar->setValue(1);
    bar->setStep(1);
    bar->setPage(1);
    dialog.add(field);
    dialog.add(bar);
    // Both fields point at the slider made last, which is the one sliderValue reads.
    textInput = field;
    slider = bar;
    sliderTextFunction = request.textFunction;
    // The bar is held as a plain pointer, since a shared one inside its own signal would keep it
    // alive forever; tying the listener to the bar's life keeps that pointer valid. A value of 3
    // shows as fn(3), or as "3" without a function.
    auto updateInput = [field = std::weak_ptr<platform::TextInput>(field), bar = bar.get(), fn = request.textFunction] {
        auto shown = field.lock();
        if (!shown) return;
        int value = int(bar->value());
        shown->setText(fn ? fn(value) : std::to_string(value));
    };
    bar->onChange.connect(updateInput, bar->life());
    // The starting value was set before the listener was connected, so the field is filled once by
    // hand.
    updateInput();
}

// Gives 0 before any slider was made. Closing a dialog does not clear the pointer, so the last
// value can still be read afterwards.
int Messages::sliderValue() { return slider ? int(slider->value()) : 0; }

// The old screens and their back entries go before the races open, so that none of them remains
// underneath.
void Messages::goRaces() {
    RaceList::undraw();
    Horse::undraw();
    Stables::undraw();
    if (Game::current) Game::current->removeAllBack();
    Races::init();
}

void Messages::unFreezeHorse() {
    if (Game::current) Game::current->requestAPI("res-horse.php", unfrozen);
}

// The reply's content is not looked at; the stables are simply opened again.
void Messages::unfrozen(const ReplyVars&) { Stables::init(); }

// A name without a symbol, such as the bare "mcIcon" that displayMessages builds for a missing
// type, becomes "mcIcon1".
std::string Messages::getIcon(const std::string& iconName) {
    return icons().has(iconName) ? iconName : std::string("mcIcon1");
}

// Whole names are compared, with both ends of the range included: "mcIcon23" and "mcIcon35" match,
// "mcIcon3" and "mcIcon36" do not.
bool Messages::isAchievement(const std::string& iconName) {
    if (iconName == "mcIcon71") return true;
    for (int n = 23; n <= 35; ++n)
        if (iconName == "mcIcon" + std::to_string(n)) return true;
    return false;
}

}  // namespace sendrix
