/*
 * Drives a horse's screen through feeding, training, brushing, gelding, stud, racing, release and
 * lineage, and checks the requests sent, the horse's record, the menu rows and the dialogs. Some
 * tests play against the test server: a tap sends a request, and settle() has to run before the
 * outcome is read. Others build a horse from given fields and hand a made-up reply straight to the
 * handler that would receive it. The screens keep their state in static members, so a test that
 * opens several horses closes one before it opens the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HorseFixture.h"
#include "support/ServerDatabase.h"
#include "records/RaceData.h"
#include "shell/Messages.h"
#include "shell/Utils.h"

using namespace sendrix;

namespace {

// Gives the id as the request's query writes it, so expected requests can be compared as whole
// text.
std::string idOf(const HorseData& horse) { return Utils::numberToText(horse.nHorseID); }

}  // namespace

// Adds to the shared horse fixture what a player can't do from the screen: change the server's
// database and bring in a second player. The player has to be logged in before makeFriend(), which
// writes game->nUserID into its rows.
class ActionsTest : public HorseTest {
protected:
    // Runs SQL on the test server's database, as an administrator would.
    void sql(const std::string& statement) { sendrix::testing::runSql(server(), statement); }
    // Another temporary player on the server, made a friend of the player; returns that player's id.
    std::string makeFriend() {
        // Another device's first temporary login: it holds no token of ours.
        std::string mine = server().token;
        server().token.clear();
        auto other = server().post("login-temporary.php", "", {{"macs", "aa:bb:cc:dd:ee:77"}});
        // Put back before the game sends anything more, or its requests would no longer carry the
        // player's token.
        server().token = mine;
        // A friendship is two rows, one each way: players 5 and 9 get (5, 9, 0) and (9, 5, 0).
        sql("INSERT INTO friendships(player_id, friend_id, since) VALUES(" + Utils::numberToText(game->nUserID) + ", " +
            other["pid"] + ", 0), (" + other["pid"] + ", " + Utils::numberToText(game->nUserID) + ", 0)");
        return other["pid"];
    }
    // A failed ASSERT here ends only this helper, not the test that called it, so the test's own
    // checks still run afterwards.
    void tapAndSettle(const std::string& row) {
        ASSERT_TRUE(tapMenu(row)) << row << " in " << ::testing::PrintToString(menu());
        ASSERT_TRUE(settle());
        show(0.1);
    }
    // Compares whole rows, so "FEED" is not found once the row reads "FEED (8 hrs)". That lets one
    // check tell an open row from a locked one.
    bool menuHas(const std::string& text) {
        for (const auto& row : menu())
            if (row == text) return true;
        return false;
    }
};

TEST_F(ActionsTest, FeedTrainAndBrushAskTheServerAndLockTheirRows) {
    // The ratings show while the player's performance analyzer runs.
    playAsTemporary();
    // Takes the end time from the server's own races instead of the test's clock. The races table
    // must hold a row, as MAX over none gives NULL.
    sql("UPDATE players SET analyser_until = (SELECT MAX(starts_at) FROM races) WHERE id = " +
        Utils::numberToText(game->nUserID));
    HorseData& h = ownStarterHorse();
    // Copied now because h is a reference to the record that the replies change in place.
    const int strength = h.nStrength, endurance = h.nEndurance;
    open(h);
    tapAndSettle("FEED");
    EXPECT_EQ(lastRequest("horse-feed.php"), "horse-feed.php?h=" + idOf(h));
    EXPECT_TRUE(menuHas("FEED (8 hrs)")) << ::testing::PrintToString(menu());
    EXPECT_EQ(h.nFeed, 0);
    // 28800 seconds are the 8 hours shown in the row: 8 * 3600.
    EXPECT_EQ(h.nFeedTime, 28800);
    EXPECT_EQ(Tutorial::sCurrentTriggerName, "Feed");

    // Training takes two steps: the row only opens the trainer choice, and the request goes out
    // once a trainer is tapped. The tutorial trigger tells them apart, "Training" on opening and
    // "Train" after the reply.
    tapAndSettle("TRAIN");
    EXPECT_TRUE(Train::onStage);
    EXPECT_EQ(Tutorial::sCurrentTriggerName, "Training");
    EXPECT_EQ(lastRequest("horse-train.php"), "") << "nothing until a trainer is chosen";
    show();
    EXPECT_TRUE(shows("CHOOSE YOUR TRAINER"));
    ASSERT_TRUE(screen.driver().tap("STRENGTH")) << screen.driver().error();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(Train::onStage);
    // The trainer chosen travels as t, 1 for strength and 2 for endurance, and only the chosen
    // rating goes up.
    EXPECT_EQ(lastRequest("horse-train.php"), "horse-train.php?t=1&h=" + idOf(h));
    EXPECT_EQ(h.nStrength, strength + 5);
    EXPECT_EQ(h.nEndurance, endurance);
    EXPECT_TRUE(menuHas("TRAIN (8 hrs)"));
    EXPECT_EQ(Tutorial::sCurrentTriggerName, "Train");

    tapAndSettle("BRUSH");
    EXPECT_EQ(lastRequest("horse-brush.php"), "horse-brush.php?&h=" + idOf(h));
    EXPECT_TRUE(menuHas("BRUSH (24 hrs)"));
    EXPECT_EQ(Tutorial::sCurrentTriggerName, "Brush");

    // Endurance on the other horse.
    Horse::close();
    // at() throws if the stable holds fewer than two horses, which fails the test instead of
    // reading past the end.
    HorseData& other = *Stables::aHorses.at(1);
    open(other);
    Horse::clickTrain();
    show();
    ASSERT_TRUE(screen.driver().tap("ENDURANCE")) << screen.driver().error();
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastRequest("horse-train.php"), "horse-train.php?t=2&h=" + idOf(other));

    // Asked again, the server refuses and says why; nothing changes.
    clearDialogs();
    Horse::close();
    open(h);
    // Called directly because the row is locked by now. The request still goes out, so the refusal
    // comes from the server and not from the menu.
    Horse::clickFeed();
    ASSERT_TRUE(settle());
    bool told = false;
    // Looks through every dialog, so the test doesn't depend on how many there are or on their
    // order.
    for (const auto& m : dialogs()) told = told || m.header == "Already Fed";
    EXPECT_TRUE(told) << ::testing::PrintToString(messageTexts());
    EXPECT_TRUE(menuHas("FEED (8 hrs)"));
}

TEST_F(ActionsTest, BackOnTheTrainerChoiceTrainsNothing) {
    HorseData& h = ownStarterHorse();
    open(h);
    // Taken with the horse's screen already open, so the trainer choice must add exactly one entry
    // and going back must remove it again.
    const std::size_t horseScreen = game->backStack.size();
    Horse::clickTrain();
    show();
    EXPECT_EQ(game->backStack.size(), horseScreen + 1);
    // The first back() picks the newest entry and the second pair of brackets calls it, which does
    // what the player's back button would.
    game->backStack.back()();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(Train::onStage);
    EXPECT_TRUE(Horse::onStage);
    EXPECT_EQ(game->backStack.size(), horseScreen);
    EXPECT_EQ(lastRequest("horse-train.php"), "");
    EXPECT_TRUE(menuHas("TRAIN"));
}

// The whole menu is compared, so a row such as TRAIN or GELD turning up in a friend's stable would
// fail the test. The flag f=1 goes before the horse's id in both requests.
TEST_F(ActionsTest, InAFriendsStableOnlyFeedingAndBrushingAreSentWithTheFriendFlag) {
    playAsTemporary();
    std::string friendId = makeFriend();
    Stables::init(nullptr, false, std::stod(friendId), "Social");
    ASSERT_TRUE(settle());
    ASSERT_TRUE(Stables::onStage);
    ASSERT_FALSE(Stables::aHorses.empty());
    HorseData& theirs = *Stables::aHorses.front();
    Stables::tapLeftHorse();
    show();
    ASSERT_TRUE(Horse::onStage);
    EXPECT_TRUE(Horse::bFriendsStable);
    EXPECT_EQ(menu(), (std::vector<std::string>{"FEED", "BRUSH", "PARENTAGE"}));
    tapAndSettle("FEED");
    EXPECT_EQ(lastRequest("horse-feed.php"), "horse-feed.php?f=1&h=" + idOf(theirs));
    tapAndSettle("BRUSH");
    EXPECT_EQ(lastRequest("horse-brush.php"), "horse-brush.php?&f=1&h=" + idOf(theirs));
    EXPECT_EQ(menu(), (std::vector<std::string>{"FEED (8 hrs)", "BRUSH (24 hrs)", "PARENTAGE"}))
        << "locked on the friend's horse record";
    EXPECT_EQ(theirs.nFeed, 0);
    // Taken down in the reverse of the order they were opened, the horse's screen before the
    // stable under it.
    Horse::close();
    Stables::undraw();
}

TEST_F(ActionsTest, CareRepliesChangeOnlyWhatTheySend) {
    // One reply to a feeding and what it should leave behind, for a horse that starts at health 80
    // with FEED open.
    struct Case {
        const char* what;
        ReplyVars reply;
        int health;  // the horse's health after the reply
        float alpha;  // the health bar's opacity right after it
        bool locked;  // FEED locked
    };
    // Success locks the row whether or not health is sent, and without success even a sent health
    // is ignored. Only a changed health fades the bar: 80 to 100 drops its opacity to 0.2, while
    // 80 to 80 leaves it at 1.
    const Case cases[] = {
        {"the same health", {{"success", "321"}, {"h0health", "80"}}, 80, 1, true},
        {"more health", {{"success", "321"}, {"h0health", "100"}}, 100, 0.2f, true},
        {"success without health", {{"success", "321"}}, 80, 1, true},
        {"no success", {{"h0health", "100"}}, 80, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Health and feed are set anew in each round, so no case leans on the one before it.
        HorseData& h = horse({{"health", "80"}, {"feed", "1"}});
        open(h);
        Horse::feedReturn(c.reply);
        EXPECT_EQ(h.nHealth, c.health);
        EXPECT_FLOAT_EQ(float(Horse::healthStatusBar->alpha()), c.alpha);
        EXPECT_EQ(menuHas("FEED (8 hrs)"), c.locked);
        // Long enough for the fade to end, after which the bar is opaque in every case and stands
        // at the health as a fraction, 0.8 for 80.
        show(1.1);
        EXPECT_FLOAT_EQ(float(Horse::healthStatusBar->alpha()), 1);
        EXPECT_DOUBLE_EQ(Horse::healthStatusBar->percent(), c.health * 0.01);
        Horse::close();
    }

    HorseData& h = horse({{"happy", "70"}, {"brush", "1"}, {"str", "57"}, {"end", "75"}, {"train", "1"}});
    open(h);
    // This handler reads "happy" with no prefix, while the feeding and training replies carry
    // "h0health" and "h0strength".
    Horse::brushReturn({{"success", "321"}, {"happy", "70"}});
    EXPECT_FLOAT_EQ(float(Horse::happyStatusBar->alpha()), 1) << "no change, no tween";
    EXPECT_TRUE(menuHas("BRUSH (24 hrs)"));
    // The reply leaves endurance out, and a field that is left out must keep its value. The tile
    // shows a tenth of the rating, so 62 reads 6.2.
    Horse::trainReturn({{"success", "321"}, {"h0strength", "62"}});
    EXPECT_EQ(h.nStrength, 62);
    EXPECT_EQ(h.nEndurance, 75) << "kept, not 0";
    EXPECT_TRUE(shows("6.2")) << "the stat tile follows";
    Horse::trainReturn({{"message", "Tired###Not now"}});
    EXPECT_EQ(h.nStrength, 62);
}

TEST_F(ActionsTest, GeldingAsksFirstAndChangesTheHorseOnlyOnSuccess) {
    HorseData& h = horse();
    open(h);
    clearDialogs();
    // The tap only raises the question. The replies below are handed to the handler directly, so
    // no answer has to be tapped.
    ASSERT_TRUE(tapMenu("GELD"));
    expectAsked("Geld Horse", "Really geld this horse?  It will no longer be able to breed.", {"Yes", "No"});
    ASSERT_FALSE(dialogs().empty());
    EXPECT_EQ(dialogs()[0].icon, "mcIcon5");
    clearDialogs();

    // A success of "0" counts as a refusal just like a missing one, so the handler can't merely
    // check that the key is there.
    Horse::geldReturn({{"success", "0"}});
    EXPECT_EQ(h.nGender, 3);
    EXPECT_TRUE(menuHas("GELD"));
    Horse::geldReturn({});
    EXPECT_TRUE(menuHas("GELD"));
    Horse::geldReturn({{"success", "321"}});
    // Gender goes from 3 to 2 and the GELD row goes at once, although the info line is not redrawn
    // yet.
    EXPECT_EQ(h.nGender, 2);
    EXPECT_FALSE(menuHas("GELD"));
    EXPECT_TRUE(shows("Stallion")) << "the info line keeps its word until the next draw";
}

// Each part uses horses with ids of their own, and each handler that is also given an empty reply
// must leave things as they were.
TEST_F(ActionsTest, SetFreeReturnAndScratchChangeTheHorseOnSuccess) {
    // Returned from stud: a dialog, and the care rows come back.
    HorseData& studded = horse({{"id", "331"}, {"stud", "2"}});
    open(studded);
    EXPECT_EQ(menu(), (std::vector<std::string>{"STUDDED", "PARENTAGE"}));
    clearDialogs();
    Horse::returnedStud({});
    EXPECT_EQ(studded.nStud, 2) << "no success, no change";
    Horse::returnedStud({{"success", "1"}});
    EXPECT_EQ(studded.nStud, 0);
    EXPECT_TRUE(menuHas("FEED"));
    ASSERT_FALSE(dialogs().empty());
    EXPECT_EQ(dialogs()[0].header, "Returned");
    EXPECT_EQ(dialogs()[0].text, "Your horse was returned to your stables");
    Horse::close();
    clearDialogs();

    // Scratched: the race no longer holds the horse and the screen is drawn again with the care rows.
    HorseData& entered = horse({{"id", "332"}, {"entered", "44"}, {"enteredshort", "9"}});
    // The entry is recorded on both sides, in the race's nHasHorse and the horse's nEntered, and
    // scratching has to clear both. The reply's raceid names the race to clear.
    game->getRace(44).nHasHorse = 332;
    open(entered);
    EXPECT_EQ(menu(), (std::vector<std::string>{"SCRATCH", "PARENTAGE"}));
    Horse::scratchedRace({{"success", "1"}, {"raceid", "44"}});
    EXPECT_EQ(game->getRace(44).nHasHorse, 0);
    EXPECT_EQ(entered.nEntered, 0);
    EXPECT_TRUE(Horse::onStage);
    EXPECT_TRUE(menuHas("FEED"));
    Horse::close();

    // Set free: the horse leaves the stable and the screen closes.
    HorseData& freed = horse({{"id", "333"}});
    // The freed horse stands in the middle so that the closing gap shows: 334, 333, 335 becomes
    // 334, 335.
    Stables::aHorses = {&horse({{"id", "334"}}), &freed, &horse({{"id", "335"}})};
    open(freed);
    Horse::setFreeReturn({});
    EXPECT_TRUE(Horse::onStage);
    Horse::setFreeReturn({{"success", "1"}});
    EXPECT_FALSE(Horse::onStage);
    ASSERT_EQ(Stables::aHorses.size(), 2u);
    EXPECT_EQ(Stables::aHorses[1]->nHorseID, 335) << "the following horse moves up a stall";
}

// Covers three kinds of reply: success with no horses explains itself in a dialog, a refusal does
// nothing, and success with two horses opens the picker.
TEST_F(ActionsTest, TheLineageWalksUpOnePickerAGeneration) {
    playAsTemporary();
    HorseData& child = horse({{"id", "341"}, {"name", "Foal Of Note"}});
    open(child);
    clearDialogs();
    Horse::parentsReturned({{"success", "1"}, {"horses", "0"}, {"childName", "Foal Of Note"}});
    expectAsked("No Data", "No parent data found for this horse.  Only player bred horses have a lineage.", {"OK"});
    EXPECT_FALSE(HorseSelect::onStage);
    clearDialogs();
    Horse::parentsReturned({{"success", "0"}, {"horses", "2"}});
    EXPECT_TRUE(dialogs().empty());
    EXPECT_FALSE(HorseSelect::onStage);

    // Each parent is a row of fields under its own prefix, h0 for the first and h1 for the second.
    ReplyVars parents{{"success", "1"},  {"horses", "2"},        {"childName", "Foal Of Note"},
                      {"h0id", "342"},   {"h0name", "Old Sire"}, {"h0gender", "3"},
                      {"h0uid", "88"},   {"h1id", "343"},        {"h1name", "Old Dam"},
                      {"h1gender", "1"}, {"h1uid", "88"}};
    Horse::parentsReturned(parents);
    show();
    ASSERT_TRUE(HorseSelect::onStage);
    EXPECT_EQ(HorseSelect::sMode, "Parentage");
    EXPECT_TRUE(shows("Parentage for Foal Of Note"));
    EXPECT_TRUE(shows("Old Sire"));
    EXPECT_TRUE(shows("Old Dam"));
    EXPECT_EQ(HorseSelect::healthStatusBar, nullptr) << "no bars for a lineage";
    // With nothing picked beforehand the action falls on the first row, the sire with id 342, and
    // asks for his parents. The same step repeated climbs one generation at a time.
    HorseSelect::clickAction();
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastRequest("get-parents.php"), "get-parents.php?id=342") << "the sire's own parents next";
}

// A reply whose count says far more rows than it holds: the picker lists the two parents there, no blank ones.
TEST_F(ActionsTest, AParentageCountAboveItsRowsListsOnlyTheRowsThere) {
    playAsTemporary();
    HorseData& child = horse({{"id", "351"}, {"name", "Foal Of Note"}});
    open(child);
    clearDialogs();
    Horse::parentsReturned({{"success", "1"},
                            {"horses", "1000000000"},
                            {"childName", "Foal Of Note"},
                            {"h0id", "352"},
                            {"h0name", "Old Sire"},
                            {"h0gender", "3"},
                            {"h0group", "2"},
                            {"h0prize", "1500"},
                            {"h1id", "353"},
                            {"h1name", "Old Dam"},
                            {"h1gender", "1"},
                            {"h1group", "3"},
                            {"h1prize", "900"}});
    show();
    ASSERT_TRUE(HorseSelect::onStage);
    // An ASSERT, because the checks on the rows below mean little if the list has the wrong
    // length.
    ASSERT_EQ(HorseSelect::aHorses.size(), 2u);
    EXPECT_TRUE(shows("Old Sire"));
    EXPECT_TRUE(shows("Old Dam"));
    // Both parents have a group and a prize above 0, so either text could only come from a horse
    // the reply never described.
    EXPECT_FALSE(shows("G0")) << "no blank horse of group 0";
    EXPECT_FALSE(shows("$0"));
}
