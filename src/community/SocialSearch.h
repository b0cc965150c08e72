#pragma once

#include <memory>

#include "records/ReplyVars.h"

namespace platform {
class Label;
class LayoutGroup;
class TextInput;
}  // namespace platform

namespace sendrix {

// Finding a player by e-mail address: a full-screen overlay over the social screen. A match closes it and
// opens that player's profile full screen; a miss says so under the field and keeps the typed address.
class SocialSearch {
public:
    static inline bool onStage = false;
    static inline std::shared_ptr<platform::LayoutGroup> container;

    static void init();
    static void back();
    static void close();
    static void undraw();

    // FIND PLAYER: sends the typed address unless it is 4 characters or fewer.
    static void clickFind();
    static void searchReturned(const ReplyVars& vars);

    static const std::shared_ptr<platform::TextInput>& input() { return input_; }
    static const std::shared_ptr<platform::Label>& notFound() { return notFound_; }

private:
    static void draw();

    // Counts openings, so an answer meant for an overlay that has since closed changes nothing.
    static inline unsigned opening_ = 0;
    static inline std::shared_ptr<platform::TextInput> input_;
    static inline std::shared_ptr<platform::Label> notFound_;
};

}  // namespace sendrix
