/*
 * Drives the race-day screen from opening to closing: it asks the server for the next race, fills
 * the shared race record and runners, counts down to the start and opens the results board.
 * Replies come in through raceReturned, which acts on the race status: 2 books another poll before
 * the start, 3 runs the countdown that ends in StartRace. State sits in static members, so init
 * has to clear the closed flag before requesting, and closeAll has to stop the calls and release
 * the controls. Late replies are dropped by checking bRacesClosed and onStage.
 */
#include "racing/Races.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "platform/anim/Easing.h"
#include "platform/anim/Tween.h"
#include "platform/anim/Tweens.h"
#include "platform/app/AppEvents.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/List.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Stage.h"
#include "racing/Betting.h"
#include "racing/RaceHorse.h"
#include "racing/RaceList.h"
#include "racing/RaceResults.h"
#include "records/RaceData.h"
#include "rows/RaceRunnersListItem.h"
#include "shell/Game.h"
#include "shell/Loading.h"
#include "shell/Map.h"
#include "shell/Messages.h"
#include "shell/PageFX.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "shell/Tutorial.h"
#include "shell/Utils.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

constexpr double RetrySeconds = 2;
// A re-poll comes 21 to 25 s before the start, when betting has closed on the server.
constexpr int RepollBefore = 25, RepollSpread = 5;
// Caps both the runners taken from a reply and the rows listed in the panel.
constexpr int MaxRunners = 6;

// The runners' prefixes in the race record's order, at most six: the same keys the record took.
std::vector<std::string> runnerKeys(const ReplyVars& vars) {
    // Gaps in the numbering close up: with ids above zero under r0h0, r0h2 and r0h3, the result is
    // those three prefixes, and r0h2 becomes the second runner.
    std::vector<std::string> keys;
    for (int j = 0; j <= 9 && int(keys.size()) < MaxRunners; ++j) {
        std::string prefix = "r0h" + std::to_string(j);
        if (Utils::toNumber(vars.get(prefix + "id")) > 0) keys.push_back(prefix);
    }
    return keys;
}

// Stands in for the game's record when there is no Game. It is one static object, so oRace may
// keep pointing at it, and a later canned race overwrites the earlier one.
RaceData& cannedRace() {
    static RaceData race;
    return race;
}

// Uniform in [0, 1), so flooring a multiple of it does not reach the multiple itself. The
// generator is seeded once, on the first call.
double chance() {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<double>(0, 1)(generator);
}

// Entry i is the key prefix of aHorses[i]. It is kept between replies so that a re-poll of the
// same race updates the runner objects already on the track.
std::vector<std::string> runnerPrefixes;

}  // namespace

void Races::init(platform::TapEvent*) {
    Game* game = Game::current;
    if (!game) return;
    stage_ = game->stage();
    platform::AppEvents::main().keepAwake(true);
    SetupScenarios();
    if (auto* where = stage()) {
        // Both follow the stage height: at 960 pixels the spacer is 33.6 and the scene scale is 2.
        nSpacer = 0.035 * where->stageHeight();
        nScaling = where->stageHeight() / 480.0;
        nScreenWidth = where->stageWidth();
    }
    Loading::show();
    bBusyShown_ = true;
    // Must be cleared before getRaces, which returns at once while it is set.
    bRacesClosed = false;
    getRaces();
    game->addBack([] { close(); });
    // raceReturned ignores replies until this is set.
    onStage = true;
}

// A failed request goes to failedGetRaces, which calls back here after a pause, so the two repeat
// until a reply comes or the screen closes. The busy screen stays up meanwhile, as failure does
// not lower it.
void Races::getRaces() {
    Game* game = Game::current;
    if (!game || bRacesClosed) return;
    game->requestAPI("get-next-race.php", raceReturned,
                     {.failCallback = [] { failedGetRaces(); }, .modal = false, .silent = true, .delayMessages = true});
}

