#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/ReplyVars.h"
#include "shell/BasePage.h"

namespace platform {
class List;
class RowObject;
class TextInput;
}  // namespace platform

namespace sendrix {

// The shoutbox: the board of short lines that players post, over the town map. It shows what the server sends
// when it opens and after each post (nothing polls), posts a line, and opens a line's author's profile. Lines
// of players on the device's block list are not shown.
class Chat : public BasePage {
public:
    static Chat& instance() {
        static Chat page;
        return page;
    }

    // The longest line the server takes: the input stops there, so nothing typed is refused and lost.
    static constexpr int MaxLineChars = 200;

    // The lines of the last reply that carried the board: time, user id, name, picture, text on tabs.
    std::vector<std::string> aChat;

    void init() override;
    void show();
    void hide();
    // Rebuilds the rows from aChat, leaving out blocked players (the profile calls it after BLOCK and UNBLOCK).
    void displayChat();
    // POST: sends the typed text; nothing for an empty input.
    void clickPost();
    void gotChat(const ReplyVars& vars);

    // One board line as a row (name, time, userID, avatar, text); nothing for a line that names no author.
    static std::optional<platform::RowObject> rowFor(const std::string& line, double nowSeconds);

    const std::shared_ptr<platform::List>& list() const { return list_; }
    const std::shared_ptr<platform::TextInput>& input() const { return input_; }

protected:
    void draw() override;
    void undraw() override;

private:
    void getChat();
    void send(const std::string& script, bool modal, const std::string& text);
    void rowTapped();

    unsigned opening_ = 0;
    std::shared_ptr<platform::List> list_;
    std::shared_ptr<platform::TextInput> input_;
};

}  // namespace sendrix
