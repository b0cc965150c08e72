#pragma once

#include <array>
#include <cstdint>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/art/VectorArt.h"
#include "records/ReplyVars.h"

namespace platform {
class Button;
class Container;
class DelayedCall;
class Image;
class Label;
class LayoutGroup;
class List;
class ScrollContainer;
class Stage;
class Timeline;
class Tween;
struct TapEvent;
}  // namespace platform

namespace sendrix {

class BarrierGate;
class HorseData;
class RaceData;
class RaceHorse;

// The race-day screen of the player's racing country: the next race's title, runners with their odds and a
// countdown over the track scene, on which each race is run from the server's timing and handed to the results
// board, then the next race, until the player leaves. The track scene, the run and the runner detail are its
// members too (in files of their own).
class Races {
public:
    // While set the stage keeps running in the background and a new graphics context closes the race screens.
    static inline bool onStage = false;
    static inline bool bRacesClosed = false;
    static inline RaceData* oRace = nullptr;
    static inline double nLastRaceID = std::nan("");
    // The runners in reply order: runner i comes from the keys under "r0h" + i and carries number i + 1.
    static inline std::vector<std::shared_ptr<RaceHorse>> aHorses;
    static inline std::shared_ptr<platform::Tween> oTimer;
    static inline double nSpacer = 0;

    // The screen.
    static void init(platform::TapEvent* event = nullptr);
    // The back handler: an open runner detail closes first, then the screen.
    static void close(platform::TapEvent* event = nullptr);
    // The whole screen at once, runner detail or not (a new graphics context).
    static void closeAll();
    static void getRaces();
    static void failedGetRaces();
    static void raceReturned(const ReplyVars& vars);
    static void UpdateTimeToRace();
    // The results board of the race the screen has run, once the server has ended it.
    static void triggerShowResults();
    static void raceResultsReturned(const ReplyVars& vars);
    static void drawUI();
    static void populateRaceTitle();
    static void populateRaceInfo();
    static void fitRunnerRows(std::size_t count);
    static void clickBetOnRace();

    // The controls.
    static inline std::shared_ptr<platform::LayoutGroup> lgPermaUI, lgUI;
    static inline std::shared_ptr<platform::Label> txtCountryName, txtRequirements, txtTrackDetails, timeToGoLabel;
    static inline std::shared_ptr<platform::Button> betButton, backButton, raceListButton;
    static inline std::shared_ptr<platform::ScrollContainer> raceRunners;
    static inline std::shared_ptr<platform::List> raceRunnersList;

    // The runner detail.
    static inline std::shared_ptr<platform::ScrollContainer> horseUI;
    static inline int nHorseInfoBarrier = 1;
    static inline HorseData* oCurrentHorse = nullptr;
    static void clickListItem();
    static void getHorse(const HorseData& horse, int number = 1);
    static void horseReturned(const ReplyVars& vars);
    static void drawHorseUI(HorseData& horse, int number);
    static void clickHorse();

    // The track scene. Scene numbers are in units of a stage 480 high, times nScaling in pixels.
    static inline double nScaling = 1;
    static inline double nScreenWidth = 0;
    static inline double nRaceLengthPixels = 0;
    static constexpr double nTrackImageWidth = 1120;
    static inline double nTrackImageWidthAdjusted = 1120;
    static constexpr double nFinishLineDistanceFromHalfway = 1030;
    static inline std::shared_ptr<platform::Container> mcTrack, mcGround;
    static inline std::vector<std::shared_ptr<platform::Image>> aGroundTiles;
    static inline std::shared_ptr<platform::Image> imgFinish, imgRoof;
    static inline std::vector<std::shared_ptr<platform::Image>> aBarriers;
    static inline std::vector<std::shared_ptr<BarrierGate>> aGates;
    static inline std::vector<std::shared_ptr<platform::Container>> aSigns;
    // The runner art, made on the first race drawn and kept for the program's run.
    static inline std::optional<platform::VectorArt> horseSpriteSheetVector;
    static inline bool bSceneDrawn = false;

    static void draw();
    static void gotRaceBackground(const platform::Bitmap& picture);
    static void continueDraw();
    static void redraw();
    static void createMileMarkers();
    static void hideBarriers();
    static void showBarriers();
    static void renderHorses();
    static void destroyHorses();
    static void disposeHorses();
    // The ground layer's x for the race length: the finish line comes to rest at racelength - 200 units.
    static double groundOffset(double raceLengthPixels, double scaling);
    // Everything of the scene disposed and the track off the stage.
    static void disposeScene();

    // The run. The pace table's rows hold eight relative speeds, one per eighth of a runner's running time.
    static constexpr int nScenarioSize = 8;
    static constexpr double nFinishLineEdgeOffset = 90;
    static inline std::vector<std::array<double, nScenarioSize>> aScenarios;
    static inline bool bTweenToFinish = false, bRaceResultsShown = false;
    static inline int nHorsesOverLine = 0;
    static inline std::shared_ptr<platform::Timeline> oAllHorses, oRunnerTimeline;
    static inline std::shared_ptr<platform::Tween> oCameraTicker, oCameraGlide;

    static void SetupScenarios();
    static void MapScenario(RaceHorse& horse, int row);
    static void StartRace();
    static void StartHorses();
    static void TrackHorses();
    static void cycleGround();
    static void OpenGates();
    static void HorseOverLine();
    static void displayRaceResults();
    static void reloadRaces();

    // The owner key of every tween and delayed call this screen starts: it stops its own and nobody else's.
    static const void* owner();

    // Shows the race of a reply (keys under "r0"): its record filled, its runners made and given their sheets,
    // and the scene built or re-staged on the stage. The race-day screen does this for every new race; tests,
    // the bench and screenshots call it with a canned reply.
    static void showRace(const ReplyVars& vars, platform::Stage& stage);
    // The stage the screen draws on.
    static platform::Stage* stage();

private:
    static void startCountdown();
    static void askForResults(int32_t raceID);
    static void placeRunner(int index);
    static void fillRunners(const ReplyVars& vars, bool replace);
    static void closeDetail();
    static inline platform::Stage* stage_ = nullptr;
    static inline std::shared_ptr<platform::DelayedCall> repoll_, retry_, handOver_, reload_;
    static inline bool bBusyShown_ = false;
    static inline bool bStartPending_ = false;
    static inline float nCountdown_ = 0;  // seconds the countdown has run
};

}  // namespace sendrix
