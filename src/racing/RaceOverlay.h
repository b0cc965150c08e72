#pragma once

#include <memory>

namespace platform {
class LayoutGroup;
}

namespace sendrix {

// The full-stage group the race list and the results board are drawn in: on top of the stage, hidden until
// shown, over a black veil that takes every touch meant for the screen beneath.
class RaceOverlay {
public:
    static std::shared_ptr<platform::LayoutGroup> make(float veilAlpha);
};

}  // namespace sendrix
