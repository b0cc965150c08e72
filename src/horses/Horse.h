#pragma once

namespace sendrix {

class HorseData;

// One horse's screen, full screen or as a pop-up that loads the horse first. Its screen comes with the
// horse screen's own work; until then opening it shows nothing.
class Horse {
public:
    static inline bool onStage = false;

    static void init(HorseData& horse, bool bPopup = false, bool bFriendsStable = false, bool bLoad = false) {
        (void)horse, (void)bPopup, (void)bFriendsStable, (void)bLoad;
    }
    static void redraw() {}
    static void showButtons() {}
    static void close() {}
    static void undraw() {}
};

}  // namespace sendrix
