#pragma once

#include "platform/kit/Button.h"
#include "platform/kit/ToggleButton.h"

namespace sendrix {

// The looks of buttons and toggle buttons by their main style name (the first one the chain knows wins);
// a control without a known name gets the plain look that carries most actions of the game.
class ButtonStyles {
public:
    static void buttonInitializer(platform::Button& button);
    static void toggleButtonInitializer(platform::ToggleButton& toggle);
    // A message dialog's buttons: its name is none of the chain's, so they look like plain buttons.
    static void alertButtonGroupButtonInitializer(platform::Button& button);
    // The plain look alone (also what a slider's thumb starts from).
    static void plainButton(platform::Button& button);
};

}  // namespace sendrix
