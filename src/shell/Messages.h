#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/ReplyVars.h"

namespace platform {
class Button;
class ParticleSystem;
class Slider;
class TextInput;
}  // namespace platform

namespace sendrix {

class MessageAlert;
struct MessageAlertClose;

// One button of a message dialog: its label and what pressing it does (nothing for a plain "OK").
struct MessageOption {
    std::string label;
    std::function<void()> triggered;
};

// A value slider asked for a dialog that still waits in the queue: it is added when that dialog opens.
struct SliderRequest {
    int min = 1, max = 50;
    std::function<std::string(int)> textFunction;
};

// One queued dialog: its body, header, buttons and icon name as they will show.
struct Message {
    std::string text;
    std::string header;
    std::vector<MessageOption> options;
    std::string icon;
    bool close = false;  // a close button on the dialog's corner
    bool queued = false;  // only queued: the screen shows it once it has drawn itself
    std::optional<SliderRequest> slider;
    unsigned long long id = 0;  // tells records apart, so a slider finds the dialog it was asked for
};

// The one queue through which every notice, question and server text reaches the player. One dialog shows
// at a time; the next opens when it closes. Icons carry behaviour: some play a sound, achievements open a
// full-stage dialog with a burst of stars, "mcIcon3" may offer the race day, "mcIcon69" asks to unfreeze.
class Messages {
public:
    static inline std::vector<Message> aMessages;
    static inline std::optional<Message> oCurrentMessage;  // showing, or the one shown last
    static inline std::shared_ptr<MessageAlert> alert;  // showing, or the one opened last
    static inline bool bAlertVisible = false;
    static inline std::shared_ptr<platform::Button> closeButton;  // corner button or achievement tap area
    static inline std::shared_ptr<platform::ParticleSystem> starFX;
    static inline std::shared_ptr<platform::Slider> slider;
    static inline std::shared_ptr<platform::TextInput> textInput;
    static inline std::function<std::string(int)> sliderTextFunction;
    static inline std::shared_ptr<MessageAlert> tempAlert;

    static void displayMessage(const std::string& sMessageText, const std::string& sMessageHeader = "",
                               std::vector<MessageOption> options = {}, const std::string& sIcon = "mcIcon1",
                               bool bClose = false, bool bQueue = false);
    // The server's texts of a reply: `message` and `msgtype` are comma-separated lists, the n-th type
    // naming the n-th text's icon.
    static void displayMessages(const ReplyVars& urlVars, bool bQueue = false);
    // Opens the next queued dialog unless one is showing.
    static void displayNextMessage();
    // A screen that has just drawn itself: the showing dialog opens again above it, without a click.
    static void bringToTop();
    // Empties the queue and takes the showing dialog down, silently, opening nothing.
    static void clearMessages();
    // Closes the showing dialog as if the player had dismissed it.
    static void closeAlert();
    static void alertClosed(const MessageAlertClose& event);
    // Adds a value slider (and a read-only field showing its value) to the dialog the last displayMessage
    // asked for; when that dialog still waits, it gets the slider once it opens.
    static void addSlider(int min = 1, int max = 50, std::function<std::string(int)> textFunction = {});
    // The slider's value (0 when no slider was ever added).
    static int sliderValue();
    static void goRaces();
    static void unFreezeHorse();
    static void unfrozen(const ReplyVars& urlVars);

    // The symbol an icon name draws: its own, or "mcIcon1" for a name that matches none.
    static std::string getIcon(const std::string& iconName);
    static bool isAchievement(const std::string& iconName);

private:
    static void showAchievement(const Message& record);
    static void addSliderTo(MessageAlert& dialog, const SliderRequest& request);
    static void dropDialogExtras();
    static inline unsigned long long nextId_ = 1;
    static inline unsigned long long lastAskedId_ = 0;
};

}  // namespace sendrix
