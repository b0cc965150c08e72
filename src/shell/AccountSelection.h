#pragma once

#include <string>

namespace sendrix {

// The account choice screen and the temporary-player gate that other screens ask before an action only
// registered players may take. The screen itself comes with the account screens' own work.
class AccountSelection {
public:
    static inline bool onStage = false;

    // For a temporary player: sends them towards registering and answers true, and the caller drops its
    // action. For anyone else: false, nothing happens.
    static bool tempPlayerCheck(const std::string& sFrom = "");
    // Leaves the asking screen's back entry and opens the register-to-access screen in its place.
    static void tempPlayerPrompt(const std::string& sFrom = "");
};

}  // namespace sendrix