void Races::failedGetRaces() {
    if (bRacesClosed) return;
    retry_ = platform::Tweens::main().delayedCall(RetrySeconds, [] { getRaces(); });
    // The owner key lets closeAll stop a waiting retry together with the screen's other calls.
    retry_->ownedBy(owner());
}

// Has two paths: a repeated race refreshes the existing record and runners in place, while a new
// one replaces the runners and has the scene drawn or re-staged.
void Races::fillRunners(const ReplyVars& vars, bool newRace) {
    Game* game = Game::current;
    const std::string& id = vars.get("r0raceid");
    if (!newRace && oRace) {
        oRace->populate(vars, "r0", game);
        // Stops at the shorter of the two lists, since they are matched by index.
        for (std::size_t i = 0; i < aHorses.size() && i < runnerPrefixes.size(); ++i) {
            aHorses[i]->populate(vars, runnerPrefixes[i]);
            MapScenario(*aHorses[i], aHorses[i]->nScen);
        }
        return;
    }
    oRace = game ? &game->getRace(id) : &cannedRace();
    bTweenToFinish = false;
    oRace->populate(vars, "r0", game);
    // Read before the new runners are rendered, because it chooses the step at the end: no track
    // means a full draw, a finished scene means a redraw. A track whose scene is not drawn yet
    // gets neither call.
    bool shownBefore = mcTrack != nullptr;
    if (shownBefore) destroyHorses();
    // The loop below appends to aHorses in this same order, which is what keeps index i valid in
    // both lists.
    runnerPrefixes = runnerKeys(vars);
    RaceHorse::callOwner = owner();
    for (const auto& prefix : runnerPrefixes) {
        auto runner = std::make_shared<RaceHorse>();
        runner->populate(vars, prefix);
        // With any other status the pace row is left for the later reply on this race, where the
        // refresh path maps it.
        if (oRace->nStatus == 3) MapScenario(*runner, runner->nScen);
        aHorses.push_back(runner);
    }
    renderHorses();
    if (!shownBefore)
        draw();
    else if (bSceneDrawn)
        redraw();
}

void Races::raceReturned(const ReplyVars& vars) {
    if (bRacesClosed || !onStage) return;
    Game* game = Game::current;
    if (!game) return;
    // Name and requirement level keep their former values when the reply leaves them out.
    if (!vars.get("cname").empty()) game->sCountryName = vars.get("cname");
    if (Utils::toNumber(vars.get("creqs")) > 0) game->nCountryReq = Utils::toInt32(Utils::toNumber(vars.get("creqs")));

    if (Utils::toNumber(vars.get("success")) == 1) {
        double id = Utils::toNumber(vars.get("r0raceid"));
        // nLastRaceID starts as NaN, which equals nothing, so the first reply counts as a new
        // race. closeAll sets it to 0, so reopening the screen on the same race builds its runners
        // afresh.
        bool newRace = !(id == nLastRaceID);
        fillRunners(vars, newRace);
        if (newRace) Tutorial::triggerStep("Races");
        if (oRace->nStatus == 3) startCountdown();
        if (oRace->nStatus == 2) {
            // With 100 s to go and a chance of 0.7, floor(3.5) is 3, the lead is 22 s and the wait
            // 78 s. When less time is left than the lead, the wait is 0.
            double wait = oRace->nTimeToRace - (RepollBefore - std::floor(chance() * RepollSpread));
            // Replaces a poll still pending, so that one at most is waiting.
            if (repoll_) repoll_->kill();
            repoll_ = platform::Tweens::main().delayedCall(std::max(0.0, wait), [] { getRaces(); });
            repoll_->ownedBy(owner());
        }
        nLastRaceID = id;
        if (!newRace || bSceneDrawn) UpdateTimeToRace();
    } else if (Utils::toNumber(vars.get("fail")) == 1) {
        close();
        Messages::displayMessage("No upcoming races to show", "Races");
    }
    // Only the busy screen the opening or a reload raised: a bet's own busy screen stays.
    if (bBusyShown_) {
        bBusyShown_ = false;
        Loading::hide();
    }
}

