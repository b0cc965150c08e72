#pragma once

#include <memory>
#include <string>

#include "records/ReplyVars.h"

namespace platform {
class LayoutGroup;
class TextInput;
}  // namespace platform

namespace sendrix {

// The e-mail and password login of a registered player. A successful login stores the address and the
// client version, makes the player registered and opens the own stable.
class Login {
public:
    static inline bool onStage = false;
    static inline std::shared_ptr<platform::LayoutGroup> container;
    static inline std::shared_ptr<platform::TextInput> emailText, passwordText;
    // The password of this run's last successful login; memory only, never stored.
    static inline std::string storedPassword;

    static void init();
    static void close();
    static void undraw();
    static void clickLogin();
    static void clickLostPassword();
    static void clickRegister();
    // The social sign-in of the register-to-access screen: not offered, so it does nothing.
    static void loginFacebook() {}

private:
    static void draw();
    static void loginReturned(const ReplyVars& vars);
};

}  // namespace sendrix
