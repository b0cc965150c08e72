#pragma once

#include "platform/base/Geometry.h"
#include "platform/input/Key.h"

namespace platform {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Hover };

// One touch point (a finger, or the mouse) at one moment. Moves and the end of a touch go to the object
// its beginning hit, even when the finger has left it. Listeners see it while it bubbles from the target
// up through its parents; stopPropagation() ends the bubbling.
struct TouchEvent {
    long long id = 0;  // stable while the finger is down; the mouse is 0, its simulated twin 1
    TouchPhase phase = TouchPhase::Began;
    Point stage;  // position in stage coordinates
    DisplayObject* target = nullptr;
    bool propagationStopped = false;
    void stopPropagation() { propagationStopped = true; }
};

// A tap: a touch that began and ended on the same object without wandering off it.
struct TapEvent {
    Point stage;
    DisplayObject* target = nullptr;
    bool propagationStopped = false;
    void stopPropagation() { propagationStopped = true; }
};

}  // namespace platform
