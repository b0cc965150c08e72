#pragma once

#include <functional>
#include <string>
#include <vector>

#include "records/ReplyVars.h"

namespace sendrix {

// One button of a message dialog: its label and what pressing it does (nothing for a plain "OK").
struct MessageOption {
    std::string label;
    std::function<void()> triggered;
};

// One queued dialog as the caller asked for it.
struct Message {
    std::string text;
    std::string header;
    std::vector<MessageOption> options;
    std::string icon;
    bool close = false;  // a close button on the dialog's corner
    bool queued = false; // only queued: the screen shows it once it has drawn itself
};

// The one queue through which every notice, question and server text reaches the player. The dialogs
// themselves come with the message dialog work; until then the queue only keeps what was asked for.
class Messages {
public:
    static inline std::vector<Message> aMessages;

    static void displayMessage(const std::string& sMessageText, const std::string& sMessageHeader = "",
                               std::vector<MessageOption> options = {}, const std::string& sIcon = "mcIcon1",
                               bool bClose = false, bool bQueue = false);
    // The server's texts of a reply: `message` and `msgtype` are comma-separated lists, the n-th type
    // naming the n-th text's icon.
    static void displayMessages(const ReplyVars& urlVars, bool bQueue = false);
    static void clearMessages();
};

}  // namespace sendrix