// Animates nCountdown_ from 0 to the seconds left over that same number of seconds. Being linear,
// its value is the time elapsed: with 20 s to go, it reads 5 after 5 s and the label shows 15.
void Races::startCountdown() {
    if (oTimer) oTimer->kill();
    // The tween is bound to the track's life, so without a track there is no countdown.
    if (!mcTrack) return;
    nCountdown_ = 0;
    oTimer = platform::Tweens::main().tween(mcTrack.get(), mcTrack->life(), std::max(0, oRace->nTimeToRace));
    oTimer->to(&nCountdown_, float(std::max(0, oRace->nTimeToRace))).ease(platform::easing::linear).ownedBy(owner());
    oTimer->onUpdate = [] { UpdateTimeToRace(); };
    oTimer->onComplete = [] {
        // Brings the label to its last value before the run begins.
        UpdateTimeToRace();
        StartRace();
    };
}

void Races::UpdateTimeToRace() {
    if (!timeToGoLabel || !oRace) return;
    int elapsed = 0;
    // The small addition makes up for float rounding: 4.99996 counts as 5 elapsed seconds, not 4.
    // With status 2 nothing is subtracted, so the label shows the time from the latest reply.
    if (oTimer && oRace->nStatus == 3) elapsed = int(std::floor(nCountdown_ + 1e-4));
    int left = oRace->nTimeToRace - elapsed;
    bool bet;
    std::string text;
    if (left > 30) {
        // Rounds to the nearest minute: 90 s gives 2, 89 s gives 1. The lowest value that gets
        // here, 31 s, still gives 1, so the text does not say 0 minutes.
        int minutes = int(std::floor(left / 60.0 + 0.5));
        text = minutes == 1 ? "~1 minute to jump" : "~" + std::to_string(minutes) + " minutes to jump";
        bet = true;
    } else if (oRace->nStatus == 2) {
        // Status 2 keeps betting open and the text vague even with 30 s or less on the clock. The
        // exact seconds appear once the status has moved on.
        text = "~1 minute to jump";
        bet = true;
    } else {
        // A start time already past shows as 0 seconds.
        left = std::max(left, 0);
        text = std::to_string(left) + (left == 1 ? " second to jump" : " seconds to jump");
        bet = false;
    }
    timeToGoLabel->setText(text);
    if (betButton) betButton->setVisible(bet);
}

void Races::triggerShowResults() {
    if (oRace) askForResults(oRace->nRaceID);
}

// Takes the id rather than reading oRace, because the repeated request may run after the next race
// has become the screen's race. Nothing is asked while the betting screen is up.
void Races::askForResults(int32_t raceID) {
    Game* game = Game::current;
    if (!game || Betting::onStage) return;
    game->requestAPI("get-race.php?id=" + std::to_string(raceID), raceResultsReturned);
}

void Races::raceResultsReturned(const ReplyVars& vars) {
    Game* game = Game::current;
    if (!game || bRacesClosed || !onStage || Utils::toNumber(vars.get("success")) != 1) return;
    // The record is found by the id in the reply, which need not be the race now on screen.
    RaceData& race = game->getRace(vars.get("r0raceid"));
    race.populate(vars, "r0", game);
    // The run on screen ends by the client's clock, which may be ahead of the server's: until the server's
    // start has come it has placed no runner and settled no bet, and a board would show the race without
    // its winners. The board shows only the ended race; until then it is asked for again at the start the
    // server gives (at least a second on).
    if (race.nStatus < 4) {
        // The delayed call captures a copy of the id, so it does not depend on this reference
        // later.
        const int32_t raceID = race.nRaceID;
        if (handOver_) handOver_->kill();
        handOver_ =
            platform::Tweens::main().delayedCall(std::max(1, race.nTimeToRace), [raceID] { askForResults(raceID); });
        handOver_->ownedBy(owner());
        return;
    }
    // The next race may be on the screen already: it stays the screen's race.
    if (!oRace || oRace->nRaceID == race.nRaceID) oRace = &race;
    RaceResults::init(race);
}

