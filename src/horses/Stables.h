#pragma once

#include <memory>
#include <string>
#include <vector>

#include "records/ReplyVars.h"

namespace platform {
class Button;
class Container;
class Image;
class Label;
class LayoutGroup;
struct TapEvent;
}  // namespace platform

namespace sendrix {

class HorseData;
class HorsePortraitClip;
class PlayerProfilePopup;

// The stable screen: the player's home, two stalls a page, each with its horse's blinking portrait, name,
// stall number, feed bucket and training hat, or a text telling where the horse is. Arrows page two stalls at
// a time; stalls beyond the stable's size carry a sale sign that offers the expansion. The same screen shows
// another player's stable read-only (origin "Social", from a profile).
class Stables {
public:
    // True while the stable screen is drawn; some server texts offer "GO RACES" only then.
    static inline bool onStage = false;
    static inline std::string sFrom = "Menu";
    static inline bool bFriendsStables = false;
    // The horse in the left stall; the right stall shows the next one. Even after paging.
    static inline int nPosition = 0;
    // The stable's horses as the registry of Game keeps them, in the reply's order.
    static inline std::vector<HorseData*> aHorses;
    static inline int nStableSize = 0;
    // The scene unit: the background's width over 800. Every place in the scene is given in these units.
    static inline double nBGScale = 1;
    static inline std::shared_ptr<HorsePortraitClip> horse1, horse2;
    static inline std::shared_ptr<PlayerProfilePopup> playerProfile;
    static inline std::shared_ptr<platform::LayoutGroup> container;

    // The own stable (no arguments), or another player's by id with the origin "Social". Asks the server
    // unless `returned`; the stable draws when the reply comes.
    static void init(platform::TapEvent* event = nullptr, bool returned = false, double playerId = 0,
                     const std::string& origin = "Menu");
    static void stablesReturned(const ReplyVars& vars);
    // Back to the town map, or straight back to the social screen for a stable visited from a profile.
    static void close();
    // Refills both stalls for the current page; the horse screen calls it as it closes.
    static void showHorses();
    // Takes a horse set free out of the stable; the horses after it move one stall to the left.
    static void removeHorseFromStables(HorseData& horse);
    static void tapLeftHorse();
    static void tapRightHorse();
    static void moveRight();
    static void moveLeft();
    static void clickExpandStables();
    static void expandStablesReturn(const ReplyVars& vars);
    static void confirmExpand();
    static void undraw();

private:
    struct Stall {
        std::shared_ptr<platform::Label> number, info, name;
        std::shared_ptr<platform::Container> area;
        std::shared_ptr<platform::Image> bucket, hat;
        int side = 0;  // 0 left, 1 right
    };
    static void noStable(const ReplyVars& vars);
    static void draw(const std::string& title);
    static void showStall(HorseData* horse, int index, Stall& stall, std::shared_ptr<HorsePortraitClip>& portrait);
    static void hangDoorGear(const HorseData* horse, Stall& stall);
    static void tapHorse(int index);
    static std::string raceText(const HorseData& horse);

    static Stall left_, right_;
    static inline std::shared_ptr<platform::Button> rightArrow_, leftArrow_;
    static inline std::shared_ptr<platform::Image> background_;
    // The stable art and the stalls' parts, placed in the art's units; centred on a screen wider than the art.
    static inline std::shared_ptr<platform::Container> scene_;
};

}  // namespace sendrix
