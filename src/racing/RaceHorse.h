#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Container.h"
#include "records/HorseData.h"
#include "records/ReplyVars.h"

namespace platform {
class DelayedCall;
class VectorArt;
}  // namespace platform

namespace sendrix {

class HorseSpriteSheet;

// A runner on the race track: its race values from the server, a horse record of its own and its sheet, shown
// standing (with random blinks) or galloping. Its place on the track is the container's x and y.
class RaceHorse : public platform::Container {
public:
    static constexpr int HORSE_NOTHING = 0, HORSE_STANDING = 1, HORSE_RUNNING = 2;

    int currentAnimation = HORSE_NOTHING;
    double nTime = HorseData::Unset;  // seconds from the gates opening to the finish point
    int nScen = 0;  // the pace scenario, a row of the race's pace table
    double nJump = 0;  // seconds in the stall after the gates open
    int nBarrier = 0;  // held only: the stall follows the runner's place in the reply
    std::array<double, 8> aScenario{};  // cumulative shares of the distance at the end of each eighth
    HorseData oHorseData;
    std::shared_ptr<HorseSpriteSheet> horseAnimations;

    // Where blink gaps and the stride's first frame draw their chance from: a number in [0, 1). Tests fix it.
    static inline std::function<double()> random;
    // The owner key of the blink calls (the race screen stops its own calls, and only those, by it).
    static inline const void* callOwner = nullptr;

    // The runner keys time, scen, jump and barrier under the prefix ("r0h0"), then the horse keys, each taken
    // only when present and not empty.
    void populate(const ReplyVars& vars, const std::string& prefix);
    // Makes the sheet from the runner's own horse record, with saddle number 1 to 6.
    void createAnimation(platform::VectorArt& art, int number);

    void setAnimation(int state = HORSE_NOTHING);
    void stand() { setAnimation(HORSE_STANDING); }
    void run() { setAnimation(HORSE_RUNNING); }
    void blink();
    void standNoBlink();

    ~RaceHorse() override;
    void dispose() override;

private:
    void after(double seconds, void (RaceHorse::*step)());
    std::shared_ptr<platform::DelayedCall> next_;
};

}  // namespace sendrix
