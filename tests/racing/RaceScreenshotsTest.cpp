/*
 * Takes one canned race through the stalls, the start, mid-race and the finish at two stage sizes
 * and saves a picture at each; between the pictures it checks just that the track has scrolled
 * left and that the move to the finish view is flagged.
 */
#include "RaceSceneFixture.h"

#include "platform/kit/Control.h"
#include "platform/scene/Container.h"

namespace sendrix::testing {
namespace {

struct Size {
    int width, height;
};

class RaceShots : public RaceSceneTest, public ::testing::WithParamInterface<Size> {
protected:
    RaceShots() : RaceSceneTest(GetParam().width, GetParam().height) {}
};

// The canned race in the stalls, mid-race with the camera following, and at the finish view.
TEST_P(RaceShots, StallsMidRaceAndFinish) {
    show(raceReply(7, 2400, sixRunners()));
    std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    platform::Control::validateAll();
    screenshot("race-stalls-" + size);
    Races::StartRace();
    run(0.5);
    screenshot("race-start-" + size);
    run(19.5);
    EXPECT_LT(Races::mcTrack->x(), 0) << "the camera follows the leader";
    screenshot("race-mid-" + size);
    // This brings the clock to 0.5 + 19.5 + 24 = 44 s after the start, past the fastest runner's
    // 40 s and short of the slowest one's 45 s.
    run(24);
    EXPECT_TRUE(Races::bTweenToFinish);
    screenshot("race-finish-" + size);
}

INSTANTIATE_TEST_SUITE_P(Screens, RaceShots, ::testing::Values(Size{1280, 720}, Size{2340, 1080}),
                         [](const auto& param) {
                             return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

}  // namespace
}  // namespace sendrix::testing
