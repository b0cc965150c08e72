/*
 * Drives the race-day screen against a scripted server and a hand-moved clock, then checks what
 * the screen shows and which requests reach the server. Typically a test sets the canned reply,
 * opens the screen, moves the clock to just before and just after an expected event and compares
 * the request counts. The canned reply stays in force for later polls until another one replaces
 * it. The screen's state is static in Races, so loops over several cases close it themselves
 * before the next opening, and the fixture's destructor clears what remains. The runner panel
 * tests at the end reuse the same fixture and open the panel by selecting a list row.
 */
#include "RaceDayFixture.h"
#include "rows/IconLabelListItem.h"

#include "platform/scene/FrameClip.h"
#include "platform/sound/SoundChannel.h"
#include "racing/Betting.h"
#include "racing/RaceResults.h"
#include "shell/Tutorial.h"

namespace sendrix::testing {
namespace {

TEST_F(RaceDayTest, BettingReplyShowsMinutesAndRepollsBeforeTheStart) {
    struct Case {
        int timeToRace;
        std::string label;
        double repollFrom, repollTo;  // seconds after the reply
    };
    // Both windows lie 25 to 21 s before the start: 600 - 575 = 25 and 600 - 579 = 21, and
    // likewise 45 - 20 and 45 - 24. The poll is therefore timed from the start of the race, not
    // from the reply.
    for (const Case& c : {Case{600, "~10 minutes to jump", 575, 579}, Case{45, "~1 minute to jump", 20, 24}}) {
        // The id follows the time, giving races 650 and 95, so the second case opens on a
        // different race.
        answerRace(raceReply(50 + c.timeToRace, 2000, sixRunners(), 2, c.timeToRace));
        int before = requests("get-next-race.php");
        open();
        EXPECT_EQ(countdown(), c.label) << c.timeToRace;
        EXPECT_TRUE(betShown());
        // The clock stops 0.2 s before the window and then 0.2 s after it: for 600 s that is 574.8
        // s with one request and 579.2 s with two. The second reply again promises 600 s, so no
        // third poll falls inside the check.
        clock(c.repollFrom - 0.2);
        EXPECT_EQ(requests("get-next-race.php"), before + 1) << c.timeToRace;
        clock(c.repollTo - c.repollFrom + 0.4);
        EXPECT_EQ(requests("get-next-race.php"), before + 2) << c.timeToRace;
        Races::close();
    }
}

// 20 s before the start betting is as good as closed: ask again at once, and again while it says betting.
TEST_F(RaceDayTest, BettingReplyTwentySecondsOutRepollsAtOnce) {
    // With 20 s left the usual poll time, 21 to 25 s before the start, has already passed, so the
    // next frame sends the request. The same reply comes back each time and keeps the polling
    // going.
    answerRace(raceReply(70, 2000, sixRunners(), 2, 20));
    open();
    EXPECT_EQ(countdown(), "~1 minute to jump");
    EXPECT_TRUE(betShown());
    EXPECT_EQ(requests("get-next-race.php"), 1);
    clock(1.0 / 60);
    EXPECT_EQ(requests("get-next-race.php"), 2);
    clock(2.0 / 60);
    // A lower bound, because the test does not fix how many frames lie between two polls.
    EXPECT_GE(requests("get-next-race.php"), 3);
}

TEST_F(RaceDayTest, ClosedRaceCountsDownAndOpensTheGates) {
    // Status 3 is a closed race: it counts down to its start on the client's clock, where status 2
    // still polls for a newer reply.
    answerRace(raceReply(60, 2000, sixRunners(), 3, 90));
    open();
    EXPECT_EQ(countdown(), "~2 minutes to jump");
    EXPECT_TRUE(betShown());
    struct Step {
        double at;
        std::string label;
        bool bet;
    };
    // The first two steps straddle 30 s to go. At 59.5 s there are 30.5 s left, shown as a
    // rounded-up minute with the bet button; at 60.5 s there are 29.5 s left, shown as 30 seconds
    // without it. At 89.5 s the remaining half second rounds up to 1.
    double now = 0;
    for (const Step& s : {Step{59.5, "~1 minute to jump", true}, Step{60.5, "30 seconds to jump", false},
                          Step{89.5, "1 second to jump", false}}) {
        // Steps hold times since the opening while clock() takes a duration, so the difference is
        // passed: 59.5 s, then 1 s, then 29 s.
        clock(s.at - now);
        now = s.at;
        EXPECT_EQ(countdown(), s.label) << s.at;
        EXPECT_EQ(betShown(), s.bet) << s.at;
    }
    // Half a second before the start the gates must still be shut. The next 0.6 s carries the
    // clock to 90.1 s, just past it.
    EXPECT_EQ(Races::aGates[0]->gateClip->currentFrame(), 0);
    clock(0.6);
    EXPECT_EQ(countdown(), "0 seconds to jump");
    EXPECT_EQ(Races::aGates[0]->gateClip->currentFrame(), 1) << "the gates open";
    EXPECT_FALSE(Races::lgUI->visible()) << "the controls hide during the run";
    EXPECT_TRUE(Races::lgPermaUI->visible());
}

TEST_F(RaceDayTest, ACountdownEndingBeforeTheSceneIsDrawnStartsTheRunOnceItIs) {
    auto race = raceReply(130, 2000, sixRunners(), 3, 0);
    answerRace(race);
    Races::init();
    Races::raceReturned(race);  // the reply comes before the ground picture has loaded
    // Advances the frame clock directly, since clock() calls wait() while a request is in flight,
    // and that would load the ground picture and draw the scene too early. The 0.1 s is enough to
    // end a countdown of 0 s.
    platform::FrameClock::main().advance(0.1);
    EXPECT_FALSE(Races::bSceneDrawn);
    EXPECT_TRUE(Races::aGates.empty()) << "nothing runs before the scene exists";
    wait();
    ASSERT_TRUE(Races::bSceneDrawn);
    EXPECT_EQ(Races::aGates[0]->gateClip->currentFrame(), 1) << "the run starts once it is drawn";
    clock(5);
    EXPECT_GT(Races::aHorses[0]->x(), 150);
}

TEST_F(RaceDayTest, SameRaceIsMappedNewRaceIsReplaced) {
    answerRace(raceReply(70, 2000, sixRunners(), 2, 600));
    open();
    // Kept to compare identity later: the same runner object must survive a reply for the same
    // race and be replaced by one for another race.
    auto first = Races::aHorses[0];
    EXPECT_EQ(Tutorial::sCurrentTriggerName, "Races");
    // Emptied by hand, so that finding it still empty after the re-poll shows that the same race
    // did not set off the tutorial again.
    Tutorial::sCurrentTriggerName.clear();

    // The re-poll finds the same race closed: the runners stay and take their scenarios.
    answerRace(raceReply(70, 2000, sixRunners(), 3, 22));
    Races::getRaces();
    wait();
    EXPECT_EQ(Races::aHorses[0], first);
    EXPECT_NEAR(Races::aHorses[1]->aScenario[7], 1, 1e-9);
    EXPECT_FALSE(betShown());
    // A closed race with 22 s left is already inside the last 30 s, so the label counts seconds at
    // once and the bet button is gone.
    EXPECT_EQ(countdown(), "22 seconds to jump");
    EXPECT_TRUE(Tutorial::sCurrentTriggerName.empty());

    // Another race: new runners in closed stalls, the scene re-staged, the title of the new race.
    auto next = raceReply(71, 3200, sixRunners(), 2, 600);
    // Gives the displayed number a value different from the race id 71, so the title check can
    // tell which of the two is shown.
    next.set("r0sraceid", "640");
    answerRace(next);
    Races::getRaces();
    wait();
    EXPECT_NE(Races::aHorses[0], first);
    EXPECT_EQ(Races::oRace->nRaceID, 71);
    // A result of 0 from rfind with position 0 means that the text begins with this prefix; the
    // rest of the title is left open.
    EXPECT_EQ(Races::txtRequirements->text().rfind("Race #640", 0), 0u);
    EXPECT_EQ(Tutorial::sCurrentTriggerName, "Races");
}

TEST_F(RaceDayTest, EnteringOrEndedRacesAreDrawnAndNothingStarts) {
    for (int status : {1, 4}) {
        // The reply gives 40 s to the start and the clock then runs for 60 s, so a countdown
        // started by mistake would have opened the gates by the check below.
        answerRace(raceReply(80 + status, 2000, sixRunners(), status, 40));
        int before = requests("get-next-race.php");
        open();
        EXPECT_TRUE(Races::bSceneDrawn);
        EXPECT_FALSE(Races::oTimer) << status;
        clock(60);
        EXPECT_EQ(requests("get-next-race.php"), before + 1) << "no re-poll";
        EXPECT_EQ(Races::aGates[0]->gateClip->currentFrame(), 0);
        Races::close();
    }
}

TEST_F(RaceDayTest, NoRacesClosesToTheMapWithItsMessage) {
    // An explicit failure leaves the screen and puts up a dialog. A reply with neither success nor
    // fail, as in the next test, keeps the screen up without a track.
    server.answer("get-next-race.php", "fail=1");
    open();
    EXPECT_FALSE(Races::onStage);
    EXPECT_TRUE(Map::onStage);
    ASSERT_FALSE(dialogs().empty());
    EXPECT_EQ(dialogs().front().text, "No upcoming races to show");
    EXPECT_EQ(dialogs().front().header, "Races");
}

TEST_F(RaceDayTest, AnUnreadableReplyDrawsNothingAndTheBackKeyCloses) {
    server.answer("get-next-race.php", "something=else");
    open();
    EXPECT_TRUE(Races::onStage);
    EXPECT_FALSE(Races::mcTrack);
    EXPECT_FALSE(Loading::onStage);
    game->onKeyDown(platform::Key::Back);
    EXPECT_FALSE(Races::onStage);
    EXPECT_TRUE(Map::onStage);
}

TEST_F(RaceDayTest, CountryNameAndLevelComeFromTheReply) {
    struct Case {
        std::string creqs;
        int level;
        std::string line;
    };
    game->nCountryReq = 3;
    // The order matters. A creqs of 0 leaves the level at the 3 set above, while 7 overwrites it,
    // and the loop does not set it back between the cases.
    for (const Case& c : {Case{"0", 3, "Race #512 / Pro / Open"}, Case{"7", 7, "Race #512 / Mythic / Open"}}) {
        // cname and creqs travel as extra pairs because keysOf() lists a fixed set of keys without
        // them, so setting them on the race itself would lose them.
        answerRace(raceReply(90 + c.level, 2000, sixRunners(), 2, 600), "get-next-race.php",
                   {{"cname", "Ireland"}, {"creqs", c.creqs}});
        open();
        EXPECT_EQ(game->nCountryReq, c.level) << "creqs " << c.creqs;
        EXPECT_EQ(Races::txtCountryName->text(), "Ireland");
        EXPECT_EQ(Races::txtRequirements->text(), c.line);
        EXPECT_EQ(Races::txtTrackDetails->text(), "Good / 2000 / $1.5K");
        Races::close();
    }
}

TEST_F(RaceDayTest, RunnerRowsAreNumberedInReplyOrder) {
    answerRace(raceReply(95, 2000, sixRunners(), 2, 600));
    open();
    auto& rows = Races::raceRunnersList->dataProvider();
    ASSERT_EQ(rows.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(rows[i].text("label1"), std::to_string(i + 1)) << "whatever the barriers";
        EXPECT_EQ(rows[i].text("label2"), "Runner " + std::to_string(i + 1));
        EXPECT_EQ(rows[i].text("label4"), std::to_string(2 + i) + ".5");
    }
}

TEST_F(RaceDayTest, FourRunnersOrAGapStillRun) {
    auto four = sixRunners();
    four.resize(4);
    auto gap = raceReply(97, 2000, sixRunners(), 3, 1);
    ReplyVars withGap;
    // Drops the whole third runner by its key prefix, leaving indexes 0, 1, 3, 4 and 5. With
    // single-digit indexes the prefix cannot match another runner.
    for (const auto& key : keysOf(gap))
        if (key.rfind("r0h2", 0) != 0) withGap.set(key, gap.get(key));
    for (const ReplyVars& reply : {raceReply(96, 2000, four, 3, 1), withGap}) {
        answerRace(reply);
        open();
        std::size_t runners = Races::aHorses.size();
        // Compares the scene, the record and the list with each other instead of with a fixed
        // number: whatever count the record arrives at, the other two must agree.
        EXPECT_EQ(runners, std::size_t(Races::oRace->nHorses));
        EXPECT_EQ(Races::raceRunnersList->dataProvider().size(), runners);
        // Covers the 1 s countdown, the run and the second after the deciding finisher.
        clock(50);
        EXPECT_TRUE(Races::bRaceResultsShown) << "the hand-over comes with the last finisher of a small field";
        Races::close();
    }
}

TEST_F(RaceDayTest, ResultsAfterTheFifthFinisherAndTheNextRaceAfterEighteenSeconds) {
    struct Case {
        std::vector<std::string> times;
        double handOver;  // seconds after the gates open
    };
    int id = 120;
    // The hand-over is 1 s after the fifth fastest time, or after the slowest in a smaller field.
    // The first case gives 44 + 1 = 45, the second 40 + 1 = 41 although one runner needs 45, and
    // the third, with four runners out of order, 43 + 1 = 44.
    for (const Case& c : {Case{{"40", "41", "42", "43", "44", "45"}, 45},
                          Case{{"40", "40", "40", "40", "40", "45"}, 41}, Case{{"43", "40", "42", "41"}, 44}}) {
        auto field = sixRunners();
        field.resize(c.times.size());
        for (std::size_t i = 0; i < c.times.size(); ++i) field[i].time = c.times[i];
        answerRace(raceReply(++id, 2000, field, 3, 0));
        // The results request gets an ended race, so it is not repeated and the counts below stay
        // exact.
        answerRace(raceReply(id, 2000, field, 4, 0), "get-race.php");
        int results = requests("get-race.php");
        open();
        clock(0.1);  // the countdown of 0 s ends: the gates open
        int polls = requests("get-next-race.php");
        clock(c.handOver - 0.2);
        EXPECT_EQ(requests("get-race.php"), results) << c.handOver;
        clock(0.3);
        EXPECT_EQ(requests("get-race.php"), results + 1) << "1 s after the hand-over finisher";
        // In the second case this passes 45 s, when the sixth runner crosses after the results
        // have been asked for.
        clock(5);
        EXPECT_EQ(requests("get-race.php"), results + 1) << "a later crossing starts nothing";
        // Brings the clock to 16.8 s after the hand-over, and the next step to 17.2 s. The next
        // race is due at 17 s, which is 18 s after the deciding finisher.
        clock(17 - 5 - 0.3);
        EXPECT_EQ(requests("get-next-race.php"), polls);
        clock(0.4);
        EXPECT_EQ(requests("get-next-race.php"), polls + 1) << "18 s after it, the next race";
        Races::close();
        Map::undraw();
    }
}

// The run on screen follows the client's own clock, which may be ahead of the server's: a race the server has
// not run yet (still closed, no places and no bet settled) brings up no board. It is asked for again at the start
// the server gives, and the board then shows the ended race with its settled bets.
TEST_F(RaceDayTest, ResultsOfARaceTheServerHasNotRunWaitForTheServersStart) {
    answerRace(raceReply(130, 2000, sixRunners(), 3, 0));
    // The results reply still says closed with 5 s to go. It arrives about 45 s into the run, so
    // the next request is due at about 50 s; the clock steps below stop at 49.3 s and 51.3 s.
    answerRace(raceReply(130, 2000, sixRunners(), 3, 5), "get-race.php");
    open();
    clock(0.1);
    clock(45.2);  // 1 s after the fifth finisher
    ASSERT_EQ(requests("get-race.php"), 1);
    EXPECT_FALSE(RaceResults::onStage) << "a board of a race the server has not run";
    EXPECT_FALSE(shows("No Winning Bets"));

    // Swapped in before the second request goes out, so that one finds the race ended and its bets
    // settled.
    answerRace(raceReply(130, 2000, sixRunners(), 4, 0), "get-race.php",
               {{"r0winnerstext", "<a href=\"5\">Rider</a> Show on #1,2,3, $30.00 won $45.00\n"}});
    clock(4);
    EXPECT_EQ(requests("get-race.php"), 1) << "asked again before the server's start, 5 s on";
    clock(2);
    EXPECT_EQ(requests("get-race.php"), 2) << "asked again at the server's start";
    clock(1);
    ASSERT_TRUE(RaceResults::onStage);
    EXPECT_EQ(Races::oRace->nStatus, 4);
    ASSERT_TRUE(driver.tap("WINS")) << driver.error();
    clock(0.5);
    EXPECT_TRUE(shows("Show on #1,2,3")) << "the settled bet among the winning ones";
    clock(5);
    EXPECT_EQ(requests("get-race.php"), 2) << "an ended race is not asked for again";
    RaceResults::close();
}

TEST_F(RaceDayTest, BettingScreenUpMeansNoResultsButStillTheNextRace) {
    auto field = sixRunners();
    // Five equal times put the fifth finisher at 40 s, so results would be due at 41 s and the
    // next race at 58 s.
    for (int i = 0; i < 5; ++i) field[i].time = "40";
    answerRace(raceReply(101, 2000, field, 3, 0));
    open();
    clock(0.1);
    // The flag alone stands in for the betting screen. It is static and must be lowered again, or
    // later tests would start with betting marked as open.
    Betting::onStage = true;
    clock(41.5);
    Betting::onStage = false;
    EXPECT_EQ(requests("get-race.php"), 0);
    int polls = requests("get-next-race.php");
    clock(17);
    EXPECT_EQ(requests("get-next-race.php"), polls + 1) << "the next race at 58 s";
}

// Another screen's delayed draw started just before the reload still shows: the reload stops only the race
// screen's own tweens and calls.
TEST_F(RaceDayTest, ReloadLeavesOtherScreensTweensAlone) {
    answerRace(raceReply(102, 2000, sixRunners(), 3, 0));
    open();
    clock(0.1);
    // Stops at 61.9 s, just before the reload, so the popup's delayed draw is still pending when
    // the reload clears the race screen's tweens.
    clock(61.8);
    auto popup = std::make_shared<platform::LayoutGroup>();
    stage().add(popup);
    popup->setVisible(false);
    PageFX::delayDraw(popup, false, true);
    clock(0.2);  // the reload at 62 s
    clock(1);
    EXPECT_TRUE(popup->visible());
    EXPECT_FALSE(PageFX::isTransitioning);
    popup->removeFromParent(true);
}

TEST_F(RaceDayTest, RepliesAndFailuresAfterCloseChangeNothing) {
    answerRace(raceReply(103, 2000, sixRunners(), 3, 5));
    Races::init();
    Races::close();
    EXPECT_FALSE(Races::onStage);
    EXPECT_FALSE(Loading::onStage) << "close takes the busy screen of the opening down";
    EXPECT_FALSE(platform::AppEvents::main().isKeptAwake());
    wait();
    EXPECT_FALSE(Races::mcTrack) << "the reply came after close";

    // A failure after close starts no retry.
    std::string site = Config::sSiteURL;
    // Points the client away from the scripted server so that the request fails. The address is
    // restored before the clock moves, so a retry would reach the server and show up in the count.
    Config::sSiteURL = "http://127.0.0.1:1/";
    Races::init();
    Races::close();
    wait();
    Config::sSiteURL = site;
    int polls = requests("get-next-race.php");
    clock(5);
    EXPECT_EQ(requests("get-next-race.php"), polls);
    EXPECT_FALSE(Races::mcTrack);
}

TEST_F(RaceDayTest, ConnectionFailuresRetryEveryTwoSeconds) {
    std::string site = Config::sSiteURL;
    Config::sSiteURL = "http://127.0.0.1:1/";
    Races::init();
    wait();
    EXPECT_TRUE(Loading::onStage) << "the busy screen stays until a reply comes";
    EXPECT_TRUE(dialogs().empty()) << "no dialog";
    Config::sSiteURL = site;
    answerRace(raceReply(104, 2000, sixRunners(), 2, 600));
    clock(2.1);
    wait();
    // One request, not two: the failed attempt never reached the scripted server.
    EXPECT_EQ(requests("get-next-race.php"), 1);
    EXPECT_TRUE(Races::bSceneDrawn);
    EXPECT_FALSE(Loading::onStage);
}

TEST_F(RaceDayTest, CloseLeavesNothingRunning) {
    answerRace(raceReply(105, 2000, sixRunners(), 3, 0));
    open();
    EXPECT_TRUE(platform::AppEvents::main().isKeptAwake());
    clock(5);
    // Three ways out must leave the same state: close(), the back key and a new graphics context.
    // The first pass uses the run already under way, the others open the screen again and let the
    // run start.
    for (auto how : {0, 1, 2}) {
        if (!Races::onStage) {
            open();
            clock(2);
        }
        if (how == 0) Races::close();
        if (how == 1) game->onKeyDown(platform::Key::Back);
        if (how == 2) game->onContextCreate();
        EXPECT_FALSE(Races::onStage) << how;
        EXPECT_TRUE(Map::onStage);
        EXPECT_FALSE(Loading::onStage);
        EXPECT_FALSE(platform::AppEvents::main().isKeptAwake());
        EXPECT_FALSE(Races::mcTrack);
        auto& gallop = Sounds::soundGroupRunning;
        // A missing sound group or channel also counts as stopped, so the check holds when no
        // sound has been played.
        EXPECT_FALSE(gallop && gallop->lastChannel() && gallop->lastChannel()->isPlaying()) << "the gallop stops";
        int polls = requests("get-next-race.php");
        clock(30);
        EXPECT_EQ(requests("get-next-race.php"), polls);
        // Each way out brings up the map, which must be gone before the next pass opens the race
        // screen.
        Map::undraw();
    }
}

}  // namespace
}  // namespace sendrix::testing

