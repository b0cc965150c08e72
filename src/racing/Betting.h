#pragma once

namespace sendrix {

class RaceData;

// Not built yet: betting on a race (race results wait while it is up).
class Betting {
public:
    static inline bool onStage = false;

    static void init(RaceData& race) { (void)race; }
    static void close() {}
    static void undraw() {}
};

}  // namespace sendrix
