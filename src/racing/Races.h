#pragma once

namespace platform {
struct TapEvent;
}

namespace sendrix {

// Not built yet: the race-day screen of the current racing country.
class Races {
public:
    // While set the stage keeps running in the background and a new graphics context closes the race screens.
    static inline bool onStage = false;

    static void init(platform::TapEvent* event = nullptr) { (void)event; }
    static void close(platform::TapEvent* event = nullptr) { (void)event; }
};

}  // namespace sendrix
