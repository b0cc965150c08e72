/*
 * Checks a single runner first and then the whole staged race. The runner tests put one RaceHorse
 * on the stage and step the frame clock by hand with the random source fixed, so blink times and
 * stride frames can be worked out exactly. The scene tests go through Races::showRace and read the
 * static members of Races, which successive races share, so a second show within a test checks
 * re-staging. Expected positions are units of a 480 high stage times the scale of the stage under
 * test.
 */
#include "RaceSceneFixture.h"

#include "horses/HorseArt.h"
#include "platform/scene/FrameClip.h"
#include "platform/scene/Image.h"

namespace sendrix::testing {
namespace {

// ---- the runner ----

class RunnerTest : public RaceSceneTest {
protected:
    // Gives the first of the six runners, standing on the stage with its first blink pending. Its
    // frames come from createAnimation, so that call goes before stand(). The tests take the
    // runner off the stage themselves.
    std::shared_ptr<RaceHorse> standing() {
        auto runner = std::make_shared<RaceHorse>();
        runner->populate(raceReply(1, 2000, sixRunners()), "r0h0");
        auto art = HorseArt::symbol("HorseSpriteSheetVector");
        runner->createAnimation(*art, 1);
        stage().add(runner);
        runner->stand();
        return runner;
    }
    // In the standing clip 0 is the plain stand and 1 the blink; -1 means the first child is not a
    // FrameClip.
    static int frame(RaceHorse& r) {
        auto* clip = dynamic_cast<platform::FrameClip*>(r.childAt(0));
        return clip ? clip->currentFrame() : -1;
    }
};

TEST_F(RunnerTest, PopulateTakesPresentKeysOnly) {
    RaceHorse runner;
    runner.nJump = 1.25;
    ReplyVars v{{"r0h2time", "41.7"}, {"r0h2scen", "14.9"}, {"r0h2barrier", "0"},
                {"r0h2jump", ""},     {"r0h2id", "9"},      {"r0h2name", "Comet"}};
    runner.populate(v, "r0h2");
    EXPECT_DOUBLE_EQ(runner.nTime, 41.7);
    EXPECT_EQ(runner.nScen, 14) << "a whole-number field drops the fraction";
    EXPECT_EQ(runner.nBarrier, 0) << "\"0\" is taken";
    EXPECT_DOUBLE_EQ(runner.nJump, 1.25) << "an empty key keeps the field";
    EXPECT_EQ(runner.oHorseData.sHorseName, "Comet");
    EXPECT_TRUE(runner.oHorseData.aRaceHorses.empty()) << "the runner's own record, without race facts";
}

TEST_F(RunnerTest, StatesShowNothingStandingOrRunning) {
    auto runner = standing();
    struct Case {
        int state, shown;
        int children;
    };
    // A state outside the known ones, such as 7, ends as 0 and takes the clip away, so no child
    // from the state before stays behind.
    for (const Case& c : {Case{1, 1, 1}, Case{2, 2, 1}, Case{0, 0, 0}, Case{7, 0, 0}}) {
        runner->setAnimation(c.state);
        EXPECT_EQ(runner->currentAnimation, c.shown);
        EXPECT_EQ(runner->numChildren(), c.children) << c.state;
    }
    runner->removeFromParent(true);
}

TEST_F(RunnerTest, BlinksWithinThreeSecondsThenEveryFourToSeven) {
    RaceHorse::random = [] { return 0.5; };
    auto runner = standing();
    EXPECT_EQ(frame(*runner), 0);
    // The first blink is due at 0.5 x 3 = 1.5 s; 1.45 s is just before it.
    run(1.45);
    EXPECT_EQ(frame(*runner), 0);
    run(0.1);  // 1.5 s: the first blink
    EXPECT_EQ(frame(*runner), 1);
    run(0.3);
    EXPECT_EQ(frame(*runner), 0) << "a blink lasts 0.3 s";
    // The pause counts from the end of the blink: 1.5 + 0.3 + 5.5 = 7.3 s. The clock stands at
    // 7.25 s after this run, just short of it, and at 7.45 s after the next.
    run(5.4);  // 4 + 0.5 x 3 = 5.5 s later
    EXPECT_EQ(frame(*runner), 0);
    run(0.2);
    EXPECT_EQ(frame(*runner), 1);
    runner->removeFromParent(true);
}

TEST_F(RunnerTest, BlinksPendingAtTheStartAreIgnoredAndStridesStartOutOfStep) {
    for (double chance : {0.0, 0.35, 0.999}) {
        RaceHorse::random = [chance] { return chance; };
        auto runner = standing();
        runner->run();
        auto* clip = dynamic_cast<platform::FrameClip*>(runner->childAt(0));
        ASSERT_TRUE(clip);
        // The first stride frame is the chance times ten, cut to a whole number: 0, 0.35 and 0.999
        // give frames 0, 3 and 9.
        EXPECT_EQ(clip->currentFrame(), std::min(9, int(chance * 10)));
        EXPECT_TRUE(clip->isPlaying());
        // The blink left over from standing is due within 3 s whatever the chance, so 4 s is long
        // enough for it to come up while the horse runs.
        run(4);
        EXPECT_EQ(runner->currentAnimation, RaceHorse::HORSE_RUNNING) << "no blink brings the stand back";
        EXPECT_EQ(runner->numChildren(), 1);
        runner->removeFromParent(true);
    }
}

// ---- the scene ----

struct Scale {
    int width, height;
};

class SceneTest : public RaceSceneTest, public ::testing::WithParamInterface<Scale> {
protected:
    SceneTest() : RaceSceneTest(GetParam().width, GetParam().height) {}
    // Stage pixels per unit of the 480 high layout: 1 for 854x480 and 1.5 for 1280x720.
    double s() const { return GetParam().height / 480.0; }
    int index(const platform::DisplayObject* o) { return Races::mcTrack->getChildIndex(o); }
};

TEST_P(SceneTest, StallsRunnersDoorsAndTheirOrder) {
    show(raceReply(7, 2000, sixRunners()));
    const double u = s();
    // Seven barriers enclose six stalls. Each further one stands 19 units left of and 30 units
    // below the one before.
    for (int i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(Races::aBarriers[i]->x(), float(111 * u - 19 * i * u));
        EXPECT_FLOAT_EQ(Races::aBarriers[i]->y(), float(152 * u + 30 * i * u));
    }
    for (int i = 0; i < 6; ++i) {
        // Runners are set on whole pixels, unlike barriers and doors: at scale 1.5 runner 1 falls
        // on (112 - 19) x 1.5 = 139.5 and is placed at 139.
        EXPECT_FLOAT_EQ(runner(i).x(), float(std::floor(112 * u - 19 * i * u)));
        EXPECT_FLOAT_EQ(runner(i).y(), float(std::floor(200 * u + 30 * i * u)));
        EXPECT_EQ(runner(i).currentAnimation, RaceHorse::HORSE_STANDING);
        // The doors of stall i are a pair in one list: the front door at 2i, the back door at 2i +
        // 1.
        auto& front = *Races::aGates[2 * i]->gateClip;
        auto& back = *Races::aGates[2 * i + 1]->gateClip;
        EXPECT_FLOAT_EQ(front.x(), float(243 * u - 19 * i * u));
        EXPECT_FLOAT_EQ(back.y(), float(254 * u + 30 * i * u));
        // The first race drawn: barrier, front door, runner, back door.
        EXPECT_LT(index(Races::aBarriers[i].get()), index(&front));
        EXPECT_LT(index(&front), index(&runner(i)));
        EXPECT_LT(index(&runner(i)), index(&back));
    }
    EXPECT_LT(index(Races::aBarriers[6].get()), index(Races::imgRoof.get()));

    Races::OpenGates();
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(Races::aGates[2 * i]->gateClip->x(), float(243 * u - 19 * i * u + 7 * u));
        EXPECT_FLOAT_EQ(Races::aGates[2 * i + 1]->gateClip->y(), float(254 * u + 30 * i * u + 9 * u));
        EXPECT_EQ(Races::aGates[2 * i]->gateClip->currentFrame(), 1);
    }