namespace sendrix::testing {
namespace {

class RunnerDetailTest : public RaceDayTest {
protected:
    // Opens a betting race ten minutes from its start, so neither a poll nor the run disturbs a
    // test that leaves the clock alone. The second runner gets another owner after the reply is
    // built.
    void openRace() {
        auto field = sixRunners();
        auto reply = raceReply(110, 2000, field, 2, 600);
        reply.set("r0h1uid", "77");
        reply.set("r0h1uname", "Stable Owner");
        answerRace(reply);
        open();
    }
    // Selecting the row sends the request, so the reply has to be set first; wait() then delivers
    // it and lets the panel be laid out.
    void tapRunner(int row, const std::string& horseReply) {
        server.answer("get-horse.php", horseReply);
        Races::raceRunnersList->setSelectedIndex(row);
        wait();
    }
    // Collects the texts a player could see: a hidden part is skipped together with everything
    // under it. Without an open panel the result is empty.
    std::vector<std::string> panelTexts() {
        std::vector<std::string> out;
        std::function<void(platform::DisplayObject&)> walk = [&](platform::DisplayObject& o) {
            if (!o.visible()) return;
            if (!o.ownText().empty()) out.push_back(o.ownText());
            if (auto* box = dynamic_cast<platform::Container*>(&o))
                for (auto& child : box->children()) walk(*child);
        };
        if (Races::horseUI) walk(*Races::horseUI);
        return out;
    }
    // Matches a whole label, not a part of one, so looking for "40" does not find a longer text
    // that contains it.
    bool panelShows(const std::string& text) {
        auto all = panelTexts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
};

TEST_F(RunnerDetailTest, OwnerlessRunnerShowsNAAndTheShortLine) {
    openRace();
    tapRunner(0,
              "h0id=100&h0name=Runner%201&h0uid=0&h0gender=3&h0group=2&h0rating=40&h0prize=900"
              "&h0currentform=1-2");
    // requests() matches the start of the target, so the query can be part of the name. This shows
    // that the first row asked for horse 100.
    EXPECT_TRUE(requests("get-horse.php?h=100") == 1);
    ASSERT_TRUE(Races::horseUI);
    EXPECT_FALSE(Races::raceRunners->visible());
    auto texts = panelTexts();
    EXPECT_GE(std::count(texts.begin(), texts.end(), "N/A"), 6);
    EXPECT_FALSE(panelShows("40")) << "the rating of a horse without owner is not shown";
    EXPECT_TRUE(panelShows("Group 2 Stallion"));
    EXPECT_TRUE(panelShows("#1"));
    EXPECT_TRUE(panelShows("Race Form: 1-2"));
    EXPECT_FALSE(panelShows("$900")) << "no prize for a horse without owner";
    Races::clickHorse();
    EXPECT_TRUE(Races::onStage) << "the tap does nothing";
}

TEST_F(RunnerDetailTest, OwnedRunnerShowsOwnerInfoAndPrize) {
    openRace();
    tapRunner(1,
              "h0id=101&h0name=Runner%202&h0uid=77&h0uname=Stable%20Owner&h0gender=1&h0group=1&h0age=5"
              "&h0prize=1234&h0rating=12&h0wins=3");
    ASSERT_TRUE(Races::horseUI);
    EXPECT_TRUE(panelShows("#2"));
    EXPECT_TRUE(panelShows("Stable Owner"));
    EXPECT_TRUE(panelShows("5 day old Group 1 Mare"));
    EXPECT_TRUE(panelShows("$1,234"));
    EXPECT_TRUE(panelShows("Back to Race Info"));
    screenshot("race-day-detail-1280x720");

    // Back closes the panel first, then the screen.
    game->onKeyDown(platform::Key::Back);
    EXPECT_TRUE(Races::onStage);
    EXPECT_FALSE(Races::horseUI);
    EXPECT_TRUE(Races::raceRunners->visible());
    game->onKeyDown(platform::Key::Back);
    EXPECT_FALSE(Races::onStage);
    EXPECT_TRUE(Map::onStage);
}

// The six stat tiles stand in two columns of three, beside the portrait.
TEST_F(RunnerDetailTest, TheSixStatTilesStandInTwoColumns) {
    openRace();
    tapRunner(1,
              "h0id=101&h0name=Runner%202&h0uid=77&h0uname=Stable%20Owner&h0rating=1&h0races=6"
              "&h0cups=2&h0wins=3&h0places=4&h0shows=5");
    ASSERT_TRUE(Races::horseUI);
    platform::Control::validateAll();
    std::vector<float> xs, ys;
    // A std::function, because the lambda has to call itself by name. It returns at a tile without
    // going into it, and measures against the panel so that all positions share one origin.
    std::function<void(platform::DisplayObject&)> walk = [&](platform::DisplayObject& o) {
        if (!o.visible()) return;
        if (dynamic_cast<IconLabelListItem*>(&o)) {
            auto box = o.boundsIn(Races::horseUI.get());
            xs.push_back(box.x);
            ys.push_back(box.y);
            return;
        }
        if (auto* group = dynamic_cast<platform::Container*>(&o))
            for (auto& child : group->children()) walk(*child);
    };
    walk(*Races::horseUI);
    ASSERT_EQ(xs.size(), 6u);
    // Works on a copy, sorted so that close values become neighbours, and merges those less than
    // half a unit apart: 10, 10.2 and 60 count as two.
    auto distinct = [](std::vector<float> v) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end(), [](float a, float b) { return std::fabs(a - b) < 0.5f; }), v.end());
        return v.size();
    };
    EXPECT_EQ(distinct(xs), 2u) << "two columns";
    EXPECT_EQ(distinct(ys), 3u) << "three rows";
    EXPECT_TRUE(panelShows("6"));
    screenshot("race-day-detail-tiles-1280x720");
}

