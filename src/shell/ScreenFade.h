#pragma once

#include <functional>

namespace platform {
class DisplayObject;
}

namespace sendrix {

// The black cover the account screens, the title menu and the map fade through: fadeOut lowers it over the
// whole stage and then calls on; fadeIn shows a freshly drawn screen and raises the cover off it. While either
// runs, the back key waits (isTransitioning).
class ScreenFade {
public:
    static constexpr double Seconds = 0.3;

    static void fadeOut(std::function<void()> done);
    static void fadeIn(platform::DisplayObject& screen);
    static bool isTransitioning();
    // Takes the cover away at once (a test's new run, the end of the program).
    static void reset();
};

}  // namespace sendrix
