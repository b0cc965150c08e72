// The track scene of the race-day screen: ground, finish line, stalls with their doors, roof and distance signs,
// built for the first race shown, re-staged for each later one, and disposed when the screen closes.
#include <algorithm>
#include <cmath>
#include <string>

#include "horses/HorseArt.h"
#include "platform/anim/Timeline.h"
#include "platform/anim/Tween.h"
#include "platform/anim/Tweens.h"
#include "platform/kit/Label.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/render/Texture.h"
#include "platform/scene/FrameClip.h"
#include "platform/scene/Image.h"
#include "platform/scene/Stage.h"
#include "racing/BarrierGate.h"
#include "racing/HorseSpriteSheet.h"
#include "racing/RaceHorse.h"
#include "racing/Races.h"
#include "records/RaceData.h"
#include "shell/AssetCache.h"
#include "shell/Assets.h"
#include "shell/Game.h"
#include "shell/Messages.h"
#include "shell/ScreenParts.h"

namespace sendrix {

namespace {

// There is one barrier more than there are stalls: the draw loop sets the seventh after the sixth
// stall's doors and runner, so that the row is closed on both sides.
constexpr int Stalls = 6, BarrierCount = 7, SignCount = 9;
// Each row of stalls lies 19 units further left and 30 units lower than the one before.
constexpr double StallStepX = -19, StallStepY = 30;
// The barrier, runner, door and roof positions are unscaled units, multiplied by nScaling where
// they are used; those of a stall are for the first one, and later stalls add the steps above.
// FinishX and FinishY are measured inside the ground container, so the line travels with the
// ground.
constexpr double BarrierX = 111, BarrierY = 152, RunnerX = 112, RunnerY = 200;
constexpr double FrontDoorX = 243, FrontDoorY = 240, BackDoorX = 236, BackDoorY = 254;
constexpr double RoofX = -8, RoofY = 77, FinishX = 1950, FinishY = 103;
constexpr double SignY = 158, SignLabelY = 1, SignWidth = 24, SignOffset = 12, SignNearestStart = 300;

std::shared_ptr<platform::Image> imageOf(const std::shared_ptr<platform::Texture>& texture) {
    return std::make_shared<platform::Image>(texture ? texture : HorseArt::missingTexture());
}

}  // namespace

// The stage handed to showRace wins over the current game's. With neither there is none, so
// callers test the result.
platform::Stage* Races::stage() {
    if (stage_) return stage_;
    return Game::current ? Game::current->stage() : nullptr;
}

// Finds where the ground must start so that jumps of whole tiles keep the finish line at the right
// distance. With a tile of 2000 and 5300 left after the subtraction, the remainder is 1300 and the
// ground starts at -700, which is three tiles short of 5300.
double Races::groundOffset(double raceLengthPixels, double scaling) {
    double tile = std::floor(nTrackImageWidth * scaling);
    // The remainder keeps the sign of the length past halfway, as the steps of the run expect.
    return -(tile - std::fmod(raceLengthPixels - nFinishLineDistanceFromHalfway * scaling, tile));
}

// Makes only the empty track and its measures; the rest waits for the background picture, which
// leads through gotRaceBackground to continueDraw. The tile width has to be known by then, because
// the second tile is placed by it. Without a race the length is 0.
void Races::draw() {
    double s = nScaling;
    mcTrack = std::make_shared<platform::Container>();
    mcTrack->setName("race-track");
    nTrackImageWidthAdjusted = std::floor(nTrackImageWidth * s);
    nRaceLengthPixels = (oRace ? oRace->nRaceLength : 0) * s;
    // Held weakly, so a load still under way does not keep a closed track alive, and can be
    // compared with whatever track is current when the picture arrives.
    std::weak_ptr<platform::Container> track = mcTrack;
    Assets::loadExternalAsset("raceBG1.png", [track](const platform::Bitmap& picture) {
        // A picture that comes after the screen closed, or after it was opened anew, belongs to no scene.
        if (track.lock() != mcTrack || !mcTrack) return;
        gotRaceBackground(picture);
    });
}

// Puts two copies of the picture and the finish line into one container, which cycleGround then
// moves as a whole while the camera advances.
void Races::gotRaceBackground(const platform::Bitmap& picture) {
    double s = nScaling;
    mcGround = std::make_shared<platform::Container>();
    auto texture = platform::Texture::fromBitmap(picture, 1, false);
    aGroundTiles.clear();
    for (int tile = 0; tile < 2; ++tile) {
        auto image = std::make_shared<platform::Image>(texture);
        image->setSize(float(picture.width * s), float(picture.height * s));
        // The second tile starts at the rounded-down width, the same distance cycleGround jumps
        // by; a different step would make the scenery shift at each jump.
        image->setX(float(tile * nTrackImageWidthAdjusted));
        mcGround->add(image);
        aGroundTiles.push_back(image);
    }
    imgFinish = Assets::getAsset("mcFinishLine");
    if (!imgFinish) imgFinish = imageOf(nullptr);
    imgFinish->setPosition(float(FinishX * s), float(FinishY * s));
    mcGround->add(imgFinish);
    // The ground goes in first, so everything continueDraw adds to the track lies above it.
    mcTrack->add(mcGround);
    continueDraw();
}

// The order of adding is the order of depth. Each stall gets its barrier, front door, runner and
// back door in turn, so a later stall covers an earlier one; the roof and the signs follow. It
// ends by marking the scene as drawn and starting a run that had to wait for it.
void Races::continueDraw() {
    double s = nScaling;
    auto barrier = AssetCache::getTexture("mcBarrier");
    BarrierGate::nScaling = s;
    aGates.clear();
    // The doors alternate in kind, so stall i owns doors 2i and 2i + 1: the third stall, i = 2,
    // has doors 4 and 5.
    for (int door = 0; door < 2 * Stalls; ++door) aGates.push_back(std::make_shared<BarrierGate>(door % 2));
    aBarriers.clear();
    for (int i = 0; i < BarrierCount; ++i) {
        double dx = StallStepX * i * s, dy = StallStepY * i * s;
        auto image = imageOf(barrier);
        image->setPosition(float(BarrierX * s + dx), float(BarrierY * s + dy));
        mcTrack->add(image);
        aBarriers.push_back(image);
        if (i >= Stalls) continue;
        aGates[2 * i]->place(float(FrontDoorX * s + dx), float(FrontDoorY * s + dy));
        mcTrack->add(aGates[2 * i]->gateClip);
        // A field of fewer than six leaves the last stalls empty, though their barriers and doors
        // are still drawn.
        if (std::size_t(i) < aHorses.size()) {
            placeRunner(i);
            mcTrack->add(aHorses[i]);
        }
        aGates[2 * i + 1]->place(float(BackDoorX * s + dx), float(BackDoorY * s + dy));
        mcTrack->add(aGates[2 * i + 1]->gateClip);
    }
    for (auto& gate : aGates) gate->closeGate();
    imgRoof = Assets::getAsset("mcBarrierFrame6");
    if (!imgRoof) imgRoof = imageOf(nullptr);
    imgRoof->setPosition(float(RoofX * s), float(RoofY * s));
    mcTrack->add(imgRoof);

    mcGround->setX(float(groundOffset(nRaceLengthPixels, s)));

    auto sign = AssetCache::getTexture("mcSign");
    aSigns.clear();
    for (int k = 1; k <= SignCount; ++k) {
        auto post = std::make_shared<platform::Container>();
        post->add(imageOf(sign));
        auto label = ScreenParts::label(std::to_string(k), {"race-sign"});
        label->setY(float(SignLabelY * s));
        label->setWidth(float(SignWidth * s));
        post->add(label);
        post->setY(float(SignY * s));
        // Hidden until createMileMarkers decides, from the length of the race, which signs are
        // needed and where.
        post->setVisible(false);
        mcTrack->add(post);
        aSigns.push_back(post);
    }

    if (auto* where = stage()) {
        // Under the screen's controls and dialogs: the track goes in below whatever the screen drew first.
        bool controls = lgPermaUI && lgPermaUI->parent() == where;
        int at = controls ? where->getChildIndex(lgPermaUI.get()) : where->numChildren();
        where->addAt(mcTrack, at);
    }
    createMileMarkers();
    // This must be set before the waiting start below: StartRace puts itself off again while the
    // flag is false, and nothing here would call it a second time.
    bSceneDrawn = true;

    if (onStage) {
        drawUI();
        UpdateTimeToRace();
        Messages::displayNextMessage();
        Messages::bringToTop();
    }
    if (bStartPending_) {
        bStartPending_ = false;
        StartRace();
    }
}

// Puts a runner in its stall on whole pixels, both for the first race and for later ones. At a
// scaling of 1, index 2 gives x = 112 - 38 = 74 and y = 200 + 60 = 260. The index must be within
// aHorses.
void Races::placeRunner(int index) {
    double s = nScaling;
    auto& runner = aHorses[std::size_t(index)];
    runner->setPosition(float(std::floor(RunnerX * s + StallStepX * index * s)),
                        float(std::floor(RunnerY * s + StallStepY * index * s)));
    runner->stand();
}

// Readies the existing scene for the next race instead of building it anew: doors closed, barriers
// back, new runners in the stalls, camera at the start. It needs a scene already drawn, since the
// track and the ground are used directly.
void Races::redraw() {
    double s = nScaling;
    if (lgUI) populateRaceTitle();
    for (auto& gate : aGates) gate->recloseGate();
    showBarriers();
    for (int i = 0; i < Stalls && std::size_t(i) < aHorses.size() && std::size_t(i) < aBarriers.size(); ++i) {
        auto& runner = aHorses[std::size_t(i)];
        // On every race after the first the runner goes in directly above its barrier, under both doors.
        if (runner->parent()) runner->removeFromParent();
        // The barrier's index is looked up after the runner has been taken out, so the runner's
        // own old place cannot shift it.
        mcTrack->addAt(runner, mcTrack->getChildIndex(aBarriers[std::size_t(i)].get()) + 1);
        placeRunner(i);
    }
    // The last run left the track moved far to the left; 0 brings the stalls back into view.
    mcTrack->setX(0);
    // The new length must be set before the ground is placed, because groundOffset works from it.
    nRaceLengthPixels = (oRace ? oRace->nRaceLength : 0) * s;
    mcGround->setX(float(groundOffset(nRaceLengthPixels, s)));
    UpdateTimeToRace();
    createMileMarkers();
    if (raceRunnersList) populateRaceInfo();
    if (lgUI) lgUI->setVisible(true);
}

// Sign k stands k thousand units before the finish. For a length of 3200 the distances are 2200,
// 1200 and 200, so signs 1 and 2 show and the rest are hidden. The same posts serve every race,
// which is why each one is switched on or off again here.
void Races::createMileMarkers() {
    double s = nScaling;
    double length = oRace ? oRace->nRaceLength : 0;
    for (int k = 1; k <= int(aSigns.size()); ++k) {
        double d = length - 1000.0 * k;
        auto& sign = aSigns[std::size_t(k - 1)];
        // No sign stands within 300 units of the start.
        sign->setVisible(d >= SignNearestStart);
        if (d >= SignNearestStart) sign->setX(float((d - SignOffset) * s));
    }
}

// Only hides the stalls; the objects stay in the track so that showBarriers can bring them back
// for the next race. Ground and signs are not touched.
void Races::hideBarriers() {
    for (auto& gate : aGates) gate->hideGate();
    for (auto& barrier : aBarriers) barrier->setVisible(false);
    if (imgRoof) imgRoof->setVisible(false);
}

void Races::showBarriers() {
    for (auto& gate : aGates) gate->showGate();
    for (auto& barrier : aBarriers) barrier->setVisible(true);
    if (imgRoof) imgRoof->setVisible(true);
}

// The vector symbol is fetched once and kept; if it cannot be had, nothing is rendered and the
// next call tries again. Stage height and texture limit are handed to the sprite sheets before any
// animation is made, and runners are numbered from 1.
void Races::renderHorses() {
    if (!horseSpriteSheetVector) horseSpriteSheetVector = HorseArt::symbol("HorseSpriteSheetVector");
    if (!horseSpriteSheetVector) return;
    if (auto* where = stage()) {
        HorseSpriteSheet::stageHeight = where->stageHeight();
        if (where->backend()) HorseSpriteSheet::maxTextureSize = where->backend()->maxTextureSize();
    }
    for (std::size_t i = 0; i < aHorses.size() && i < std::size_t(Stalls); ++i)
        aHorses[i]->createAnimation(*horseSpriteSheetVector, int(i) + 1);
}

void Races::destroyHorses() {
    for (auto& runner : aHorses) runner->removeFromParent(true);
    aHorses.clear();
    disposeHorses();
}

// Stops and drops the timer, the camera's tweens and the runners' timelines, but leaves the
// runners themselves in place. Empty handles are passed over, so calling it twice does no harm.
void Races::disposeHorses() {
    for (auto* tween : {&oTimer, &oCameraTicker, &oCameraGlide}) {
        if (*tween) (*tween)->kill();
        tween->reset();
    }
    for (auto* timeline : {&oAllHorses, &oRunnerTimeline}) {
        if (*timeline) (*timeline)->kill();
        timeline->reset();
    }
}

// Motions are stopped first, so that none moves a part being taken down; then the parts go before
// the containers that hold them. Once mcTrack is empty, a background picture that arrives late
// fails the test in draw and is dropped.
void Races::disposeScene() {
    disposeHorses();
    for (auto& gate : aGates) gate->dispose();
    aGates.clear();
    for (auto* list : {&aBarriers, &aGroundTiles})
        for (auto& image : *list) image->removeFromParent(true);
    aBarriers.clear();
    aGroundTiles.clear();
    for (auto& sign : aSigns) sign->removeFromParent(true);
    aSigns.clear();
    for (auto* image : {&imgFinish, &imgRoof}) {
        if (*image) (*image)->removeFromParent(true);
        image->reset();
    }
    if (mcGround) mcGround->removeFromParent(true);
    mcGround.reset();
    // What the track still holds (the runners with their sheets) goes with it.
    for (auto& runner : aHorses) runner->removeFromParent(true);
    aHorses.clear();
    if (mcTrack) mcTrack->removeFromParent(true);
    mcTrack.reset();
    bSceneDrawn = false;
    // A start that was still waiting must not set off the first race of a scene opened later.
    bStartPending_ = false;
}

// Scaling is relative to a height of 480, so a stage 960 high gives 2. The stage is kept by
// pointer and must outlive its use here. Scaling and width are set before the runners are filled,
// because the scene is measured by them.
void Races::showRace(const ReplyVars& vars, platform::Stage& on) {
    stage_ = &on;
    nScaling = on.stageHeight() / 480.0;
    nScreenWidth = on.stageWidth();
    SetupScenarios();
    fillRunners(vars, true);
}

}  // namespace sendrix
