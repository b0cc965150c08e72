#pragma once

namespace sendrix {

// The corner button that shows the player's cash or tokens and opens their own profile. Every button made is
// remembered so one call relabels them all when the money changes. The buttons come with the corner
// button's own work; until then there is nothing to relabel.
class PlayerProfilePopup {
public:
    static void update();
};

}  // namespace sendrix
