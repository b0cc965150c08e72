#pragma once

namespace platform {
struct TapEvent;
}

namespace sendrix {

// The race list, with entering from the horse screen. Its screen comes with the race list's own work.
class RaceList {
public:
    static inline bool onStage = false;

    static void init(platform::TapEvent* event = nullptr, bool bEntering = false) { (void)event, (void)bEntering; }
    static void close() {}
    static void undraw() {}
};

}  // namespace sendrix