void Races::clickBetOnRace() {
    if (oRace) Betting::init(*oRace);
}

void Races::close(platform::TapEvent*) {
    // An open detail holds back the closing only while lgUI is visible; otherwise the whole screen
    // goes.
    if (horseUI && lgUI && lgUI->visible()) {
        closeDetail();
        return;
    }
    closeAll();
}

// The order matters: pending calls and tweens are stopped before the scene and controls they may
// touch are disposed, and oRace and the stage pointer are cleared after that.
void Races::closeAll() {
    Game* game = Game::current;
    onStage = false;
    platform::AppEvents::main().keepAwake(false);
    if (bBusyShown_) {
        bBusyShown_ = false;
        Loading::hide();
    }
    for (auto* call : {&repoll_, &retry_, &handOver_, &reload_}) {
        if (*call) (*call)->kill();
        call->reset();
    }
    // Only this screen's tweens and calls: whatever another screen started runs on.
    platform::Tweens::main().killOwner(owner());
    Sounds::killGallopTweens();
    Sounds::fadeoutGallopComplete();
    // From here on, late replies and retries return without doing anything.
    bRacesClosed = true;
    nLastRaceID = 0;
    disposeScene();
    for (auto* layer : {&lgUI, &lgPermaUI}) ScreenParts::dispose(*layer);
    if (horseUI) ScreenParts::dispose(horseUI);
    txtCountryName.reset(), txtRequirements.reset(), txtTrackDetails.reset(), timeToGoLabel.reset();
    betButton.reset(), backButton.reset(), raceListButton.reset(), raceRunners.reset(), raceRunnersList.reset();
    // Its tween was already stopped by killOwner above, as it carries this screen's owner key;
    // this just lets go of it.
    oTimer.reset();
    oRace = nullptr;
    stage_ = nullptr;
    // Pairs with the addBack in init.
    if (game) game->removeBack();
    Map::init();
}

void Races::closeDetail() {
    ScreenParts::dispose(horseUI);
    // The panel was hidden, not destroyed, so its rows and scroll position need no rebuilding.
    if (raceRunners) raceRunners->setVisible(true);
}

