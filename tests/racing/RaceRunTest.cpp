/*
 * Checks how a race plays out on the track: the pace table, the runners' positions over time, the
 * order of crossing, the camera and the volume of the running sound. Scene tests load a race with
 * show() and then either start it and step the clock with run(), or place the runners by hand and
 * call TrackHorses(). The race lives in the statics of Races, which show() has to fill before
 * anything else is read or started.
 */
#include "RaceSceneFixture.h"

#include <algorithm>
#include <ostream>

#include "platform/sound/SoundPlayer.h"
#include "shell/SoundAssets.h"
#include "shell/Sounds.h"

namespace sendrix::testing {
namespace {

// MapScenario() leaves running totals in aScenario, so the last of the eight is 1. Row 36 and row
// -1 both fall back to even eighths. The tolerance of 0.0006 covers expected values given to three
// decimals.
TEST(PaceTable, SharesAccumulateToOne) {
    struct Case {
        int row;
        std::array<double, 8> shares;
    };
    for (const Case& c : {Case{0, {0.123, 0.243, 0.363, 0.478, 0.589, 0.715, 0.856, 1}},
                          Case{14, {0.098, 0.206, 0.320, 0.440, 0.567, 0.704, 0.852, 1}},
                          Case{34, {0.156, 0.306, 0.442, 0.572, 0.688, 0.793, 0.897, 1}},
                          Case{36, {0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1}},
                          Case{-1, {0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1}}}) {
        RaceHorse horse;
        Races::MapScenario(horse, c.row);
        for (int k = 0; k < 8; ++k) EXPECT_NEAR(horse.aScenario[k], c.shares[k], 0.0006) << c.row << " " << k;
    }
}

// One runner's start settings and the positions expected of it; place is its index in the field
// and height the stage's.
struct Motion {
    int place, scen;
    double jump, time;
    int length, height;
    std::vector<std::pair<double, double>> at;  // t after the gates open: x
};

// GoogleTest finds this by the type's namespace and uses it to name the case in a failure, instead
// of dumping bytes.
void PrintTo(const Motion& m, std::ostream* os) {
    *os << "place " << m.place << " scen " << m.scen << " jump " << m.jump << " time " << m.time << " length "
        << m.length << " at " << m.height;
}

class MotionTest : public RaceSceneTest, public ::testing::WithParamInterface<Motion> {
protected:
    // Multiplying before dividing keeps the ratio in whole numbers: 480 gives 853 and 720 gives
    // 1280, whereas 16 / 9 alone would be 1.
    MotionTest() : RaceSceneTest(GetParam().height * 16 / 9, GetParam().height) {}
};

TEST_P(MotionTest, RunnersPassTheirEighthsAndRunOut) {
    const Motion& m = GetParam();
    auto field = sixRunners();
    // The rest of the field finishes later, so no reload stops the runner before its run-out ends.
    for (int i = 0; i < 6; ++i) field[i].time = std::to_string(m.time + 5 + i), field[i].jump = "0";
    // Set after the loop, which has given this runner a late time and no delay like the rest.
    field[std::size_t(m.place)].scen = std::to_string(m.scen);
    field[std::size_t(m.place)].jump = std::to_string(m.jump);
    field[std::size_t(m.place)].time = std::to_string(m.time);
    show(raceReply(3, m.length, field));
    Races::StartRace();
    // Both carry over from one point to the next, so the check against running backwards spans the
    // whole race.
    double now = 0, lastX = runner(m.place).x();
    // Time is summed in frames of 1/60, and the 1e-9 in the loop's condition keeps rounding in
    // that sum from losing the last frame before a point.
    for (auto [t, x] : m.at) {
        // Between two points the runner never runs backwards.
        while (now + 1.0 / 60 <= t + 1e-9) {
            run(1.0 / 60);
            now += 1.0 / 60;
            EXPECT_GE(runner(m.place).x() + 0.01, lastX);
            lastX = runner(m.place).x();
        }
        EXPECT_NEAR(runner(m.place).x(), x, 0.6) << "t " << t;
    }
}

// At height 480 the finish is at 2000 - 210 = 1790, reached at the runner's time. The eighths
// divide the time after the jump: with jump 2 and time 42 each lasts 5, so t 22 is the fourth, and
// row 14's share 0.440 of 1790 is about 788. The run-out lasts an eighth of the full time, 40 / 8
// = 5, after which x stays at 2288.1. Starting places lie 19 apart: 112, 74 for place 2, 17 for
// place 5.
INSTANTIATE_TEST_SUITE_P(
    Table, MotionTest,
    ::testing::Values(
        Motion{0, 0, 0, 40, 2000, 480, {{0, 112}, {5, 219.3}, {20, 856.5}, {40, 1790}, {45, 2288.1}, {60, 2288.1}}},
        Motion{2, 14, 2, 42, 2000, 480, {{1.9, 74}, {7, 175.7}, {22, 788.5}, {42, 1790}, {47.25, 2296.9}}},
        Motion{0, 34, 0, 40, 2000, 480, {{20, 1023.9}, {35, 1604.8}}},
        Motion{0, 0, 0, 40, 2000, 720, {{20, 1284.7}, {40, 2685}, {45, 3432.1}}},
        Motion{5, 34, 1.5, 120, 3200, 480, {{1.5, 17}, {60.75, 1710.3}, {135, 3531.0}}}));

TEST_F(RaceSceneTest, BadScenariosAndTimesStillRun) {
    auto field = sixRunners();
    field[0].scen = "36";
    field[1].scen = "-1";
    field[2].time = "";
    field[3].time = "fast";
    field[4].time = "0.2", field[4].jump = "1";
    show(raceReply(4, 2000, field));
    Races::StartRace();
    run(60);
    for (int i = 0; i < 6; ++i) EXPECT_GT(runner(i).x(), 1790) << "runner " << i + 1 << " finished";
    EXPECT_EQ(Races::nHorsesOverLine, 6);
}

// The checks at 1.9 and 2.1 sit on either side of the second runner's delay of 2.
TEST_F(RaceSceneTest, GallopStartsAtTheJump) {
    auto field = sixRunners();
    field[1].jump = "2";
    show(raceReply(4, 2000, field));
    Races::StartRace();
    run(1.9);
    EXPECT_EQ(runner(1).currentAnimation, RaceHorse::HORSE_STANDING);
    EXPECT_EQ(runner(0).currentAnimation, RaceHorse::HORSE_RUNNING);
    run(0.2);
    EXPECT_EQ(runner(1).currentAnimation, RaceHorse::HORSE_RUNNING);
}

// The crossing order is the order of the times, whatever the scenarios and start delays.
TEST_F(RaceSceneTest, RunnersCrossInTheOrderOfTheirTimes) {
    auto field = sixRunners();
    const char* times[] = {"44.5", "41", "43.2", "40.1", "42", "45"};
    const char* scens[] = {"14", "34", "0", "11", "9", "24"};
    const char* jumps[] = {"0", "1.5", "0.3", "2", "0", "0.9"};
    for (int i = 0; i < 6; ++i) field[i].time = times[i], field[i].scen = scens[i], field[i].jump = jumps[i];
    show(raceReply(5, 2400, field));
    Races::StartRace();
    // The finish line's x, read after show() because it depends on the race's length and the
    // stage's scaling.
    const double D = Races::nRaceLengthPixels - 210 * Races::nScaling;
    std::vector<int> order;
    // Fifty seconds of frames, enough for the slowest time of 45. The closest two times are 0.5
    // apart, or 30 frames, so no two runners cross in one frame and the index order of the inner
    // loop can't affect the result.
    for (int frame = 0; frame < 50 * 60; ++frame) {
        run(1.0 / 60);
        for (int i = 0; i < 6; ++i)
            if (runner(i).x() >= D - 0.01 && std::find(order.begin(), order.end(), i) == order.end())
                order.push_back(i);
    }
    EXPECT_EQ(order, (std::vector<int>{3, 1, 4, 2, 0, 5}));
}

// A leader's position and the track x expected for it; a negative leader marks the step that waits
// for the glide.
struct Camera {
    int width, height;
    double leader, trackX;
};

// Found through Camera, the vector's element type, whose namespace also counts in the lookup.
void PrintTo(const std::vector<Camera>& steps, std::ostream* os) {
    *os << steps.front().width << "x" << steps.front().height;
}

class CameraTest : public RaceSceneTest, public ::testing::WithParamInterface<std::vector<Camera>> {
protected:
    CameraTest() : RaceSceneTest(GetParam()[0].width, GetParam()[0].height) {}
};

TEST_P(CameraTest, FollowsTheLeaderThenGlidesOnceToTheFinish) {
    show(raceReply(6, 2000, sixRunners()));
    // Puts the field level at 0, so the runner moved below is the leader.
    for (int i = 0; i < 6; ++i) runner(i).setX(0);
    for (const Camera& c : GetParam()) {
        if (c.leader < 0) {
            // The glide: 2 s to the finish view, once.
            EXPECT_TRUE(Races::bTweenToFinish);
            ASSERT_TRUE(Races::oCameraGlide);
            run(2.1);
            EXPECT_NEAR(Races::mcTrack->x(), c.trackX, 0.5);
            continue;
        }
        runner(2).setX(float(c.leader));
        Races::TrackHorses();
        EXPECT_NEAR(Races::mcTrack->x(), c.trackX, 0.01) << c.leader;
    }
    // Holding the glide lets the test see that another TrackHorses() neither replaces nor restarts
    // it.
    auto glide = Races::oCameraGlide;
    Races::TrackHorses();
    EXPECT_EQ(Races::oCameraGlide, glide) << "the glide starts once";
}

// The track stays at 0 until the leader passes the middle of the stage, then moves back by the
// excess: 600 - 427 = 173 at width 854, and 1390 - 640 = 750 at 1280. The repeated position still
// expects the same x, since a glide moves the track only as time runs.
INSTANTIATE_TEST_SUITE_P(Stages, CameraTest,
                         ::testing::Values(std::vector<Camera>{{854, 480, 300, 0},
                                                               {854, 480, 427, 0},
                                                               {854, 480, 600, -173},
                                                               {854, 480, 927, -500},
                                                               {854, 480, 927, -500},
                                                               {854, 480, -1, -1236}},
                                           std::vector<Camera>{{1280, 720, 640, 0},
                                                               {1280, 720, 1390, -750},
                                                               {1280, 720, 1390, -750},
                                                               {1280, 720, -1, -1855}}));

// Prepares real sound for the volume checks. The player and the assets are shared by the whole
// process, so they are opened and loaded just once, and before initSounds().
class CameraAt480 : public RaceSceneTest {
protected:
    CameraAt480() : RaceSceneTest(854, 480) {
        auto& player = platform::SoundPlayer::main();
        if (!player.isOpen()) player.open();
        if (!SoundAssets::isLoaded()) SoundAssets::load(std::string(SENDRIX_TEST_ASSET_DIR) + "/sounds");
        Sounds::muted = false;
        Sounds::initSounds();
    }
};

TEST_F(CameraAt480, ShortRaceGlidesAtOnceAndVolumeFollowsTheSpread) {
    show(raceReply(6, 1500, sixRunners()));
    Races::TrackHorses();
    EXPECT_TRUE(Races::bTweenToFinish) << "a race of 1500 glides at the first step";

    show(raceReply(7, 8000, sixRunners()));
    std::vector<double> volumes;
    // The volume is half the stage's width over the spread, held between 0.1 and 1: 427 / 854 =
    // 0.5, and 427 / 8540 = 0.05 is raised to 0.1.
    for (double spread : {0.0, 427.0, 854.0, 4270.0, 8540.0}) {
        for (int i = 0; i < 6; ++i) runner(i).setX(100);
        runner(0).setX(float(100 + spread));
        Races::mcTrack->setX(0);
        Races::TrackHorses();
        // -1 stands for no running sound, a value that can't match an expected volume.
        volumes.push_back(Sounds::soundGroupRunning ? Sounds::soundGroupRunning->volume() : -1);
    }
    std::vector<double> expected{1, 1, 0.5, 0.1, 0.1};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(volumes[i], expected[i], 1e-6) << i;
}

}  // namespace
}  // namespace sendrix::testing
