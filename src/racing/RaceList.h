#pragma once

namespace platform {
struct TapEvent;
}

namespace sendrix {

// Not built yet: the race list, and entering a race from the horse screen.
class RaceList {
public:
    static inline bool onStage = false;

    static void init(platform::TapEvent* event = nullptr, bool bEntering = false) { (void)event, (void)bEntering; }
    static void close() {}
    static void undraw() {}
};

}  // namespace sendrix