TEST_F(RunnerDetailTest, ANewGraphicsContextClosesTheWholeScreenWithTheDetailOpen) {
    openRace();
    tapRunner(1, "h0id=101&h0name=Runner%202&h0uid=77&h0uname=Stable%20Owner");
    ASSERT_TRUE(Races::horseUI);
    // Unlike the back key, which first closes the panel alone, this takes the whole screen down in
    // one step.
    game->onContextCreate();
    EXPECT_FALSE(Races::onStage);
    EXPECT_FALSE(Races::horseUI);
    EXPECT_TRUE(Map::onStage);
}

TEST_F(RunnerDetailTest, AnOpenDetailComesBackWithTheNextRace) {
    auto reply = raceReply(111, 2000, sixRunners(), 3, 0);
    answerRace(reply);
    open();
    // Opened before the clock moves, because the countdown of 0 s ends with the first frames and
    // the run then hides the controls.
    tapRunner(0, "h0id=100&h0name=Runner%201&h0uid=0");
    ASSERT_TRUE(Races::horseUI);
    clock(0.1);
    EXPECT_FALSE(Races::lgUI->visible()) << "the run hides the controls, the detail with them";
    // Replaces the reply during the run, so the request for the next race, due at 62 s, brings
    // race 112.
    answerRace(raceReply(112, 2000, sixRunners(), 2, 600));
    clock(63);
    ASSERT_EQ(Races::oRace->nRaceID, 112);
    EXPECT_TRUE(Races::lgUI->visible());
    EXPECT_TRUE(Races::horseUI && Races::horseUI->visible()) << "still open";
    game->onKeyDown(platform::Key::Back);
    EXPECT_FALSE(Races::horseUI) << "the back key closes it first";
    EXPECT_TRUE(Races::onStage);
}

