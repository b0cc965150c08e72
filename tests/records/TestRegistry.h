#pragma once

#include <map>
#include <string>

#include "records/HorseData.h"
#include "records/RaceData.h"
#include "records/RecordRegistry.h"
#include "shell/Utils.h"

// The registries the game object keeps, as small as the records need them.
class TestRegistry : public sendrix::RecordRegistry {
public:
    double nUserID = 0;
    std::map<std::string, sendrix::HorseData> horses;
    std::map<std::string, sendrix::RaceData> races;

    double playerID() const override { return nUserID; }
    sendrix::HorseData& getHorse(double id) override { return horses["horse" + sendrix::Utils::numberToText(id)]; }
    sendrix::RaceData& getRace(double id) override { return races["race" + sendrix::Utils::numberToText(id)]; }
};
