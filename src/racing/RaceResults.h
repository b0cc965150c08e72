#pragma once

namespace sendrix {

class RaceData;

// The results board of a race that has run. Its screen comes with the results board's own work.
class RaceResults {
public:
    static inline bool onStage = false;

    static void init(RaceData& race) { (void)race; }
    static void close() {}
};

}  // namespace sendrix
