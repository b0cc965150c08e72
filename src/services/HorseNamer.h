#pragma once

namespace sendrix {

class HorseData;

// Not built yet: naming and colouring a horse (bCityHall: a renaming bought at the city hall).
class HorseNamer {
public:
    static inline bool onStage = false;

    static void init(HorseData& horse, bool bCityHall = false) { (void)horse, (void)bCityHall; }
    static void close() {}
    static void undraw() {}
};

}  // namespace sendrix
