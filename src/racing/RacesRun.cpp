// The run of a race on the track: each runner's whole motion scripted from the server's time, start delay and
// pace scenario, the camera following the leader and gliding to the finish view, the gallop's volume, and the
// hand-over to the results and the next race.
#include <algorithm>
#include <cmath>

#include "platform/anim/Easing.h"
#include "platform/anim/Timeline.h"
#include "platform/anim/Tween.h"
#include "platform/anim/Tweens.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Container.h"
#include "racing/BarrierGate.h"
#include "racing/RaceHorse.h"
#include "racing/Races.h"
#include "shell/Loading.h"
#include "shell/Sounds.h"

namespace sendrix {

namespace {

// Each row: relative speeds over the eight eighths of a runner's running time; only their proportions count.
constexpr double PaceTable[36][8] = {
    {7.4, 7.3, 7.2, 7, 6.7, 7.6, 8.5, 8.7},      {8.7, 8.9, 9, 9.7, 9.2, 8.5, 8.3, 8.6},
    {8.6, 8.6, 9.4, 9.6, 10.6, 10.2, 10.1, 9.1}, {8.3, 8.8, 9.7, 10, 10.3, 10.5, 10.5, 8.7},
    {9, 9.2, 10.2, 11, 10.9, 10.3, 9.8, 9.3},    {8.5, 8.3, 8.3, 8.6, 9.6, 9.8, 10.2, 11},
    {8.9, 9.6, 9.1, 8.7, 8.4, 8.3, 9, 9.7},      {8.4, 9, 9.8, 9.8, 9.1, 8.7, 8.2, 8.9},
    {8, 7.8, 7.7, 7.5, 8.1, 8.3, 8.7, 7.5},      {8.5, 7.8, 7.2, 7.1, 6.8, 6.4, 6.6, 7.4},
    {7.7, 7.6, 7.4, 7.1, 6.6, 7.6, 8.1, 7.4},    {8.9, 9.5, 9.5, 9.6, 10.2, 10.9, 11.1, 11.4},
    {8.6, 8.9, 9.4, 9.7, 9.8, 9.8, 10.8, 11.8},  {7.4, 6.8, 6.4, 7.1, 7.3, 6.9, 7, 7},
    {8, 8.8, 9.3, 9.8, 10.3, 11.2, 12, 12.1},    {8.7, 9.5, 9.6, 10.6, 11.3, 12.3, 12.3, 11.3},
    {8.8, 8.8, 8.8, 9.3, 9.3, 10.1, 10.4, 10.7}, {8.7, 9.3, 9.7, 10.5, 9.9, 9.3, 9, 8.5},
    {8.1, 9, 8.3, 7.7, 7.2, 7.2, 7.3, 7.3},      {7.8, 7.8, 7.5, 7.5, 7.5, 6.9, 6.3, 6.3},
    {9, 10, 10.5, 9.8, 9.5, 9.3, 9.6, 9.6},      {8.5, 8.9, 8.2, 7.6, 7.6, 8.3, 8.7, 8.1},
    {8.6, 9, 8.5, 7.8, 7.6, 7.2, 6.6, 7.3},      {7.7, 7.5, 7.2, 7.3, 7.7, 8.5, 8.1, 7.9},
    {7.7, 8.3, 8.9, 9.8, 10, 10.7, 11.2, 11.7},  {8.6, 9.4, 9.6, 9.9, 10.1, 10.2, 10.6, 11.3},
    {8.8, 9.2, 9.4, 9.4, 8.7, 8.2, 9.2, 9.2},    {7.4, 7.4, 7.3, 7.7, 7.9, 8.6, 9, 8.8},
    {7.7, 7.5, 7.1, 7.7, 8.4, 8.1, 8, 7.3},      {9, 8.6, 7.9, 7.5, 7.5, 7.8, 8.3, 8},
    {7.9, 7.5, 8.1, 8.3, 7.9, 7.5, 7, 6.4},      {7.6, 7.3, 7, 7.2, 7.6, 8.5, 9.1, 8.7},
    {7.8, 7.7, 7.3, 7.4, 7.5, 8.3, 8.2, 7.8},    {8.2, 8.2, 8.4, 9.2, 10.2, 10.7, 10.7, 10.7},
    {7.7, 7.4, 6.7, 6.4, 5.7, 5.2, 5.1, 5.1},    {8.9, 9.9, 10.2, 10.1, 9.9, 9.8, 9.4, 9.4},
};

constexpr double FinishPointBeforeEnd = 210, FollowUntilBeforeEnd = 1500;
constexpr double TickerSeconds = 50, TickerDelay = 1, GlideSeconds = 2, GallopFadeSeconds = 8;
constexpr double HandOverSeconds = 1, ReloadSeconds = 18;
constexpr int HandOverAt = 5;
// A field with no usable time still runs: a minute, as a slow race.
constexpr double FallbackTime = 60;

bool validTime(const RaceHorse& horse) {
    double jump = std::isfinite(horse.nJump) ? std::max(0.0, horse.nJump) : 0;
    return std::isfinite(horse.nTime) && horse.nTime > jump;
}

// The time and start delay a runner is moved by: a time that is not a number or not above the delay takes the
// field's longest valid time.
struct Timing {
    double time, jump;
};

Timing timingOf(const RaceHorse& horse, double fieldLongest) {
    double jump = std::isfinite(horse.nJump) ? std::max(0.0, horse.nJump) : 0;
    double time = validTime(horse) ? horse.nTime : fieldLongest;
    if (!(time > jump)) jump = 0;
    return {time, jump};
}

double longestValidTime() {
    double longest = 0;
    for (auto& runner : Races::aHorses)
        if (validTime(*runner)) longest = std::max(longest, runner->nTime);
    return longest > 0 ? longest : FallbackTime;
}

int placedRunners() { return int(std::min<std::size_t>(Races::aHorses.size(), 6)); }

}  // namespace

const void* Races::owner() {
    static const char key = 0;
    return &key;
}

void Races::SetupScenarios() {
    if (!aScenarios.empty()) return;
    for (const auto& row : PaceTable) {
        std::array<double, nScenarioSize> speeds{};
        std::copy(std::begin(row), std::end(row), speeds.begin());
        aScenarios.push_back(speeds);
    }
}

void Races::MapScenario(RaceHorse& horse, int row) {
    SetupScenarios();
    if (row < 0 || row >= int(aScenarios.size())) {
        // A scenario the table does not have runs at an even pace.
        for (int k = 0; k < nScenarioSize; ++k) horse.aScenario[std::size_t(k)] = (k + 1.0) / nScenarioSize;
        return;
    }
    const auto& speeds = aScenarios[std::size_t(row)];
    double sum = 0, run = 0;
    for (double p : speeds) sum += p;
    for (int k = 0; k < nScenarioSize; ++k) {
        run += speeds[std::size_t(k)];
        horse.aScenario[std::size_t(k)] = run / sum;
    }
    horse.aScenario[nScenarioSize - 1] = 1;
}

void Races::StartRace() {
    // A countdown that ends before the scene is drawn starts the run once it is.
    if (!bSceneDrawn || !mcTrack) {
        bStartPending_ = true;
        return;
    }
    bTweenToFinish = false;
    if (lgUI) lgUI->setVisible(false);
    StartHorses();
    oCameraTicker = platform::Tweens::main().tween(mcTrack.get(), mcTrack->life(), TickerSeconds);
    oCameraTicker->delay(TickerDelay).ease(platform::easing::linear).ownedBy(owner());
    oCameraTicker->onUpdate = [] { TrackHorses(); };
    OpenGates();
    Sounds::playGatesOpen();
}

void Races::StartHorses() {
    bRaceResultsShown = false;
    nHorsesOverLine = 0;
    if (oAllHorses) oAllHorses->kill();
    oAllHorses = platform::Timeline::make(mcTrack->life());
    oAllHorses->ownedBy(owner());
    oAllHorses->onUpdate = [] { TrackHorses(); };
    double L = nRaceLengthPixels, D = L - FinishPointBeforeEnd * nScaling;
    double longest = longestValidTime();
    oRunnerTimeline.reset();
    for (int i = 0; i < placedRunners(); ++i) {
        RaceHorse* runner = aHorses[std::size_t(i)].get();
        // A runner not mapped yet (a race first seen closed maps them all) takes its row now.
        if (runner->aScenario.back() != 1) MapScenario(*runner, runner->nScen);
        Timing timing = timingOf(*runner, longest);
        std::vector<float> points;
        for (double share : runner->aScenario) points.push_back(float(share * D));
        auto x = platform::TweenProperty::of(runner, &RaceHorse::x, &RaceHorse::setX);
        auto life = runner->life();

        auto timeline = platform::Timeline::make(life);
        auto toFinish = platform::Tween::make(runner, life, timing.time - timing.jump);
        toFinish->along(x, points).delay(timing.jump).ease(platform::easing::linear);
        toFinish->onStart = [runner] { runner->run(); };
        toFinish->onComplete = [] { HorseOverLine(); };
        timeline->add(toFinish, 0);
        // The run-out: past the line at about the pace of the last eighth, then galloping on the spot.
        double lastShare = runner->aScenario[7] - runner->aScenario[6];
        auto runOut = platform::Tween::make(runner, life, timing.time / 8);
        runOut->to(x, float(L + L * lastShare)).ease(platform::easing::linear);
        timeline->add(runOut, timing.time);
        oAllHorses->add(timeline, 0);
        oRunnerTimeline = timeline;
    }
    platform::Tweens::main().add(oAllHorses);
}

void Races::TrackHorses() {
    if (!mcTrack || aHorses.empty()) return;
    cycleGround();
    std::vector<RaceHorse*> field;
    field.reserve(std::size_t(std::max(0, placedRunners())));
    for (int i = 0; i < placedRunners(); ++i) field.push_back(aHorses[std::size_t(i)].get());
    if (field.empty()) return;
    std::stable_sort(field.begin(), field.end(), [](RaceHorse* a, RaceHorse* b) { return a->x() > b->x(); });
    double leader = field.front()->x(), trailer = field.back()->x();
    double L = nRaceLengthPixels, W = nScreenWidth, s = nScaling;

    if (mcTrack->x() > -(L - FollowUntilBeforeEnd * s)) {
        if (leader - W / 2 > 0) mcTrack->setX(float(-(leader - W / 2)));
        double spread = leader - trailer;
        // A field bunched within half a screen (or not spread at all) gallops at full volume.
        double volume = spread > 0 ? 1 / (spread / (W / 2)) : 1;
        Sounds::setGallopVolume(std::clamp(volume, 0.1, 1.0));
    } else if (!bTweenToFinish) {
        bTweenToFinish = true;
        oCameraGlide = platform::Tweens::main().tween(mcTrack.get(), mcTrack->life(), GlideSeconds);
        auto trackX = platform::TweenProperty::of(mcTrack.get(), &platform::Container::x, &platform::Container::setX);
        oCameraGlide->to(trackX, float(-(L - W + nFinishLineEdgeOffset * s)));
        oCameraGlide->ownedBy(owner());
        Sounds::fadeoutGallop(GallopFadeSeconds);
    }
}

void Races::cycleGround() {
    if (!mcGround || !mcTrack) return;
    double v = -mcTrack->x(), tile = nTrackImageWidthAdjusted;
    // The left tile has left the view: it jumps ahead of the right one, until the ground's end is in view.
    if (mcGround->x() < v - tile && v < nRaceLengthPixels - tile) mcGround->setX(float(mcGround->x() + tile));
}

void Races::OpenGates() {
    for (auto& gate : aGates) gate->openGate();
}

void Races::HorseOverLine() {
    ++nHorsesOverLine;
    // The fifth of six; a smaller field hands over with its last runner.
    if (nHorsesOverLine >= std::min(HandOverAt, placedRunners()) && !bRaceResultsShown) {
        bRaceResultsShown = true;
        displayRaceResults();
    }
}

void Races::displayRaceResults() {
    handOver_ = platform::Tweens::main().delayedCall(HandOverSeconds, [] { triggerShowResults(); });
    handOver_->ownedBy(owner());
    reload_ = platform::Tweens::main().delayedCall(ReloadSeconds, [] { reloadRaces(); });
    reload_->ownedBy(owner());
}

void Races::reloadRaces() {
    // Only this screen's tweens and calls: a dialog, pop-up or fade another screen started goes on.
    platform::Tweens::main().killOwner(owner());
    if (oRunnerTimeline) oRunnerTimeline->kill();
    disposeHorses();
    Sounds::killGallopTweens();
    Sounds::fadeoutGallopComplete();
    if (!onStage) return;
    Loading::show();
    bBusyShown_ = true;
    getRaces();
}

}  // namespace sendrix