    // The next race: doors closed in their places, runners directly above their barriers, under both doors.
    auto field = sixRunners();
    field.pop_back();
    // This second show reuses the scene with one runner fewer. All six pairs of doors are still
    // there and must be shut again, though the last stall is empty.
    show(raceReply(8, 3200, field));
    ASSERT_EQ(Races::aHorses.size(), 5u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(Races::aGates[2 * i]->gateClip->x(), float(243 * u - 19 * i * u));
        EXPECT_EQ(Races::aGates[2 * i]->gateClip->currentFrame(), 0);
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(index(&runner(i)), index(Races::aBarriers[i].get()) + 1);
        EXPECT_LT(index(&runner(i)), index(Races::aGates[2 * i]->gateClip.get()));
        EXPECT_FLOAT_EQ(runner(i).x(), float(std::floor(112 * u - 19 * i * u)));
    }
    EXPECT_EQ(Races::mcTrack->x(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, SceneTest, ::testing::Values(Scale{854, 480}, Scale{1280, 720}),
                         [](const auto& param) { return std::to_string(param.param.height); });

class GroundAndSigns : public RaceSceneTest {
protected:
    // A height of 480 makes the scale 1, so the numbers below are plain layout units.
    GroundAndSigns() : RaceSceneTest(854, 480) {}
};

TEST_F(GroundAndSigns, GroundStartsAndStepsSoTheFinishComesToRest) {
    struct Case {
        int length;
        double start;
        std::vector<double> steps;
    };
    // The ground comes to rest at length - 2150 and starts whole tiles of 1120 before that, as few
    // as bring it below 0. For 4500 the rest is 2350, and three tiles back gives 2350 - 3360 =
    // -1010.
    for (const Case& c :
         {Case{2000, -150, {}}, Case{3200, -70, {1050}}, Case{1000, -1150, {}}, Case{4500, -1010, {110, 1230, 2350}}}) {
        show(raceReply(c.length, c.length, sixRunners()));
        EXPECT_DOUBLE_EQ(Races::mcGround->x(), c.start) << c.length;
        // Walk the view along the whole race: the ground steps a whole tile at a time, never past the end.
        std::vector<double> seen;
        for (double v = 0; v <= c.length; v += 10) {
            Races::mcTrack->setX(float(-v));
            double before = Races::mcGround->x();
            Races::cycleGround();
            if (Races::mcGround->x() != before) seen.push_back(Races::mcGround->x());
        }
        EXPECT_EQ(seen, c.steps) << c.length;
        EXPECT_DOUBLE_EQ(Races::mcGround->x() + 1950, c.length - 200) << "the finish line's edge";
    }
}

TEST_F(GroundAndSigns, SignsStandEveryThousandUnitsBeforeTheEndButNotNearTheStart) {
    struct Case {
        int length;
        std::vector<double> shown;  // x of signs 1, 2, ... that show
    };
    // Sign n stands at length - 12 - 1000n. For 3200 that gives 2188, 1188 and 188, and the last
    // is hidden. The limit lies between 287 and 288, as lengths 1299 and 1300 show.
    for (const Case& c : {Case{2000, {988}}, Case{3200, {2188, 1188}}, Case{1300, {288}}, Case{1299, {}}}) {
        show(raceReply(c.length, c.length, sixRunners()));
        std::vector<double> shown;
        for (auto& sign : Races::aSigns)
            if (sign->visible()) shown.push_back(sign->x());
        EXPECT_EQ(shown, c.shown) << c.length;
    }
}

}  // namespace
}  // namespace sendrix::testing
