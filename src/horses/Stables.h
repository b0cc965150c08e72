#pragma once

#include <string>

namespace platform {
struct TapEvent;
}

namespace sendrix {

// The stable screen: the player's own stable, or a friend's by user id (origin "Social", from a profile).
// Its screen comes with the stable's own work; until then opening it shows nothing.
class Stables {
public:
    // True while the stable screen is drawn; some server texts offer "GO RACES" only then.
    static inline bool onStage = false;

    static void init(platform::TapEvent* event = nullptr, bool returned = false, double playerId = 0,
                     const std::string& origin = "Menu") {
        (void)event, (void)returned, (void)playerId, (void)origin;
    }
    static void close() {}
    static void undraw() {}
};

}  // namespace sendrix
