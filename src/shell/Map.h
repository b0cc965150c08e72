#pragma once

#include <memory>

namespace platform {
class LayoutGroup;
class List;
struct TapEvent;
}  // namespace platform

namespace sendrix {

// The town map: the hub with the ten places, the player's picture, cash and tokens, the profile, the
// shoutbox, help and the way back to the title menu. While it or a place is up, its close is the bottom
// entry of the back stack.
class Map {
public:
    static inline bool onStage = false;
    static inline std::shared_ptr<platform::LayoutGroup> container;
    static inline std::shared_ptr<platform::List> menuList;
    static inline std::shared_ptr<platform::List> moneyList;

    // Draws unless drawn, then leaves the map's close as the back stack's only entry.
    static void init();
    static void close();
    static void clickHelp(platform::TapEvent* event = nullptr);
    // Leaves the shared picture of Game undisposed.
    static void undraw();

private:
    static void draw();
    static void clickMenu();
    static void clickProfile();
};

}  // namespace sendrix
