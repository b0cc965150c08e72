#pragma once

namespace sendrix {

class HorseData;
class RaceData;

// What records reach of the game object: the player's own id and the shared registries, one record per id
// for the whole run. Game implements it; the references it hands out must stay valid as long as it lives.
class RecordRegistry {
public:
    virtual double playerID() const = 0;  // nUserID of Game; 0 while logged out
    virtual HorseData& getHorse(double nHorseID) = 0;  // key "horse" + id, made blank on first use
    virtual RaceData& getRace(double nRaceID) = 0;  // key "race" + id, made blank on first use

protected:
    ~RecordRegistry() = default;
};

}  // namespace sendrix