TEST_F(RunnerDetailTest, AFailedRequestShowsTheListAgain) {
    openRace();
    std::string site = Config::sSiteURL;
    // Changed after the race has loaded, so it is the runner's request that fails.
    Config::sSiteURL = "http://127.0.0.1:1/";
    Races::raceRunnersList->setSelectedIndex(2);
    wait();
    Config::sSiteURL = site;
    EXPECT_FALSE(Races::horseUI);
    EXPECT_TRUE(Races::raceRunners->visible());
    ASSERT_FALSE(dialogs().empty());
    EXPECT_EQ(dialogs().front().text, "This application requires a working data connection.");
}

TEST_F(RunnerDetailTest, ARowBeyondARefilledRecordSendsNothing) {
    openRace();
    // Shortens the record while the list keeps its six rows, so row 4 no longer has a horse behind
    // it.
    Races::oRace->aHorses.resize(2);
    Races::raceRunnersList->setSelectedIndex(4);
    wait();
    EXPECT_EQ(requests("get-horse.php"), 0);
    EXPECT_TRUE(Races::raceRunners->visible());
}

TEST_F(RunnerDetailTest, CountdownShot) {
    openRace();
    screenshot("race-day-countdown-1280x720");
    EXPECT_EQ(countdown(), "~10 minutes to jump");
}

}  // namespace
}  // namespace sendrix::testing
