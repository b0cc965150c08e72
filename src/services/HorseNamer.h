#pragma once

namespace sendrix {

class HorseData;

// Naming and colouring a horse; bCityHall for a renaming bought at the city hall. Its screen comes with the
// namer's own work.
class HorseNamer {
public:
    static inline bool onStage = false;

    static void init(HorseData& horse, bool bCityHall = false) { (void)horse, (void)bCityHall; }
    static void close() {}
    static void undraw() {}
};

}  // namespace sendrix
