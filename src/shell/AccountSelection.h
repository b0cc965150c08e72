#pragma once

#include <memory>
#include <string>

#include "records/ReplyVars.h"

namespace platform {
class LayoutGroup;
}

namespace sendrix {

// The account choice for everyone who is not a registered player: play at once as a temporary player,
// register (activate) an account, or log in. Also the temporary-player gate other screens ask.
class AccountSelection {
public:
    static inline bool onStage = false;
    static inline std::shared_ptr<platform::LayoutGroup> container;

    static void init();
    static void close();
    static void undraw();
    static void clickAnonPlay();
    static void clickRegister();
    static void clickLogin();

    // For a temporary player: sends them towards registering and answers true, and the caller drops its
    // action. For anyone else: false, nothing happens.
    static bool tempPlayerCheck(const std::string& sFrom = "");
    // Leaves the asking screen's back entry and opens the register-to-access screen in its place.
    static void tempPlayerPrompt(const std::string& sFrom = "");

private:
    static void draw();
    static void loginReturned(const ReplyVars& vars);
};

}  // namespace sendrix
