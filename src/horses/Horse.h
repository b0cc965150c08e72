#pragma once

namespace sendrix {

class HorseData;

// Not built yet: a horse's screen (full screen, or a pop-up that loads the horse first).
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
