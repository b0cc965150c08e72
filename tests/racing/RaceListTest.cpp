/*
 * Drives the race list, betting, results and airport screens against a scripted server and checks
 * what they show, send and store. A typical test queues an answer under a script's name, opens a
 * screen, lets wait() and clock() bring in the reply and the animation, then reads the stage, the
 * last request and the game's records. The screens keep their state in statics or a singleton,
 * while races and horses live in the game's registry by id, so a change made through one screen is
 * visible to the next. That is why steps which reuse a screen or a race id close and reset it
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "RaceDayFixture.h"
#include "horses/Horse.h"
#include "horses/HorseSelect.h"
#include "platform/kit/Slider.h"
#include "platform/kit/TextInput.h"
#include "racing/Airport.h"
#include "racing/Betting.h"
#include "racing/BettingAmount.h"
#include "racing/RaceList.h"
#include "racing/RaceResults.h"
#include "records/HorseData.h"
#include "records/RaceData.h"
#include "shell/Messages.h"
#include "shell/Utils.h"

namespace sendrix::testing {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// One list row's race keys under "r" + i.
void addRace(Pairs& pairs, int i, int id, int status, int spec1 = 1, int spec2 = 0) {
    std::string p = "r" + std::to_string(i);
    // The shown number is the id less 300, so the two cannot be mistaken for each other: race 812
    // is drawn as #512, while requests carry 812.
    for (auto [k, v] : Pairs{{"raceid", std::to_string(id)},
                             {"sraceid", std::to_string(id - 300)},
                             {"timetorace", "600"},
                             {"racelength", "2000"},
                             {"trackcondition", "2"},
                             {"status", std::to_string(status)},
                             {"spec1", std::to_string(spec1)},
                             {"spec2", std::to_string(spec2)},
                             {"prize1", "1500"},
                             {"prize2", "800"},
                             {"prize3", "300"},
                             {"preq1", "5000"},
                             {"preq2", "0"}})
        pairs.emplace_back(p + k, v);
}

// Shared steps for the tests: opening a list from scripted races, tapping a row and answering a
// dialog. Being a fixture, it is built anew for each test, but the screens it opens are not.
class RaceListTest : public RaceDayTest {
protected:
    // A failed ASSERT leaves a test early with its screens still up, and their static state would
    // reach the next test. This runs before the base fixture is torn down, so the closing code can
    // still use the game and its stage. The horse pointer is dropped because it may point to a
    // record of this test's game.
    ~RaceListTest() override {
        if (RaceResults::onStage) RaceResults::close();
        if (Betting::onStage) Betting::close();
        if (RaceList::onStage) RaceList::close();
        if (HorseSelect::onStage) HorseSelect::close();
        if (Airport::instance().onStage) Airport::instance().close();
        Horse::oHorse = nullptr;
    }
    // The answer has to be queued before init, which asks for the races. wait() then brings in the
    // reply, and the clock gives the opened list a second to settle. With entering set, a tap on
    // an open race enters Horse::oHorse.
    void openList(const Pairs& races, bool entering = false) {
        Pairs reply{{"success", "1"}, {"cn", "Ardmore"}, {"races", "0"}};
        int count = 0;
        // Counts races by their id key. "r0raceid" ends in "raceid" and counts, but so does the
        // ending of "r0sraceid", which the second test leaves out; without it one race would count
        // as two.
        for (const auto& [k, v] : races)
            if (k.size() > 6 && k.substr(k.size() - 6) == "raceid" && k.find("sraceid") == std::string::npos) ++count;
        // Relies on "races" being the third pair of the reply above.
        reply[2].second = std::to_string(count);
        reply.insert(reply.end(), races.begin(), races.end());
        server.answer("get-races.php", encodeReply(reply));
        RaceList::init(nullptr, entering);
        wait();
        clock(1);
    }
    // Setting the selection stands in for a tap. The ASSERT leaves this helper and not the calling
    // test, which goes on after a failure.
    void tapRow(int index) {
        ASSERT_TRUE(RaceList::list());
        RaceList::list()->setSelectedIndex(index);
        wait();
    }
    // Gives an empty text when nothing was sent, so a search in it fails the check instead of
    // reading the back of an empty list.
    std::string lastRequest() { return server.seen().empty() ? "" : server.seen().back().target; }
    // Picks an option of the first dialog by its exact label.
    void choose(const std::string& option) {
        auto all = dialogs();
        ASSERT_FALSE(all.empty());
        for (const auto& o : all.front().options)
            if (o.label == option) {
                // The callback is copied and the dialog closed before it runs, so a dialog that
                // the callback opens is not the one closed here. An option without a callback just
                // closes the dialog.
                auto run = o.triggered;
                Messages::closeAlert();
                if (run) run();
                wait();
                return;
            }
        FAIL() << "no " << option;
    }
};

TEST_F(RaceListTest, RowShowsTheRaceAndScrollsToTheFirstNotEnded) {
    Pairs races;
    addRace(races, 0, 812, 2, 6, 21);
    openList(races);
    ASSERT_TRUE(RaceList::onStage);
    EXPECT_TRUE(shows("RACE LIST - ardmore"));
    // The row's texts trace back to addRace: status 2 reads "Betting", prize1 of 1500 becomes
    // "$1.5K", track condition 2 becomes "Good" and preq1 of 5000 becomes "$5K". The two spec
    // values, 6 and 21, join into "Mares, Century".
    const auto& row = RaceList::list()->dataProvider().at(0);
    EXPECT_EQ(row.text("numLabel"), "#512");
    EXPECT_EQ(row.text("tlLabel"), "Mares, Century");
    EXPECT_EQ(row.text("trLabel"), "Betting");
    EXPECT_EQ(row.text("blLabel"), "$1.5K");
    EXPECT_NE(row.text("brLabel").find(" / Good / 2000 / $5K - "), std::string::npos) << row.text("brLabel");
    EXPECT_EQ(row.number("state"), 2);
    screenshot("race-list");
}

TEST_F(RaceListTest, TapsByStatus) {
    Pairs races;
    // Row index and status are the same number here, so a case's row also names its status.
    for (int status : {0, 1, 2, 3, 4}) addRace(races, status, 900 + status, status);
    openList(races);
    struct Case {
        int row;
        bool sound, betting, board, picker;
    };
    // Status 0 and 3 ignore the tap without a sound, 2 opens betting and 4 opens the results
    // board. Status 1 is tested after the loop because it needs a server answer.
    for (const Case& c : {Case{0, false, false, false, false}, Case{3, false, false, false, false},
                          Case{2, true, true, false, false}, Case{4, true, false, true, false}}) {
        SCOPED_TRACE(c.row);
        // The result is dropped on purpose: the check after the tap is about the sounds of that
        // tap, not of what went before.
        played();
        tapRow(c.row);
        EXPECT_EQ(!played().empty(), c.sound);
        EXPECT_EQ(Betting::onStage, c.betting);
        EXPECT_EQ(RaceResults::onStage, c.board);
        // Both are closed before the next tap, since the board does not open while betting shows.
        if (Betting::onStage) Betting::close();
        if (RaceResults::onStage) RaceResults::close();
    }
    // An open race outside the entering mode first asks for the horses that can run; a reply with
    // none ends in a message in place of a choice.
    server.answer("get-raceable-horses.php", "success=1&horses=0");
    tapRow(1);
    EXPECT_NE(lastRequest().find("get-raceable-horses.php"), std::string::npos);
    ASSERT_FALSE(dialogs().empty());
    EXPECT_EQ(dialogs().front().text, "You have no horses available to race.");
}

TEST_F(RaceListTest, FailOneTellsToVisitTheAirportAndDrawsNothing) {
    // The reply carries success and fail together, and fail decides: the list never reaches the
    // stage.
    server.answer("get-races.php", "success=1&fail=1&races=0");
    RaceList::init();
    wait();
    EXPECT_FALSE(RaceList::onStage);
    ASSERT_FALSE(dialogs().empty());
    EXPECT_EQ(dialogs().front().header, "No Races");
}

TEST_F(RaceListTest, EnteringModeChecksFatigueAndCupsThenEnters) {
    HorseData& horse = game->getHorse(77);
    // A record made by lookup has no number for an id until it is filled, so the id that the
    // request must carry is set by hand.
    horse.nHorseID = 77;
    Horse::oHorse = &horse;
    struct Case {
        double fatigue;
        int spec1;
        std::string dialog, request;
    };
    // The cases sit on both sides of each limit. Low fatigue values are the tired ones: 10 is
    // refused, 11 to 49 warn, and 50 enters at once. A spec1 from 20 to 29 is a cup, which asks
    // first and then sends c=1, while 19 and 30 enter without a question.
    for (const Case& c :
         {Case{10, 1, "Too Tired", ""}, Case{11, 1, "Warning", "enter-horse.php?h=77&r=901"},
          Case{49, 1, "Warning", "enter-horse.php?h=77&r=901"}, Case{50, 1, "", "enter-horse.php?h=77&r=901"},
          Case{80, 19, "", "enter-horse.php?h=77&r=901"}, Case{80, 30, "", "enter-horse.php?h=77&r=901"},
          Case{80, 20, "Warning", "enter-horse.php?c=1&h=77&r=901"},
          Case{80, 29, "Warning", "enter-horse.php?c=1&h=77&r=901"}}) {
        SCOPED_TRACE(std::to_string(c.fatigue) + " " + std::to_string(c.spec1));
        horse.nFatigue = c.fatigue;
        Pairs races;
        addRace(races, 0, 901, 1, c.spec1);
        openList(races, true);
        server.answer("enter-horse.php", "success=77&raceid=901&sraceid=601&timetorace=600");
        // Taken after the list has loaded, because fetching the races is a request too. A refused
        // entry must leave the count unchanged.
        size_t before = server.seen().size();
        tapRow(0);
        if (!c.dialog.empty()) {
            ASSERT_FALSE(dialogs().empty());
            EXPECT_EQ(dialogs().front().header, c.dialog);
            if (c.dialog == "Warning")
                choose(c.spec1 >= 20 && c.spec1 <= 29 ? "Yes" : "Race It");
            else
                Messages::closeAlert();
        }
        if (c.request.empty()) {
            EXPECT_EQ(server.seen().size(), before);
        } else {
            EXPECT_NE(lastRequest().find(c.request), std::string::npos) << lastRequest();
            // An entry is stored on both sides, the horse on the race and the race on the horse.
            EXPECT_EQ(game->getRace(901).nHasHorse, 77);
            EXPECT_EQ(horse.nEntered, 901);
            EXPECT_FALSE(RaceList::onStage) << "the entering mode closes on an entry";
        }
        // A refused entry leaves the list open, and the next case opens its own.
        if (RaceList::onStage) RaceList::close();
        // The cases share the record of race 901, and a horse left on it would turn the next tap
        // into a question about scratching.
        game->getRace(901).nHasHorse = 0;
        Messages::clearMessages();
    }
}

TEST_F(RaceListTest, ConfirmTypeAsksAndScratchClearsTheEntry) {
    Pairs races;
    addRace(races, 0, 901, 1);
    openList(races);
    // No row was tapped, so the race that enterRace works on is set by hand.
    RaceList::oCurrentRace = &game->getRace(901);
    // Here the server, not the client, asks for confirmation: race 901 is no cup, and the question
    // comes from confirmType in the reply.
    server.answer("enter-horse.php", "confirmType=1&horse=5&race=901");
    RaceList::enterRace(5);
    wait();
    ASSERT_FALSE(dialogs().empty());
    EXPECT_NE(dialogs().front().text.find("higher level"), std::string::npos);
    // Queued before "Yes", which sends the entry again with c=1 and needs a success this time, or
    // the question would come back.
    server.answer("enter-horse.php", "success=5&raceid=901&sraceid=601&timetorace=600");
    choose("Yes");
    EXPECT_NE(lastRequest().find("enter-horse.php?c=1&h=5&r=901"), std::string::npos);
    EXPECT_EQ(RaceList::list()->dataProvider().at(0).number("hasHorse"), 5);
    // The race now holds a horse, so the same row that would offer an entry asks about scratching
    // it.
    tapRow(0);
    ASSERT_FALSE(dialogs().empty());
    EXPECT_EQ(dialogs().front().header, "Scratch Horse?");
    server.answer("scratch-horse.php", "success=1&raceid=901");
    choose("Yes");
    EXPECT_NE(lastRequest().find("scratch-horse.php?h=5"), std::string::npos);
    EXPECT_EQ(game->getRace(901).nHasHorse, 0);
    EXPECT_EQ(game->getHorse(5).nEntered, 0) << "the scratched horse's entry goes too";
    EXPECT_EQ(RaceList::list()->dataProvider().at(0).number("hasHorse"), 0);
}

// After a session's first race the list starts with ended races and opens at the first open one. An entry
// far further down, through the cup warning too, rebuilds the rows where the list was; a scratch does as well.
TEST_F(RaceListTest, EntryAndScratchFarDownKeepTheRowsWhereTheListWas) {
    Pairs races;
    for (int i = 0; i < 4; ++i) addRace(races, i, 900 + i, 4);
    // Rows 4 to 19 are open races, and row 17 alone is a cup, with spec1 22.
    for (int i = 4; i < 20; ++i) addRace(races, i, 900 + i, 1, i == 17 ? 22 : 1);
    openList(races);
    platform::List& list = *RaceList::list();
    ASSERT_GT(list.verticalScrollPosition(), 0) << "opened at the first open race";
    list.scrollToPosition(0, list.maxVerticalScrollPosition());
    clock(0.5);
    // The offset that both rebuilds have to come back to, read once the scroll has had time to
    // finish.
    const float at = list.verticalScrollPosition();
    ASSERT_GT(at, list.height()) << "scrolled well past half the list's height";
    // The row is made, drawn, inside the list's view, and its number is on the stage.
    auto showsRow = [&](int index) {
        // Rows are made during layout, so it is brought up to date before asking for one. A row
        // that has not been made comes back null.
        platform::Control::validateAll();
        platform::ListRow* row = list.rowAt(index);
        if (!row || !row->visible()) return false;
        const float top = row->boundsIn(&list).y;
        // The row's top edge has to be in view; its lower part may be cut off. Row 17 is race 917,
        // drawn as #617, which is 600 plus the index.
        return top >= 0 && top < list.height() && shows("#" + std::to_string(600 + index));
    };
    ASSERT_TRUE(showsRow(17));

    // The cup race: its warning, "Yes", the entry.
    RaceList::oCurrentRace = &game->getRace(917);
    server.answer("enter-horse.php", "success=5&raceid=917&sraceid=617&timetorace=600");
    // enterRace raises the cup warning itself before it sends, so the answer queued above waits
    // for the "Yes".
    RaceList::enterRace(5);
    wait();
    choose("Yes");
    EXPECT_NE(lastRequest().find("enter-horse.php?c=1&h=5&r=917"), std::string::npos) << lastRequest();
    clock(0.5);
    EXPECT_FLOAT_EQ(list.verticalScrollPosition(), at) << "at once where it was";
    EXPECT_TRUE(showsRow(17)) << "the entered race's row shows";
    EXPECT_TRUE(showsRow(19));
    EXPECT_EQ(list.dataProvider().at(17).number("hasHorse"), 5);

    // The scratch of that entry: back to the same place after the list's scroll animation.
    tapRow(17);
    ASSERT_FALSE(dialogs().empty());
    EXPECT_EQ(dialogs().front().header, "Scratch Horse?");
    server.answer("scratch-horse.php", "success=1&raceid=917");
    choose("Yes");
    clock(1);
    EXPECT_FLOAT_EQ(list.verticalScrollPosition(), at) << "not the top";
    EXPECT_TRUE(showsRow(17));
    EXPECT_EQ(list.dataProvider().at(17).number("hasHorse"), 0);
}

// A race of six runners with odds and times, as the list's fill leaves it.
RaceData& sixRunnerRace(Game& game, int id, const std::vector<double>& times) {
    Pairs pairs{{"r0raceid", std::to_string(id)},
                {"r0sraceid", "512"},
                {"r0status", "2"},
                {"r0prize1", "1500"},
                {"r0prize2", "800"},
                {"r0prize3", "300"},
                {"r0trackcondition", "2"},
                {"r0racelength", "2000"}};
    // Runner i has id 100 + i and both name and barrier i + 1, so i = 1 is "Runner 2", id 101,
    // barrier 2, user 41. The first runner has user 0 and no owner name.
    for (std::size_t i = 0; i < times.size(); ++i) {
        std::string p = "r0h" + std::to_string(i);
        for (auto [k, v] : Pairs{{"id", std::to_string(100 + i)},
                                 {"name", "Runner " + std::to_string(i + 1)},
                                 {"uid", i == 0 ? std::string("0") : std::to_string(40 + i)},
                                 {"uname", i == 0 ? std::string() : std::string("Owner")},
                                 {"barrier", std::to_string(i + 1)},
                                 {"winodds", "3.5"},
                                 {"placeodds", "2.5"},
                                 {"showodds", "1.5"},
                                 {"time", Utils::numberToText(times[i])}})
            pairs.emplace_back(p + k, v);
    }
    ReplyVars vars;
    for (auto& [k, v] : pairs) vars.set(k, v);
    // The record belongs to the game's registry, and the reference handed back is to that same
    // record, so a test sees what the screens change in it.
    RaceData& race = game.getRace(id);
    race.populate(vars, "r0");
    return race;
}

TEST_F(RaceListTest, BetSendsSelectedRunnersAscendingWithTheStake) {
    game->nCash = 1234;
    RaceData& race = sixRunnerRace(*game, 812, {71, 72, 73, 74, 75, 76});
    Betting::init(race);
    clock(1);
    EXPECT_TRUE(shows("Bet on race #512"));
    EXPECT_TRUE(shows("Win: 3.5"));
    auto texts = driver.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Win"), texts.end()) << "the closed picker names the bet type";
    // The bottom bar covers the screen beneath: a tap in its gaps lands on the bar's ground, not on what lies
    // under the betting screen (here the bare stage).
    auto* hit = game->stage()->hitTest({1, float(game->stage()->stageHeight()) - 2});
    EXPECT_TRUE(hit && hit != game->stage());
    // Selections are toggles indexed from 0. Runner 3 is switched on and off again, which leaves 5
    // and 2, picked in that order; the request must list them as 2,5.
    for (int n : {5, 2, 3, 3})
        Betting::aCurrentSelections[std::size_t(n - 1)] = !Betting::aCurrentSelections[std::size_t(n - 1)];
    BettingAmount::init();
    ASSERT_TRUE(BettingAmount::onStage);
    // The stake is per runner. Cash of 1234 gives a unit of 10 as the least stake, and over two
    // runners at most 1234 / 2 = 617, which need not lie on the grid of tens. The total doubles
    // the stake: 10 shows $20 and 500 shows $1,000.
    EXPECT_EQ(BettingAmount::slider()->minimum(), 10);
    EXPECT_EQ(BettingAmount::slider()->maximum(), 617);
    EXPECT_TRUE(shows("Total: $20"));
    screenshot("betting-stake");
    BettingAmount::slider()->setValue(500);
    EXPECT_TRUE(shows("Total: $1,000"));
    Betting::makeBet(BettingAmount::stake());
    // Queued after the call but before wait(), where the reply comes in.
    server.answer("make-bet.php", "closed=1");
    wait();
    EXPECT_NE(lastRequest().find("make-bet.php?bet=1&r=812&a=500&bt=1&s1=2%2C5"), std::string::npos) << lastRequest();
    EXPECT_FALSE(Betting::onStage);
    EXPECT_EQ(race.nStatus, 3) << "a closed reply marks the race closed";
}

// The stake goes out as the plain text of an amount on its grid, up to the cash itself, also where a float
// could not hold the amount.
TEST_F(RaceListTest, TheStakeIsSentAsItsPlainTextUpToTheWholeCash) {
    struct Case {
        double cash, stake;
        const char* sent;
    };
    // 16777219 is 2^24 + 3, which a float would round to 16777220. The smaller amounts need finer
    // grids: tenths for a cash of 50, hundredths for 7.5.
    const Case cases[] = {
        {16777219, 16777219, "&a=16777219&"},
        {50, 25.1, "&a=25.1&"},
        {7.5, 3.33, "&a=3.33&"},
        {1234, 500, "&a=500&"},
    };
    RaceData& race = sixRunnerRace(*game, 815, {71, 72, 73, 74, 75, 76});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        game->nCash = c.cash;
        Betting::init(race);
        clock(1);
        // With a single runner the stake may take the whole cash, undivided.
        Betting::aCurrentSelections[0] = true;
        BettingAmount::init();
        ASSERT_TRUE(BettingAmount::onStage);
        // The maximum is in whole dollars: a cash of 7.5 allows 7.
        EXPECT_EQ(BettingAmount::slider()->maximum(), std::floor(c.cash)) << "the whole cash, no more";
        BettingAmount::slider()->setValue(c.stake);
        clock(0.5);
        ASSERT_TRUE(driver.tap("BET")) << driver.error() << " " << ::testing::PrintToString(driver.texts());
        // Tapping BET only brings up the question; the request leaves on "Yes", so the answer is
        // still in time.
        server.answer("make-bet.php", "success=1");
        choose("Yes");
        EXPECT_NE(lastRequest().find(c.sent), std::string::npos) << lastRequest();
        if (Betting::onStage) Betting::close();
        Messages::clearMessages();
    }
}

// A runner's horse opens by the runner's own id, from a betting tile's portrait and from a row of the results
// board as first drawn, though the registry never had that horse; back closes the pop-up, then the screen.
TEST_F(RaceListTest, ARunnersHorseOpensByItsIdFromTheTilesAndTheBoard) {
    game->nCash = 1234;
    RaceData& race = sixRunnerRace(*game, 816, {71.2, 69.8, 70.5, 75, 76, 77});
    // 102 is Runner 3, whom neither case opens, so the record stays without an id for the last
    // check.
    ASSERT_TRUE(std::isnan(game->getHorse(102).nHorseID)) << "a horse never fetched";
    const std::string horse = "h0id=101&h0name=Runner%202&h0uid=41&h0gender=1";
    struct Case {
        const char* opener;
        std::function<void()> open;
        const char* tap;
        // A plain function pointer is enough for lambdas that capture nothing, while open captures
        // the race and needs std::function.
        bool (*shown)();
    };
    // Both taps mean Runner 2, id 101: the second tile by barrier, and the first row by time with
    // 69.8. The tile case goes first, before the board puts the race's runners in order of time.
    const Case cases[] = {
        {"betting tile", [&] { Betting::init(race); }, "portrait2", [] { return Betting::onStage; }},
        {"results row", [&] { RaceResults::init(race); }, "result1", [] { return RaceResults::onStage; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        c.open();
        clock(1);
        ASSERT_TRUE(c.shown());
        // Measured with the screen already open, so the pop-up must add exactly one back entry.
        const std::size_t depth = game->backStack.size();
        server.answer("get-horse.php", horse);
        ASSERT_TRUE(driver.tapName(c.tap)) << driver.error();
        wait();
        clock(1);
        // rfind from position 0 tests for a prefix: the request has to start with this path and
        // id.
        EXPECT_EQ(lastRequest().rfind("/app/get-horse.php?h=101", 0), 0u) << lastRequest();
        EXPECT_TRUE(Horse::onStage);
        EXPECT_EQ(game->backStack.size(), depth + 1);
        game->onKeyDown(platform::Key::Back);
        clock(1);
        EXPECT_FALSE(Horse::onStage);
        EXPECT_TRUE(c.shown());
        game->onKeyDown(platform::Key::Back);
        clock(1);
        EXPECT_FALSE(c.shown()) << "the next back press closes the screen";
    }
    // A record without an id cannot be asked for: nothing is sent and no back entry waits for it.
    const std::size_t sent = server.seen().size(), depth = game->backStack.size();
    Horse::init(game->getHorse(102), true, false, true);
    wait();
    EXPECT_EQ(server.seen().size(), sent);
    EXPECT_EQ(game->backStack.size(), depth);
}

// The bet type picker names the chosen type; opened, it lists the three with what each pays on.
TEST_F(RaceListTest, TheBetTypePickerShowsItsTypesAndTheirPlaces) {
    game->nCash = 1234;
    RaceData& race = sixRunnerRace(*game, 814, {71, 72, 73, 74, 75, 76});
    Betting::init(race);
    clock(1);
    // Compares whole texts, so "Win" is not met by a tile's "Win: 3.5". Layout is brought up to
    // date first, as the picker's texts change when it opens and closes.
    auto has = [&](const std::string& text) {
        platform::Control::validateAll();
        auto all = driver.texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    };
    EXPECT_TRUE(has("Win")) << "the closed picker";
    ASSERT_TRUE(driver.tapName("bet-type")) << driver.error();
    clock(0.5);
    for (const char* text : {"Place", "Show", "(1st only)", "(1st or 2nd)", "(1st, 2nd or 3rd)"})
        EXPECT_TRUE(has(text)) << text;
    ASSERT_TRUE(driver.tap("Show")) << driver.error();
    clock(0.5);
    EXPECT_TRUE(has("Show")) << "the closed picker names the new choice";
    EXPECT_FALSE(has("(1st only)")) << "and the list is gone";
    // Types count from 1 in the picker's order: Win, Place, Show.
    EXPECT_EQ(Betting::betType(), 3);
}

TEST_F(RaceListTest, StakeUnitFollowsTheWholeDigitsOfTheCash) {
    struct Case {
        double cash, unit;
    };
    // The cases fit ten to the power of the whole digits less three: 1234 has four digits and
    // gives 10, 1000000 has seven and gives 10000, 50 has two and gives 0.1. The fraction does not
    // count, so 10019.5 has five and gives 100. The comparison allows a tiny error because 0.1 has
    // no exact double.
    for (const Case& c : {Case{1234, 10}, Case{1000000, 10000}, Case{999, 1}, Case{50, 0.1}, Case{10019.5, 100}})
        EXPECT_NEAR(BettingAmount::unitFor(c.cash), c.unit, 1e-9) << c.cash;
    EXPECT_EQ(Utils::formatAsDollars(10), "$10");
    EXPECT_EQ(Utils::formatAsDollars(float(10)), "$10");
}

TEST_F(RaceListTest, BoardOrdersByTimeWithMedalsAndPrizes) {
    RaceData& race = sixRunnerRace(*game, 813, {71.2, 69.8, 70.5, 75, 76, 77});
    race.sWinnerText = "<a href=\"9\">Zed</a> Win $10\n";
    RaceResults::init(race);
    clock(1);
    ASSERT_TRUE(RaceResults::onStage);
    // Opening the board orders the race's own runner list, fastest first: 69.8, 70.5 and 71.2 are
    // Runners 2, 3 and 1.
    EXPECT_EQ(race.aHorses[0]->sHorseName, "Runner 2");
    EXPECT_EQ(race.aHorses[1]->sHorseName, "Runner 3");
    EXPECT_EQ(race.aHorses[2]->sHorseName, "Runner 1");
    EXPECT_TRUE(shows("(2) Runner 2"));
    EXPECT_TRUE(shows("$1.5K"));
    EXPECT_TRUE(shows("$800"));
    EXPECT_TRUE(shows("N/A"));
    EXPECT_TRUE(shows("win: 3.5 | place: 2.5 | show: 1.5"));
    EXPECT_TRUE(shows("4th "));
    EXPECT_TRUE(shows("6th "));
    screenshot("results-board");
    // The board stands clear of the back button in the top right corner.
    std::function<platform::DisplayObject*(platform::DisplayObject&, const std::string&)> named =
        [&](platform::DisplayObject& from, const std::string& name) -> platform::DisplayObject* {
        // Searches depth first and returns the first visible object of that name, or null. The
        // std::function type is spelled out above because the lambda calls itself.
        if (from.name() == name && from.visible()) return &from;
        if (auto* box = dynamic_cast<platform::Container*>(&from))
            for (const auto& child : box->children())
                if (auto* hit = named(*child, name)) return hit;
        return nullptr;
    };
    auto* board = named(*game->stage(), "results-board");
    auto* back = named(*game->stage(), "back");
    ASSERT_TRUE(board && back);
    // Both bounds are taken in the same space, so the board's right edge can be compared with the
    // button's left.
    auto b = board->boundsIn(nullptr), k = back->boundsIn(nullptr);
    EXPECT_LE(b.x + b.width, k.x) << "the board reaches under the back button";
    // A link becomes coloured font text, and its target is kept in a ref attribute.
    EXPECT_EQ(RaceResults::filterResults("<a href=\"9\">Zed</a>"), "<font color=\"#8B3417\" ref=\"9\">Zed</font>");
    // Closed first, so that the board being off stage at the end shows that init declined to open
    // it over betting.
    RaceResults::close();
    Betting::init(race);
    RaceResults::init(race);
    EXPECT_FALSE(RaceResults::onStage) << "no board while betting shows";
}

TEST_F(RaceListTest, AirportLeastBusyOfALevelAndCups) {
    Airport& airport = Airport::instance();
    airport.init();
    clock(1);
    ASSERT_TRUE(airport.onStage);
    EXPECT_TRUE(shows("SELECT DESTINATION"));
    screenshot("airport");
    // No wait() is needed between these selections: the pages turn without a reply from the
    // server.
    airport.list()->setSelectedIndex(0);
    EXPECT_TRUE(shows("PRO"));
    airport.list()->setSelectedIndex(2);
    EXPECT_TRUE(shows("PICK LEAST BUSY"));
    server.answer("change-country.php", "success=0");
    // The level picked by index 2 goes out as ct=3, and a=1 goes with the least busy choice.
    airport.list()->setSelectedIndex(0);
    wait();
    EXPECT_NE(lastRequest().find("change-country.php?a=1&ct=3"), std::string::npos) << lastRequest();
    airport.back();
    EXPECT_EQ(airport.currentPage, "FindCountryOrFriends");
    server.answer("get-countries.php", "countries=1&c0id=&c0name=Ardmore&c0users=14");
    airport.nGameLevel = 2;
    airport.showPage("Manual");
    // Unlike the earlier pages, this one is filled from a reply, so the countries show after
    // wait().
    wait();
    EXPECT_TRUE(shows("14 players"));
    airport.list()->setSelectedIndex(0);
    wait();
    EXPECT_NE(lastRequest().find("change-country.php?c=0"), std::string::npos) << lastRequest();
}

}  // namespace
}  // namespace sendrix::testing
