#pragma once

#include <cstdint>
#include <limits>

namespace sendrix {

// One runner's facts for one race, kept on the runner's HorseData under "race" + the race id.
class RaceHorseData {
public:
    int32_t nBarrier = 0;  // the starting stall
    double nTime = std::numeric_limits<double>::quiet_NaN();  // race time in seconds
    double nOdds1 = std::numeric_limits<double>::quiet_NaN();  // win
    double nOdds2 = std::numeric_limits<double>::quiet_NaN();  // place
    double nOdds3 = std::numeric_limits<double>::quiet_NaN();  // show
};

}  // namespace sendrix