// Works in passes: make the controls, set the title texts, measure, place everything from the
// measured sizes, and fill the runner rows last. Placing before measuring would use sizes that do
// not yet fit the texts.
void Races::drawUI() {
    auto* where = stage();
    if (!where) return;
    const float W = float(where->stageWidth()), H = float(where->stageHeight()), u = float(nSpacer);
    const float textScale = float(SendrixTheme::nTextScale);

    lgPermaUI = std::make_shared<platform::LayoutGroup>();
    // The back button anchors itself to the top right corner.
    lgPermaUI->setLayout(std::make_shared<platform::AnchorLayout>());
    lgPermaUI->setSize(W, H);
    where->add(lgPermaUI);
    backButton = PageFX::addBackButton(*lgPermaUI, [] { close(); });
    raceListButton = lgPermaUI->add(ScreenParts::button(
        "RACE LIST", [] { RaceList::init(); }, Sounds::soundClick3));

    lgUI = std::make_shared<platform::LayoutGroup>();
    lgUI->setSize(W, H);
    where->add(lgUI);
    txtCountryName = lgUI->add(ScreenParts::label("", {"raceInfoLeft", "white"}));
    auto divider = lgUI->add(ScreenParts::button("", {}, Sounds::soundClick, {"line-break"}));
    // The lines are buttons without text, used for their style, so touch is turned off.
    divider->setTouchable(false);
    divider->setSize(5 * textScale, 68 * textScale);
    txtRequirements = lgUI->add(ScreenParts::label("", {"raceInfoTop", "white"}));
    txtTrackDetails = lgUI->add(ScreenParts::label("", {"raceInfoBottom", "white"}));
    betButton = lgUI->add(ScreenParts::button(
        "BET ON RACE", [] { clickBetOnRace(); }, Sounds::soundClick3));

    raceRunners = std::make_shared<platform::ScrollContainer>();
    raceRunners->addStyleName("alpha-panel");
    lgUI->add(raceRunners);
    // The panel itself does not scroll; the list inside it may.
    raceRunners->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    raceRunners->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    auto number = raceRunners->add(ScreenParts::label("#", {"raceInfoTop", "white"}));
    auto horse = raceRunners->add(ScreenParts::label("HORSE", {"raceInfoTop", "white", "centered"}));
    auto odds = raceRunners->add(ScreenParts::label("ODDS", {"raceInfoTop", "white", "right"}));
    auto topLine = raceRunners->add(ScreenParts::button("", {}, Sounds::soundClick, {"line-break"}));
    raceRunnersList = raceRunners->add(std::make_shared<platform::List>());
    // Six rows fit unless the text is very large for the screen; then the list scrolls rather than cut a row.
    raceRunnersList->setVerticalScrollPolicy(platform::ScrollPolicy::Auto);
    raceRunnersList->setPadding(0);
    float quarter = u / 4;
    // Captures the padding by value, since the factory may run after this function has returned.
    raceRunnersList->itemRendererFactory = [quarter] {
        auto row = std::make_shared<RaceRunnersListItem>();
        row->label1Name = row->label2Name = row->label4Name = "info-white-nowrap";
        row->label3Name = "info-orange";
        row->setPadding(quarter);
        return row;
    };
    // Tied to the list's own life, so the connection ends with the list.
    raceRunnersList->onChange.connect([] { clickListItem(); }, raceRunnersList->life());
    auto bottomLine = raceRunners->add(ScreenParts::button("", {}, Sounds::soundClick, {"line-break"}));
    timeToGoLabel = raceRunners->add(ScreenParts::label("", {"raceInfoTop", "white", "centered"}));
    for (auto& line : {topLine, bottomLine}) line->setTouchable(false);

    populateRaceTitle();
    ScreenParts::measure();
    // The permanent layer: back at the top right, the race list half a unit from the bottom right corner.
    raceListButton->setPosition(W - u / 2 - raceListButton->width(), H - u / 2 - raceListButton->height());
    // The title at the top left.
    txtCountryName->setPosition(u / 2, u);
    // The title is laid out left to right from the country name, so a longer name pushes the
    // divider and both detail lines along.
    divider->setPosition(txtCountryName->x() + txtCountryName->width() + u / 2, u / 2);
    txtRequirements->setPosition(divider->x() + divider->width() + u / 2, u / 2);
    txtTrackDetails->setPosition(txtRequirements->x(), txtRequirements->y() + txtRequirements->height());
    betButton->setPosition((W - betButton->width()) / 2, H - u / 2 - betButton->height());

    // The runners panel, right, between the back button and the bet button.
    float panelWidth = W * 0.6f, top = backButton->y() + backButton->height() + u / 2;
    float bottom = betButton->y() - u / 2;
    raceRunners->setSize(panelWidth, bottom - top);
    // On a stage 1000 wide with a spacer of 16, the panel is 600 wide and starts at 384, one
    // spacer from the right edge.
    raceRunners->setPosition(W - u - panelWidth, top);
    float inner = u / 2, y = inner;
    number->setPosition(inner, y);
    // HORSE and ODDS span the same full width as each other; their centered and right styles set
    // them apart on the one line.
    horse->setWidth(panelWidth - 2 * inner);
    horse->setPosition(inner, y);
    odds->setWidth(panelWidth - 2 * inner);
    odds->setPosition(inner, y);
    y += number->height() + inner / 2;
    for (auto& line : {topLine, bottomLine}) line->setSize(panelWidth - 2 * inner, 3 * textScale);
    topLine->setPosition(inner, y);
    y += topLine->height() + inner / 2;
    timeToGoLabel->setWidth(panelWidth - 2 * inner);
    // The countdown label is still empty here, so the height comes from the "#" heading, which has
    // the same styles apart from centering.
    float labelHeight = number->height();
    timeToGoLabel->setPosition(inner, bottom - top - inner - labelHeight);
    bottomLine->setPosition(inner, timeToGoLabel->y() - inner / 2 - bottomLine->height());
    // The list gets what remains between the top line and the bottom line: with y at 60, the
    // bottom line at 300 and inner at 8, it is 236 high.
    raceRunnersList->setSize(panelWidth - 2 * inner, bottomLine->y() - inner / 2 - y);
    raceRunnersList->setPosition(inner, y);

    // Has to follow the sizing of the list, because the row fitting compares the rows with its
    // height.
    populateRaceInfo();
}

