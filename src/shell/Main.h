#pragma once

#include <memory>

namespace platform {
class LayoutGroup;
class List;
class ToggleButton;
struct TapEvent;
}  // namespace platform

namespace sendrix {

// The title menu: where play starts and where it returns when it ends (logout, a lost session, the
// server's maintenance, ban and outdated-client answers). PLAY leads by account mode and token to the
// stable, the login or the account choice; LOGOUT and QUIT act at once; the sound switch is stored.
class Main {
public:
    static inline bool onStage = false;
    static inline std::shared_ptr<platform::LayoutGroup> container;
    static inline std::shared_ptr<platform::List> options;
    static inline std::shared_ptr<platform::ToggleButton> muteButton;

    // Shows the menu above whatever is up (nothing else is taken down) and always empties the back stack.
    static void init(platform::TapEvent* event = nullptr);
    static void close();
    static void undraw();

    static void clickPlay(platform::TapEvent* event = nullptr);
    static void clickLogout(platform::TapEvent* event = nullptr);
    static void clickQuit(platform::TapEvent* event = nullptr);

private:
    static void draw();
    static void clickList();
    static void toggleSound();
    static void clickMoreGames();
};

}  // namespace sendrix
