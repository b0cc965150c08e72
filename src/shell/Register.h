#pragma once

#include <memory>

#include "records/ReplyVars.h"

namespace platform {
class LayoutGroup;
class TextInput;
}  // namespace platform

namespace sendrix {

// The e-mail registration: the server mails an activation link; the player becomes registered only by
// logging in afterwards. Its back and a successful sign-up lead to the title menu.
class Register {
public:
    static inline bool onStage = false;
    static inline std::shared_ptr<platform::LayoutGroup> container;
    static inline std::shared_ptr<platform::TextInput> emailText;

    static void init();
    static void close();
    static void undraw();
    static void clickRegister();
    static void clickPrivacy();

private:
    static void draw();
    static void registerReturned(const ReplyVars& vars);
};

}  // namespace sendrix
