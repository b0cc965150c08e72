/*
 * Plays the shell's sound effects and the MSound and MSFX classes beneath them through a real
 * player, by default on SDL's dummy driver, and checks what was started, how loud it is and when
 * it stops. The player notes the name of a clip when it is played; takePlayed returns that list
 * and empties it, so tests take it between steps. Fades and tweens move when a test advances a
 * clock, so delays of many seconds cost no real time. The effects, the player, the muted flag and
 * the two state hooks are shared statics, which the fixture sets before a test and puts back after
 * it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/FrameClock.h"
#include "platform/TempFolder.h"
#include "platform/base/Signal.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/anim/Tweens.h"
#include "shell/SoundAssets.h"
#include "shell/Sounds.h"
#include "soundlite/MSFX.h"
#include "soundlite/MSound.h"

using platform::FrameClock;
using platform::SoundPlayer;
using sendrix::Sounds;
using soundlite::MSFX;
using soundlite::MSound;

namespace {

// A stand-in for the control kit's button: something with a triggered moment.
struct FakeButton {
    platform::Signal<> onTriggered;
    // The returned hook keeps a pointer to this button, so the button must outlive it. Calling the
    // hook connects the listener; emitting onTriggered then plays the part of a tap.
    Sounds::TriggerHook hook() {
        return [this](std::function<void()> listener) { onTriggered.connect(std::move(listener)); };
    }
};

}  // namespace

class SoundsTest : public ::testing::Test {
protected:
    // The driver variable has to be set before the player opens, because SDL reads it when audio
    // starts; the 0 keeps a value the environment already holds. Clips must be loaded before
    // initSounds, which takes them into the effects.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The main player outlives a test, so one that is already open is kept as it is.
        ASSERT_TRUE(player().isOpen() || player().open());
        player().setClock([this] { return nowMs; });
        // Clips are loaded once and then reused by later tests, so a test that loads another
        // folder has to bring these back itself.
        if (!sendrix::SoundAssets::isLoaded())
            sendrix::SoundAssets::load(std::string(SENDRIX_TEST_ASSET_DIR) + "/sounds");
        Sounds::muted = false;
        Sounds::applicationActive = [this] { return active; };
        Sounds::racesOnStage = [this] { return racesShown; };
        Sounds::initSounds();
        player().takePlayed();
    }
    void TearDown() override {
        // The fade is killed first, so that no tween can still write a volume once the looping
        // gallop has been stopped.
        Sounds::killGallopTweens();
        Sounds::fadeoutGallopComplete();
        platform::Tweens::main().killAll();
        // The two hooks and the player's clock capture this fixture. They must be cleared before
        // it is destroyed, or a later call would read a dead object.
        Sounds::applicationActive = nullptr;
        Sounds::racesOnStage = nullptr;
        Sounds::muted = false;
        // The dummy driver plays in real time: clips of one test would still hold channels in the next.
        player().stopAll();
        player().setClock({});
    }
    static SoundPlayer& player() { return SoundPlayer::main(); }
    // Moves the frame clock (tweens, fades) and the mixer's clock together.
    void advance(double seconds) {
        // The mixer's time moves first, so whatever the frame clock runs already sees the new
        // time; 0.2 s adds 200 to nowMs.
        nowMs += seconds * 1000;
        FrameClock::main().advance(seconds);
    }
    double gallopVolume() const { return Sounds::soundGroupRunning->volume(); }

    double nowMs = 0;
    // The hooks read these two members whenever they are asked, so a test changes the state of the
    // application by plain assignment.
    bool active = true;
    bool racesShown = true;
};

TEST_F(SoundsTest, EveryEffectHasItsClipLoopsAndVolume) {
    struct Case {
        const Sounds::Effect& effect;
        const char* name;
        int loops;
        double volume;
    };
    const Case cases[] = {
        {Sounds::soundAchieve, "soundAchieve", 0, 1},
        {Sounds::soundBonus, "soundBonus", 0, 1},
        {Sounds::soundWin, "soundWin", 0, 1},
        {Sounds::soundAnvil, "soundAnvil", 0, 1},
        {Sounds::soundApple, "soundApple", 0, 1},
        {Sounds::soundBrush, "soundBrush", 0, 1},
        {Sounds::soundCameraSnap, "soundCameraSnap", 0, 1},
        {Sounds::soundSpentMoney, "soundSpentMoney", 0, 1},
        {Sounds::soundClick3, "soundClick3", 0, 1},
        {Sounds::soundClick2, "soundClick2", 0, 1},
        {Sounds::soundClose, "soundClose", 0, 1},
        {Sounds::soundMadeMoney, "soundMadeMoney", 0, 1},
        {Sounds::soundDied, "soundDied", 0, 1},
        {Sounds::soundFeed, "soundFeed", 0, 1},
        {Sounds::soundGatesOpen, "soundGatesOpen", 0, 0.8},
        {Sounds::soundGroupRunning, "soundGroupRunning", 99999, 1},
        {Sounds::soundHammer, "soundHammer", 0, 1},
        {Sounds::soundMessage, "soundMessage", 0, 1},
        {Sounds::soundNeigh1, "soundNeigh1", 0, 1},
        {Sounds::soundNeigh2, "soundNeigh2", 0, 1},
        {Sounds::soundNeigh3, "soundNeigh3", 0, 1},
        {Sounds::soundNeigh4, "soundNeigh4", 0, 1},
        {Sounds::soundNeigh5, "soundNeigh5", 0, 1},
        {Sounds::soundNeigh6, "soundNeigh6", 0, 1},
        {Sounds::soundClick, "soundClick", 0, 0.8},
        {Sounds::soundScissors, "soundScissors", 0, 1},
        {Sounds::soundWaterDrop, "soundWaterDrop", 0, 0.5},
        {Sounds::soundWhip, "soundWhip", 0, 1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.effect) << c.name;
        ASSERT_TRUE(c.effect->clip()) << c.name;
        EXPECT_EQ(c.effect->clip()->name(), c.name);
        EXPECT_NE(c.effect->clip()->chunk(), nullptr) << c.name << ": the built clip decodes";
        EXPECT_EQ(c.effect->loops(), c.loops) << c.name;
        EXPECT_DOUBLE_EQ(c.effect->volume(), c.volume) << c.name;
        Sounds::playSound(c.effect);
        EXPECT_EQ(player().takePlayed(), std::vector<std::string>{c.name});
        // One of the cases is the gallop with its 99999 loops, which would otherwise sound on
        // through the remaining ones.
        Sounds::fadeoutGallopComplete();
    }
}

TEST_F(SoundsTest, NothingStartsWhileMutedOrInTheBackground) {
    struct Case {
        bool muted, active;
        bool plays;
    };
    const Case cases[] = {{false, true, true}, {true, true, false}, {false, false, false}, {true, false, false}};
    for (const auto& c : cases) {
        Sounds::muted = c.muted;
        active = c.active;
        Sounds::playSound(Sounds::soundFeed);
        Sounds::playRandomNeigh();
        Sounds::playGatesOpen();
        // Four names when sound is on: the feed, one neigh, and two from playGatesOpen, which
        // starts the gate and the gallop together.
        EXPECT_EQ(player().takePlayed().size(), c.plays ? 4u : 0u) << "muted " << c.muted << " active " << c.active;
        Sounds::fadeoutGallopComplete();
    }
}

TEST_F(SoundsTest, GatesOpenThenTheGallopLoops) {
    Sounds::playGatesOpen();
    EXPECT_EQ(player().takePlayed(), (std::vector<std::string>{"soundGatesOpen", "soundGroupRunning"}));
    EXPECT_DOUBLE_EQ(Sounds::soundGatesOpen->lastChannel()->volume(), 0.8);
    advance(600);  // far beyond the clip's length: the loop still sounds
    EXPECT_TRUE(Sounds::soundGroupRunning->lastChannel()->isPlaying());
}

TEST_F(SoundsTest, RandomNeighIsOneOfTwoToFive) {
    std::set<std::string> heard;
    // The comma plays first and then takes the list, so a pass collects just its own neigh. If the
    // four are equally likely, the chance that 400 draws miss one of them is negligible, about 4 *
    // 0.75^400.
    for (int i = 0; i < 400; ++i)
        for (auto& name : (Sounds::playRandomNeigh(), player().takePlayed())) heard.insert(name);
    EXPECT_EQ(heard, (std::set<std::string>{"soundNeigh2", "soundNeigh3", "soundNeigh4", "soundNeigh5"}));
}

TEST_F(SoundsTest, ButtonsCheckTheRulesAtTheTap) {
    FakeButton button, other;
    // Listeners are attached here, while sound is on. They look at muted and active again when the
    // button is triggered, so later changes silence buttons that are already set up.
    Sounds::setupSounds(Sounds::soundClick3, {button.hook(), other.hook()});
    button.onTriggered.emit();
    other.onTriggered.emit();
    EXPECT_EQ(player().takePlayed(), (std::vector<std::string>{"soundClick3", "soundClick3"}));

    Sounds::muted = true;
    button.onTriggered.emit();
    Sounds::muted = false;
    active = false;
    button.onTriggered.emit();
    EXPECT_TRUE(player().takePlayed().empty());
}

// The muted flag counts at setup as well: no listener is connected then, and unmuting later does
// not add one. Such a button needs a new setupSounds call to be heard.
TEST_F(SoundsTest, ButtonSetUpWhileMutedStaysSilent) {
    FakeButton button;
    Sounds::muted = true;
    Sounds::setupSounds(Sounds::soundClick2, {button.hook()});
    EXPECT_TRUE(button.onTriggered.empty()) << "nothing attached";
    Sounds::muted = false;
    button.onTriggered.emit();
    EXPECT_TRUE(player().takePlayed().empty());
}

TEST_F(SoundsTest, GallopFadesOnTheClockAndStops) {
    Sounds::playGatesOpen();
    Sounds::setGallopVolume(0.9);
    auto channel = Sounds::soundGroupRunning->lastChannel();
    EXPECT_DOUBLE_EQ(channel->volume(), 0.9);

    // Counted from this call, the looks fall at 3.9, 8, 11.9 and 12.1 s. The fade waits 4 s and
    // then runs for the 8 s asked for, so it is under way at 8 s and ends at 12 s, where the
    // channel is stopped too.
    Sounds::fadeoutGallop(8);
    advance(3.9);
    EXPECT_DOUBLE_EQ(gallopVolume(), 0.9) << "the fade waits 4 s";
    advance(4.1);
    EXPECT_GT(gallopVolume(), 0);
    EXPECT_LT(gallopVolume(), 0.9);
    EXPECT_TRUE(channel->isPlaying());
    advance(3.9);
    EXPECT_TRUE(channel->isPlaying()) << "silent only 12 s after the call";
    advance(0.2);
    EXPECT_DOUBLE_EQ(gallopVolume(), 0);
    EXPECT_FALSE(channel->isPlaying());

    // The next race's gallop starts silent until the race screen sets its level.
    Sounds::playGatesOpen();
    // The faded volume stays with the effect and not with the stopped channel, so a new play
    // inherits the 0.
    EXPECT_DOUBLE_EQ(Sounds::soundGroupRunning->lastChannel()->volume(), 0);
    Sounds::setGallopVolume(0.5);
    EXPECT_DOUBLE_EQ(Sounds::soundGroupRunning->lastChannel()->volume(), 0.5);
}

TEST_F(SoundsTest, GallopFadeNeedsTheRaceScreenSoundAndForeground) {
    struct Case {
        bool muted, active, racesShown;
    };
    // Each row breaks exactly one condition: sound is muted, the application is in the background,
    // or no races are on stage.
    const Case cases[] = {{true, true, true}, {false, false, true}, {false, true, false}};
    for (const auto& c : cases) {
        Sounds::playGatesOpen();
        Sounds::setGallopVolume(0.6);
        Sounds::muted = c.muted;
        active = c.active;
        racesShown = c.racesShown;
        Sounds::fadeoutGallop(1);
        // Long enough for a fade of 1 s and its wait to have finished, had one been started.
        advance(10);
        Sounds::muted = false;
        // Restored before the next case, whose playGatesOpen would start nothing while muted or
        // inactive.
        active = racesShown = true;
        EXPECT_DOUBLE_EQ(gallopVolume(), 0.6) << c.muted << c.active << c.racesShown;
        EXPECT_TRUE(Sounds::soundGroupRunning->lastChannel()->isPlaying());
        Sounds::fadeoutGallopComplete();
    }
}

TEST_F(SoundsTest, MutingKeepsARunningGallopAtItsLastVolume) {
    Sounds::playGatesOpen();
    Sounds::setGallopVolume(0.6);
    Sounds::muted = true;
    // While muted the call is ignored altogether: the running channel is neither stopped nor set
    // to 0, and 0.6 stays.
    Sounds::setGallopVolume(0.2);
    advance(30);
    EXPECT_DOUBLE_EQ(gallopVolume(), 0.6);
    EXPECT_TRUE(Sounds::soundGroupRunning->lastChannel()->isPlaying());
}

TEST_F(SoundsTest, BackgroundHoldsTheGallopAtZero) {
    Sounds::playGatesOpen();
    Sounds::setGallopVolume(0.7);
    active = false;
    Sounds::setGallopVolume(0.8);
    // Unlike muting, being in the background makes the call act: it writes 0 in place of the 0.8
    // asked for. The level does not come back by itself, so the race screen has to set it again
    // once active.
    EXPECT_DOUBLE_EQ(Sounds::soundGroupRunning->lastChannel()->volume(), 0);
    active = true;
    Sounds::setGallopVolume(0.8);
    EXPECT_DOUBLE_EQ(Sounds::soundGroupRunning->lastChannel()->volume(), 0.8);
}

TEST_F(SoundsTest, KilledFadeLeavesTheVolumeWhereItWas) {
    Sounds::playGatesOpen();
    Sounds::setGallopVolume(1);
    Sounds::fadeoutGallop(8);
    advance(8);
    // At 8 s the fade has done 4 of its 8 s. The strict bounds matter, since a kill before the
    // start or after the end would prove nothing.
    double partway = gallopVolume();
    ASSERT_GT(partway, 0);
    ASSERT_LT(partway, 1);
    Sounds::killGallopTweens();
    advance(10);
    EXPECT_DOUBLE_EQ(gallopVolume(), partway);
    EXPECT_TRUE(Sounds::soundGroupRunning->lastChannel()->isPlaying());
}

class MSoundTest : public SoundsTest {
protected:
    // Separate from the main frame clock and from nowMs: advancing it moves the fades of these
    // sounds but not the mixer's time.
    FrameClock clock;
    std::shared_ptr<MSound> sound() {
        return std::make_shared<MSound>(sendrix::SoundAssets::SoundWhip, 0, 1, player(), clock);
    }
};

TEST_F(MSoundTest, VolumeIsRoundedToHundredthsAndReachesTheLatestChannel) {
    struct Case {
        double set, expected;
    };
    // Halves round up, as 0.125 is 12.5 hundredths and becomes 0.13. A negative value does not
    // mean silence: -0.2 gives full volume.
    const Case cases[] = {{0.333, 0.33}, {0.125, 0.13}, {0.5, 0.5}, {-0.2, 1}, {1, 1}, {0, 0}};
    for (const auto& c : cases) {
        auto s = sound();
        auto channel = s->play();
        s->setVolume(c.set);
        EXPECT_DOUBLE_EQ(s->volume(), c.expected) << c.set;
        EXPECT_DOUBLE_EQ(channel->volume(), c.expected) << c.set;
    }
}

TEST_F(MSoundTest, VolumeActsOnTheLatestPlayOnly) {
    auto s = sound();
    auto first = s->play();
    auto second = s->play();
    // The sound keeps hold of its last channel alone, so neither setVolume nor stop can reach the
    // first play any more. Callers that need the earlier one must keep the channel that play
    // returned.
    s->setVolume(0.4);
    EXPECT_DOUBLE_EQ(first->volume(), 1);
    EXPECT_DOUBLE_EQ(second->volume(), 0.4);
    s->stop();
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FALSE(second->isPlaying());
}

TEST_F(MSoundTest, FadesTickEveryFortyMilliseconds) {
    auto s = sound();
    s->fadeIn();
    EXPECT_DOUBLE_EQ(s->volume(), 0);
    // Ten ticks of 40 ms raise the volume by 0.5, so a tick is worth 0.05 and a full fade takes 20
    // ticks, or 0.8 s. The halfway sums of 0.05 are compared with a tolerance for rounding.
    clock.advance(0.4);  // ten ticks
    EXPECT_NEAR(s->volume(), 0.5, 1e-9);
    EXPECT_NEAR(s->lastChannel()->volume(), 0.5, 1e-9);
    clock.advance(0.4);
    EXPECT_DOUBLE_EQ(s->volume(), 1);
    EXPECT_FALSE(s->isFading());

    auto channel = s->lastChannel();
    s->fadeOut();
    clock.advance(0.4);
    EXPECT_NEAR(s->volume(), 0.5, 1e-9);
    EXPECT_TRUE(channel->isPlaying());
    clock.advance(0.4);
    EXPECT_DOUBLE_EQ(s->volume(), 0);
    EXPECT_FALSE(channel->isPlaying()) << "a fade-out ends in stop";
    EXPECT_FALSE(s->isFading());

    // The volume is already 0 after the first fade-out, so this call must not leave a timer
    // ticking.
    s->fadeOut();
    EXPECT_FALSE(s->isFading()) << "nothing to fade from silence";
}

TEST_F(MSoundTest, PlayEndsAFadeAtTheTargetVolume) {
    auto s = sound();
    s->setVolume(0.6);
    s->fadeIn();
    // Five ticks in, the volume is still on its way to 0.6. A new play jumps to that target at
    // once, and the further second shows that no tick is left to change it.
    clock.advance(0.2);
    auto channel = s->play();
    EXPECT_FALSE(s->isFading());
    EXPECT_DOUBLE_EQ(channel->volume(), 0.6);
    clock.advance(1);
    EXPECT_DOUBLE_EQ(s->volume(), 0.6);
}

TEST_F(MSoundTest, CleanedUpSoundPlaysNothing) {
    auto s = sound();
    s->play();
    s->cleanUp();
    player().takePlayed();
    // play still returns a channel object after cleanUp, so callers can use the result without a
    // null check; it just is not playing.
    EXPECT_FALSE(s->play()->isPlaying());
    EXPECT_TRUE(player().takePlayed().empty());
    EXPECT_EQ(s->stop(), 0);
}

TEST_F(MSoundTest, PlayerOnlyPlaysOnceMadeAndNotWhenItsOwnFlagIsSet) {
    auto s = sound();
    // MSFX keeps its state in statics, so it is cleaned up first to get the condition without a
    // player, whatever ran before.
    MSFX::cleanUp();
    MSFX::play(s);
    EXPECT_TRUE(player().takePlayed().empty()) << "no player before init";

    MSFX::init();
    MSFX::setMute(true);
    MSFX::play(s);
    EXPECT_TRUE(player().takePlayed().empty());
    EXPECT_EQ(MSFX::lastSound(), s) << "only remembered";
    // toggleMute returns the new state, so false means sound is on again. This flag belongs to
    // MSFX and is separate from Sounds::muted.
    EXPECT_FALSE(MSFX::toggleMute());
    MSFX::play(s);
    EXPECT_EQ(player().takePlayed(), std::vector<std::string>{"soundWhip"});
}

TEST_F(SoundsTest, MissingClipFilesPlaySilentlyUnderTheirNames) {
    TempFolder empty;
    sendrix::SoundAssets::load(empty.path());
    // Loading alone does not touch the existing effects; initSounds has to run again before they
    // use the new clips.
    Sounds::initSounds();
    EXPECT_EQ(Sounds::soundWhip->clip()->chunk(), nullptr);
    Sounds::playSound(Sounds::soundWhip);
    EXPECT_EQ(player().takePlayed(), std::vector<std::string>{"soundWhip"});
    EXPECT_FALSE(Sounds::soundWhip->lastChannel()->isPlaying());
    // SetUp skips loading when clips are present, even silent ones, so the real folder must be
    // loaded again here for later tests. The checks above are EXPECTs, which do not leave the test
    // early, so a failed one still gets to this line.
    sendrix::SoundAssets::load(std::string(SENDRIX_TEST_ASSET_DIR) + "/sounds");
    Sounds::initSounds();
}