void Races::populateRaceTitle() {
    Game* game = Game::current;
    if (!oRace || !txtCountryName) return;
    txtCountryName->setText(game ? game->sCountryName : "");
    // Without a Game, the title shows an empty country name and requirement level 0.
    int level = game ? game->nCountryReq : 0;
    txtRequirements->setText("Race #" + std::to_string(oRace->nShortID) + " / " + RaceData::getRequirementsName(level) +
                             " / " + oRace->OutputSpecials());
    txtTrackDetails->setText(oRace->OutputConditions() + " / $" + Utils::niceNumber(oRace->nPrize1));
}

void Races::populateRaceInfo() {
    if (!oRace || !raceRunnersList) return;
    std::vector<platform::RowObject> rows;
    for (int i = 0; i < MaxRunners && i < int(oRace->aHorses.size()); ++i) {
        const HorseData& horse = *oRace->aHorses[std::size_t(i)];
        // A horse keeps its facts per race under a text key, such as "race512" for race 512. When
        // this race has no entry, the odds become NaN and the cell stays empty.
        const auto facts = horse.aRaceHorses.find("race" + std::to_string(oRace->nRaceID));
        double odds = facts == horse.aRaceHorses.end() ? std::nan("") : facts->second.nOdds1;
        rows.push_back({{"label1", double(i + 1)},
                        {"label2", horse.sHorseName},
                        {"label3", horse.sOwnerName},
                        {"label4", std::isfinite(odds) ? Utils::numberToText(odds) : std::string()}});
    }
    // Counted before the move, after which the size of rows can no longer be relied on.
    const std::size_t count = rows.size();
    raceRunnersList->setDataProvider(std::move(rows));
    fitRunnerRows(count);
}

void Races::fitRunnerRows(std::size_t count) {
    // Rows are text plus a quarter unit below it. Where six of them are taller than the list (a phone's large
    // text in the panel's height), the gap below each text shrinks so that every runner shows whole; the
    // room between the labels stays.
    if (!raceRunnersList || count == 0) return;
    const float quarter = float(nSpacer) / 4;
    // Restores the full gap first, so the sums below start from a known value and repeated calls
    // do not shrink the rows further.
    for (auto* row : raceRunnersList->rows())
        if (auto* runner = dynamic_cast<RaceRunnersListItem*>(row)) runner->setGapBelow(quarter);
    // Forces the layout now; the scroll range read below would otherwise be that of the old gaps.
    raceRunnersList->invalidate();
    raceRunnersList->validate();
    const float view =
        raceRunnersList->actualHeight() - raceRunnersList->paddingTop() - raceRunnersList->paddingBottom();
    // The scroll range is the part that does not fit, so adding the visible height gives the full
    // height of the rows.
    const float content = raceRunnersList->maxVerticalScrollPosition() + view;
    if (content <= view) return;
    // Six rows of 264 in a view of 240 with a gap of 8: each row is 44, its text 36. The share per
    // row is 40, which leaves a gap of 4, and the rows then fill exactly 240.
    const float text = content / float(count) - quarter;
    // Where the text alone exceeds its share, the gap stops at 0 and the list scrolls. Rounding
    // down keeps the total from passing the view.
    const float gap = std::max(0.f, std::floor(view / float(count) - text));
    for (auto* row : raceRunnersList->rows())
        if (auto* runner = dynamic_cast<RaceRunnersListItem*>(row)) runner->setGapBelow(gap);
    raceRunnersList->invalidate();
    raceRunnersList->validate();
}

}  // namespace sendrix
