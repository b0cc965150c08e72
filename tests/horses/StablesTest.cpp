/*
 * Checks the stable screen by feeding it replies and reading back what it drew. Replies come two
 * ways: made by hand and passed straight to Stables::stablesReturned, which needs no server, or
 * fetched through Stables::init, which needs settle() before anything is checked. The outcome is
 * read from the static members of Stables, the texts the driver finds and the pictures counted by
 * atlas texture. Because page, horse list and visitor flag are static, they carry over from one
 * reply to the next, so loops reset what they depend on. The last tests repeat the layout checks
 * at two stage sizes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "StableFixture.h"
#include "platform/kit/Label.h"
#include "shell/PlayerProfilePopup.h"
#include "shell/AssetCache.h"
#include "shell/ScriptedServer.h"
#include "shell/Utils.h"

using namespace sendrix;

namespace {

using Row = std::map<std::string, std::string>;

// A get-stables reply of the given size with one row per horse (each gets an id, a name and colours unless the
// row says otherwise).
ReplyVars stableReply(const std::string& size, const std::vector<Row>& rows, const std::string& name = "") {
    // The begin key is what makes a reply count as a stable: AReplyWithoutBeginChangesNothing
    // sends the other keys without it and nothing is drawn.
    ReplyVars vars{{"begin", "1"}, {"horses", std::to_string(rows.size())}};
    // An empty size leaves the key out instead of sending an empty value, which is how the "no
    // size" cases are made.
    if (!size.empty()) vars.set("stablesize", size);
    if (!name.empty()) vars.set("stablename", name);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Keys carry the row's index in front, so the second horse's id travels as h1id.
        std::string p = "h" + std::to_string(i);
        Row row = {{"id", std::to_string(900 + i)},
                   {"name", "Horse " + std::to_string(i + 1)},
                   {"col1", "3355443"},
                   {"col2", "13208892"},
                   {"gender", "1"},
                   {"age", "10"}};
        // The row's own values replace the defaults before anything is written, so each key is set
        // once. A second row of {"id", "0"} sends h1id=0 in place of 901 and keeps the default
        // colours.
        for (const auto& [key, value] : rows[i]) row[key] = value;
        for (const auto& [key, value] : row) vars.set(p + key, value);
    }
    // With horses(3) the reply carries ids 900 to 902 and the names Horse 1 to Horse 3, which the
    // tests below look for by text.
    return vars;
}

// The rows are empty maps, so stableReply fills in all their values.
std::vector<Row> horses(int count) { return std::vector<Row>(std::size_t(count)); }

}  // namespace

// Takes a real reply for a new temporary player: four stalls and two horses, so one full page and
// one empty page.
TEST_F(StableTest, OwnStableShowsTheStarterHorsesAndPagesTwoStallsAtATime) {
    playAsTemporary();
    openOwnStable();
    ASSERT_EQ(Stables::aHorses.size(), 2u);
    EXPECT_EQ(Stables::nStableSize, 4);
    auto& driver = screen.driver();
    // The server picks the starter names, so they are read from the records and not written out
    // here.
    for (HorseData* horse : Stables::aHorses) EXPECT_TRUE(driver.showsText(horse->sHorseName)) << horse->sHorseName;
    EXPECT_TRUE(driver.showsText("EXPAND STABLES"));
    EXPECT_NE(Stables::horse1, nullptr);
    EXPECT_NE(Stables::horse2, nullptr);
    // Each arrow shows one of these two textures, so the sum is two whichever state they are in.
    EXPECT_EQ(countPictures("right-arrow") + countPictures("right-arrow-down"), 2) << "both arrows";
    driver.screenshot("stable-own-starters");

    // nPosition is the index of the left stall on the page, so position 2 shows stalls 3 and 4.
    Stables::moveRight();
    EXPECT_EQ(Stables::nPosition, 2);
    EXPECT_TRUE(driver.showsText("3"));
    EXPECT_FALSE(driver.showsText(Stables::aHorses[0]->sHorseName));
    // horse1 and horse2 are the left and right portraits of the page in view, not the first two
    // horses of the list, so horse1 is null here although the stable has horses.
    EXPECT_EQ(Stables::horse1, nullptr) << "empty stalls within the stable open the market";
    EXPECT_EQ(countPictures("sale-sign"), 0);
    Stables::moveRight();
    EXPECT_EQ(Stables::nPosition, 0) << "past the last stall back to the first";
    Stables::moveLeft();
    EXPECT_EQ(Stables::nPosition, 2) << "left from the first page to the last";
}

// The last page starts at the highest even index below the size: 2 for three stalls, 4 for five or
// six. Without a size both moves are expected to stay at 0, even where three horses bring up the
// arrows.
TEST_F(StableTest, PagingFollowsTheStableSize) {
    struct Case {
        const char* what;
        std::string size;
        int horses;
        bool arrows;
        int leftFromFirst;
        std::vector<int> rightPages;  // nPosition after each moveRight from the first page
    };
    const Case cases[] = {
        {"2 stalls, 1 horse", "2", 1, false, 0, {0}},       {"3 stalls, 3 horses", "3", 3, true, 2, {2, 0}},
        {"6 stalls, 2 horses", "6", 2, true, 4, {2, 4, 0}}, {"5 stalls, 5 horses", "5", 5, true, 4, {2, 4, 0}},
        {"no size, 3 horses", "", 3, true, 0, {0}},         {"no size, no horses", "", 0, false, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A reply keeps the page it finds while that page exists, so without this reset a case
        // would start where the one before it ended.
        Stables::nPosition = 0;  // as a new init leaves it
        Stables::stablesReturned(stableReply(c.size, horses(c.horses)));
        ASSERT_TRUE(Stables::onStage);
        EXPECT_EQ(countPictures("right-arrow") > 0, c.arrows);
        for (int page : c.rightPages) {
            Stables::moveRight();
            EXPECT_EQ(Stables::nPosition, page);
        }
        // The moves to the right need not end on the first page by themselves, so the move to the
        // left gets its own start.
        Stables::nPosition = 0;
        Stables::moveLeft();
        EXPECT_EQ(Stables::nPosition, c.leftFromFirst);
        // An odd position would split the pairs of stalls, showing for example stalls 2 and 3
        // together.
        EXPECT_EQ(Stables::nPosition % 2, 0);
    }
}

TEST_F(StableTest, SaleSignsStandBeyondTheStableSize) {
    auto& driver = screen.driver();
    // 3 stalls, 3 horses: the second page holds horse 3 and stall 4 for sale.
    Stables::stablesReturned(stableReply("3", horses(3)));
    // Horses 1 and 2 fill the first page, so there is no empty stall to carry a sign.
    EXPECT_EQ(countPictures("sale-sign"), 0);
    Stables::moveRight();
    EXPECT_TRUE(driver.showsText("Horse 3"));
    EXPECT_TRUE(driver.showsText("4"));
    // Stall 3 has its horse and stall 4 lies past the size of 3, so one sign is drawn.
    EXPECT_EQ(countPictures("sale-sign"), 1);

    // Without a size every empty stall of the own stable is for sale; a visitor sees none.
    Stables::stablesReturned(stableReply("", horses(1)));
    // Horse 1 stands in the left stall of the first page, which leaves stall 2 as the one with a
    // sign.
    EXPECT_EQ(countPictures("sale-sign"), 1);
    // The flag is set by hand because stablesReturned is called directly here; in
    // AnotherPlayersStableIsReadOnly it comes from init with a player's id.
    Stables::bFriendsStables = true;
    Stables::stablesReturned(stableReply("", horses(1), "Rival"));
    EXPECT_EQ(countPictures("sale-sign"), 0);
    // Left on, the flag would make the next replies count as visits too.
    Stables::bFriendsStables = false;

    // A reload that leaves the page past the stable's size shows the first page.
    Stables::stablesReturned(stableReply("6", horses(6)));
    // Position 4 shows stalls 5 and 6, which exist at size 6 but not at size 2.
    Stables::nPosition = 4;
    Stables::stablesReturned(stableReply("2", horses(2)));
    EXPECT_EQ(Stables::nPosition, 0);
    EXPECT_TRUE(driver.showsText("Horse 1"));
}

TEST_F(StableTest, ARowWithoutAHorseKeepsItsStallEmpty) {
    auto& driver = screen.driver();
    // Rows A, no horse, B: B stands in stall 3, not moved up into stall 2.
    ReplyVars idZero = stableReply("4", {{}, {{"id", "0"}, {"name", "Ghost"}}, {}});
    // Made from one row, this reply has no h1 keys at all, unlike idZero, which sends a full row
    // whose id is 0.
    ReplyVars keysMissing = stableReply("4", horses(1));
    // Raising the count to 3 makes the client look for rows 1 and 2 as well; without it the h2
    // keys would lie beyond the announced rows.
    keysMissing.set("horses", "3");
    for (const auto& [key, value] : std::map<std::string, std::string>{{"id", "902"}, {"name", "Horse 3"}})
        keysMissing.set("h2" + key, value);
    for (const auto& [what, reply] : {std::pair{"id 0", idZero}, std::pair{"keys missing", keysMissing}}) {
        SCOPED_TRACE(what);
        // The first reply leaves the page at 2, while the checks below start with stalls 1 and 2.
        Stables::nPosition = 0;
        Stables::stablesReturned(reply);
        // The list keeps an entry for the row without a horse, so an index in the list still tells
        // the stall: index 2 is stall 3.
        ASSERT_EQ(Stables::aHorses.size(), 3u);
        EXPECT_TRUE(driver.showsText("Horse 1"));
        EXPECT_NE(Stables::horse1, nullptr);
        EXPECT_EQ(Stables::horse2, nullptr) << "stall 2 stays empty";
        EXPECT_FALSE(driver.showsText("Ghost"));
        EXPECT_FALSE(driver.showsText("Horse 3"));
        Stables::moveRight();
        EXPECT_TRUE(driver.showsText("Horse 3"));
        EXPECT_NE(Stables::horse1, nullptr) << "B in stall 3";
        EXPECT_EQ(Stables::horse2, nullptr);
        // Records are keyed by "horse" and the id, so this is the key that an id of 0 would have
        // made.
        EXPECT_EQ(game->aHorses.count("horse0"), 0u) << "a row without a horse makes no record";
    }
}

// Covers which state wins when a row has several. The journey from the stud farm comes before a
// sale, and a race entry comes before standing at stud. The portrait is drawn just for a horse at
// home, and a foal on its way gets no tap area.
TEST_F(StableTest, EachStallShowsWhereItsHorseIs) {
    // Race times are in milliseconds: now + 630000 is 10.5 minutes ahead and shows as 10, with
    // half a minute to spare for the cases that run before it. The studfarm value counts seconds,
    // so 3600 shows as 1 hour and 90 as 1 min.
    const double now = Utils::getTime(false);
    struct Case {
        const char* what;
        // The race number in the text comes from enteredshort, not from entered: a row with 12 and
        // 7 reads "Race #7".
        Row row;
        // With NaN the start is unknown, so the text stops after the race number and has no second
        // line.
        double enteredTime;  // NaN: entered before this run
        std::string text;  // the stall text
        bool portrait, tapArea;
    };
    const double Before = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"at home", {}, Before, "", true, false},
        {"away at the stud farm", {{"studfarm", "3600"}, {"stud", "3"}}, Before, "Arrives in 1 hour", false, true},
        {"a foal at the stud farm", {{"studfarm", "90"}, {"age", "0"}}, Before, "Arrives in 1 min", false, false},
        {"for sale", {{"stud", "3"}}, Before, "Horse is for sale", false, true},
        {"at stud", {{"stud", "1"}}, Before, "Horse is at stud", false, true},
        {"entered and at stud",
         {{"stud", "2"}, {"entered", "12"}, {"enteredshort", "7"}},
         Before,
         "Race #7",
         false,
         true},
        {"entered, about to run", {{"entered", "12"}, {"enteredshort", "7"}}, now + 3, "Race #7\nRunning", false, true},
        {"entered, starts later",
         {{"entered", "12"}, {"enteredshort", "8"}},
         now + 630000,
         "Race #8\n~ 10 minutes",
         false,
         true},
    };
    int id = 700;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A horse of its own each time: registry records keep what earlier replies said.
        Row row = c.row;
        // The ids run from 701 upwards, one for each case.
        row["id"] = std::to_string(++id);
        // The time is put on the record before the reply arrives, because the reply has no key for
        // it and the stall text is made while the reply is handled.
        game->getHorse(id).nEnteredTime = c.enteredTime;
        Stables::stablesReturned(stableReply("2", {row}));
        platform::Control::validateAll();
        EXPECT_EQ(Stables::horse1 != nullptr, c.portrait);
        // A horse at home has no stall text, so there is nothing to look for.
        if (!c.text.empty()) {
            EXPECT_TRUE(screen.driver().showsText(c.text)) << ::testing::PrintToString(screen.driver().texts());
        }
        // Tap areas are buttons with the style name "invisible". This walk does not skip hidden
        // objects, as countPictures does, so it counts each such button under the container.
        int invisibleButtons = 0;
        std::function<void(const platform::DisplayObject&)> walk = [&](const platform::DisplayObject& o) {
            if (auto* b = dynamic_cast<const platform::Button*>(&o); b && b->hasStyleName("invisible"))
                ++invisibleButtons;
            if (auto* box = dynamic_cast<const platform::Container*>(&o))
                for (const auto& child : box->children()) walk(*child);
        };
        walk(*Stables::container);
        // The right stall is empty and inside the stable: it opens the market through a tap area of its own.
        EXPECT_EQ(invisibleButtons, c.tapArea ? 2 : 1);
    }
}

// A feed of 1 empties the horse's bucket. The hat is on at a train value of exactly 1 and off
// again at 2, so train is not a plain yes or no.
TEST_F(StableTest, BucketsAndHatsFollowFeedingAndTraining) {
    struct Case {
        const char* feed;
        const char* train;
        int fullBuckets, onHats;
    };
    // The right stall is empty: its bucket is full and its hat off.
    const Case cases[] = {{"0", "0", 2, 0}, {"1", "0", 1, 0}, {"0", "1", 2, 1}, {"1", "1", 1, 1}, {"1", "2", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("feed ") + c.feed + ", train " + c.train);
        // The same horse id, 900, comes back in each case, so both values are sent each time, even
        // when 0; a key left out could leave the record with the value from the case before.
        Stables::stablesReturned(stableReply("2", {{{"feed", c.feed}, {"train", c.train}}}));
        EXPECT_EQ(countPictures("stable-bucket-full"), c.fullBuckets);
        // Each of the two stalls shows one bucket, either full or empty, so the two counts add up
        // to 2. The hats below follow the same rule.
        EXPECT_EQ(countPictures("stable-bucket-empty"), 2 - c.fullBuckets);
        EXPECT_EQ(countPictures("stable-hat-on"), c.onHats);
        EXPECT_EQ(countPictures("stable-hat-off"), 2 - c.onHats);
    }
}

TEST_F(StableTest, HorsesOfSeveralColoursStandInTheirStalls) {
    // Chestnut, grey, black with a white mane, palomino; one boosted.
    Stables::stablesReturned(
        stableReply("6",
                    {{{"col1", "5978654"}, {"col2", "10577693"}, {"gender", "3"}},
                     {{"col1", "15658734"}, {"col2", "8421504"}, {"boosters", "2"}},
                     {{"col1", "16777215"}, {"col2", "1118481"}, {"gender", "2"}, {"feed", "1"}, {"train", "1"}},
                     {{"col1", "16316664"}, {"col2", "13734720"}, {"name", "A Horse With A Very Long Name Indeed"}}}));
    auto& driver = screen.driver();
    driver.advance(1.5);  // the fade-in lifts its cover
    driver.screenshot("stable-colours-page1");
    // Stops the test here if there is no portrait, since the next lines read through the pointer.
    ASSERT_NE(Stables::horse1, nullptr);
    // Horses differ slightly in size by their id: 900 is 210 units wide, 901 207.
    EXPECT_NEAR(Stables::horse1->frameClip->width(), 210 * Stables::nBGScale, 1.5);
    EXPECT_NEAR(Stables::horse2->frameClip->width(), 207 * Stables::nBGScale, 1.5);
    Stables::moveRight();
    driver.screenshot("stable-colours-page2");
    // Four horses in six stalls leave stalls 5 and 6 empty, so the third picture shows a page
    // without horses.
    Stables::moveRight();
    driver.screenshot("stable-colours-page3");
}

// A horse that is removed closes its gap, unlike a reply row without a horse, which keeps its
// stall empty. Horse 3 can be seen on the first page only because it has moved from stall 3 to
// stall 2.
TEST_F(StableTest, SetFreeHorsesLeaveAndTheRestMoveLeft) {
    Stables::stablesReturned(stableReply("4", horses(3)));
    HorseData* second = Stables::aHorses[1];
    Stables::removeHorseFromStables(*second);
    // Draws the page again from the shortened list, so that the texts checked below belong to the
    // new order.
    Stables::showHorses();
    ASSERT_EQ(Stables::aHorses.size(), 2u);
    EXPECT_TRUE(screen.driver().showsText("Horse 3"));
    EXPECT_FALSE(screen.driver().showsText("Horse 2"));
}

TEST_F(StableTest, UndrawStopsThePortraitsAndKeepsTheList) {
    Stables::stablesReturned(stableReply("2", horses(2)));
    // Taken before undraw, so that its bRemoved flag can still be read when the scene has gone.
    auto portrait = Stables::horse1;
    Stables::undraw();
    EXPECT_FALSE(Stables::onStage);
    EXPECT_TRUE(portrait->bRemoved);
    EXPECT_EQ(Stables::container, nullptr);
    EXPECT_EQ(Stables::aHorses.size(), 2u);
    Stables::undraw();  // a second time does nothing
    // The list still has two horses but there is no scene to put them in; the step passes if the
    // call simply returns.
    Stables::showHorses();
}

// Horse count, id and size are all present, so the missing begin alone decides that nothing is
// drawn and no horse is listed.
TEST_F(StableTest, AReplyWithoutBeginChangesNothing) {
    Stables::stablesReturned(ReplyVars{{"horses", "1"}, {"h0id", "5"}, {"stablesize", "4"}});
    EXPECT_FALSE(Stables::onStage);
    EXPECT_TRUE(Stables::aHorses.empty());
}

// Replies that bring no stable used to leave the stage as the opener's fade left it, black, with nothing to tap.
// The player is taken to the town map, where the stable's back leads, and told why.
TEST_F(StableTest, AReplyWithoutAStableLeadsToTheTownMapAndSaysWhy) {
    const std::string NoConnection = "This application requires a working data connection.";
    // With status 500 the text in the body is ignored and the player is told of the connection.
    // With status 200 a message in the body is shown, and only the part after the three # marks is
    // the dialog's text.
    struct Case {
        const char* what;
        std::string body;
        int status;
        std::string told;
    } cases[] = {
        {"an empty reply", "", 200, NoConnection},
        {"values of the wrong types", "begin=yes&stablesize=four&horses=two&h0id=x", 200, NoConnection},
        {"a server error with a body", "error=Internal%20Server%20Error&begin=", 500, NoConnection},
        {"the server's own word", "message=Stable%20Not%20Found%23%23%23No%20such%20stable.&msgtype=1", 200,
         "No such stable."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedServer replies;
        // The answer must be in place before init sends its request.
        replies.answer("get-stables.php", c.body, c.status);
        Config::sSiteURL = replies.root();
        // Dialogs, the map and back entries from the case before would otherwise pass for results
        // of this one, as the checks count exactly one of each.
        clearDialogs();
        Map::undraw();
        game->removeAllBack();

        Stables::init();
        ASSERT_TRUE(settle());
        screen.driver().advance(1);
        EXPECT_FALSE(Stables::onStage);
        EXPECT_TRUE(Stables::aHorses.empty()) << "nothing was filled";
        EXPECT_TRUE(Map::onStage && Map::container && Map::container->visible()) << "the way on";
        EXPECT_TRUE(screen.driver().showsText("MY STABLES"));
        // The entry that belongs to the stable has to be gone, or going back from the map would
        // lead to a screen that was not drawn.
        EXPECT_EQ(game->backStack.size(), 1u) << "only the map's own entry";
        EXPECT_TRUE(Messages::bAlertVisible);
        // The whole list is compared, so a second dialog waiting behind the first fails the case
        // too.
        EXPECT_EQ(messageTexts(), std::vector<std::string>{c.told});
        if (std::string(c.what) == "an empty reply") screen.driver().screenshot("stable-no-reply");
    }
}

// Expanding takes two steps: the click asks the server for a price and shows it as a question, and
// the answer Yes sends the order and loads the stable again.
TEST_F(StableTest, ARegisteredPlayerExpandsAfterTheQuote) {
    playAsRegistered("builder@example.com");
    openOwnStable();
    // Dialogs from logging in or opening the stable would upset the count of one below.
    clearDialogs();
    Stables::clickExpandStables();
    ASSERT_TRUE(settle());
    ASSERT_EQ(dialogs().size(), 1u) << ::testing::PrintToString(messageTexts());
    // A copy, because dialogs() returns a temporary list and clearDialogs() empties the queue
    // before the Yes option is called.
    const Message question = dialogs().front();
    EXPECT_EQ(question.header, "Expand Stables");
    // Finding the words at position 0 tests just the start of the text, so the price the server
    // quotes can be any amount.
    EXPECT_EQ(question.text.rfind("Expand your stables for ", 0), 0u) << question.text;
    EXPECT_EQ(question.text.back(), '?');
    EXPECT_EQ(Stables::nStableSize, 4) << "a quote changes nothing";
    ASSERT_EQ(question.options.size(), 2u);
    EXPECT_EQ(question.options[0].label, "Yes");
    EXPECT_EQ(question.options[1].label, "No");
    screen.driver().advance(1.5);  // the fade-in lifts its cover
    screen.driver().screenshot("stable-expand-question");

    clearDialogs();
    // Calls what a tap on Yes would call, without going through the dialog's button.
    question.options[0].triggered();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(Stables::onStage);
    EXPECT_EQ(Stables::nStableSize, 5) << "the stable is asked for again";
    EXPECT_FALSE(std::isnan(game->nCash)) << "the reply's cash reaches the corner button";
    auto texts = messageTexts();
    // Searched for and not compared as a whole list, since other dialogs may stand beside this
    // one.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Your stables have now been expanded"), texts.end())
        << ::testing::PrintToString(texts);
}

TEST_F(StableTest, ATemporaryPlayerIsSentToRegisterInstead) {
    playAsTemporary();
    openOwnStable();
    // Counted while the stable is open, so its own back entry is included and the count falls by
    // one when that entry is given up.
    std::size_t entries = game->backStack.size();
    clearDialogs();
    Stables::clickExpandStables();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(dialogs().empty()) << "nothing was asked of the server";
    EXPECT_EQ(game->backStack.size(), entries - 1) << "the stable's back entry gives way to the register screen";
    EXPECT_EQ(Stables::nStableSize, 4);
}

TEST_F(StableTest, AnotherPlayersStableIsReadOnly) {
    int code = -1;
    server().admin({"create-player", "rival@example.com"}, "secret-1\n", &code);
    ASSERT_EQ(code, 0);
    // This login is just for the rival's id. It does not go through session(), so the game never
    // takes on the rival's token and plays as the temporary player below.
    auto rival = server().post("login.php", "", {{"un", "rival@example.com"}, {"pw", "secret-1"}});
    std::string rivalId = rival["pid"];
    ASSERT_FALSE(rivalId.empty());
    playAsTemporary();
    std::size_t entries = game->backStack.size();

    // Passing another player's id is what makes this a visit.
    Stables::init(nullptr, false, std::stod(rivalId), "Social");
    ASSERT_TRUE(settle());
    ASSERT_TRUE(Stables::onStage);
    auto& driver = screen.driver();
    EXPECT_TRUE(Stables::bFriendsStables);
    EXPECT_EQ(Stables::aHorses.size(), 2u);
    bool titled = false;
    // The ending "'s Stables" has 10 characters, so a length above 11 asks for a name of at least
    // two in front of it.
    for (const auto& text : driver.texts()) titled |= text.size() > 11 && text.ends_with("'s Stables");
    EXPECT_TRUE(titled) << ::testing::PrintToString(driver.texts());
    EXPECT_FALSE(driver.showsText("EXPAND STABLES"));
    EXPECT_EQ(Stables::playerProfile, nullptr) << "no cash button";
    Stables::moveRight();
    EXPECT_EQ(countPictures("sale-sign"), 0);
    Stables::moveLeft();
    driver.advance(1.5);  // the fade-in lifts its cover
    driver.screenshot("stable-other-player");
    // There is no button to tap here, so the handler is called directly to show that it refuses by
    // itself. In the player's own stable the same call would take a back entry away from a
    // temporary player.
    Stables::clickExpandStables();
    EXPECT_EQ(game->backStack.size(), entries + 1) << "no expansion in someone else's stable";

    Stables::close();
    EXPECT_FALSE(Stables::onStage) << "straight back to the social screen";
    // Closing also takes off the entry that opening the stable had added.
    EXPECT_EQ(game->backStack.size(), entries);
}

// Here no reply arrives at all. An empty reply with status 200 leads to the same map but does
// raise a dialog, so the two cases are kept apart.
TEST_F(StableTest, AConnectionFailureLeadsToTheTownMapWithoutADialog) {
    Config::sSiteURL = "http://127.0.0.1:9/";  // nothing listens there
    Stables::init();
    ASSERT_TRUE(settle());
    screen.driver().advance(1);
    EXPECT_FALSE(Stables::onStage);
    EXPECT_TRUE(Map::onStage);
    EXPECT_TRUE(dialogs().empty()) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(game->backStack.size(), 1u) << "only the map's own entry";
}

// The stable on a desktop window and on a phone held sideways, wider for its height than the art.
class StableSizeTest : public StableTest, public ::testing::WithParamInterface<StableScreen> {
protected:
    // GetParam() can be used this early because GoogleTest sets the parameter before it constructs
    // the fixture. The version checked below has to match the one StableTest configures, or the
    // check would look at another cache than the one the scene reads.
    StableSizeTest() : StableTest(GetParam()) {
        // The art cache is made for each stage size: this one's first, so the scene has its picture.
        if (!AssetCache::cacheExists("2.802", Assets::stageSize())) Assets::createCache(nullptr);
        settle();
    }
    // Every visible picture under the scene that shows this atlas texture, in stage bounds.
    static std::vector<platform::Rect> pictures(const std::string& atlasName) {
        // If the atlas has no such texture the list comes back empty, so callers also check how
        // many pictures they got.
        auto texture = SendrixTheme::texture(atlasName);
        std::vector<platform::Rect> found;
        std::function<void(const platform::DisplayObject&)> walk = [&](const platform::DisplayObject& o) {
            // Leaving here skips the children as well, so a picture inside a hidden container is
            // not reported.
            if (!o.visible()) return;
            if (auto* image = dynamic_cast<const platform::Image*>(&o); image && texture && image->texture() == texture)
                found.push_back(image->boundsIn(nullptr));
            if (auto* box = dynamic_cast<const platform::Container*>(&o))
                for (const auto& child : box->children()) walk(*child);
        };
        if (Stables::container) walk(*Stables::container);
        return found;
    }
    // The first object under the screen, in drawing order, that matches.
    static const platform::DisplayObject* first(const std::function<bool(const platform::DisplayObject&)>& matches) {
        const platform::DisplayObject* found = nullptr;
        std::function<void(const platform::DisplayObject&)> walk = [&](const platform::DisplayObject& o) {
            // Once something is found, matches is not called again, though the walk still runs to
            // its end. A matcher that keeps returning false therefore sees each object, which the
            // wall test uses to collect pictures.
            if (!found && matches(o)) found = &o;
            if (auto* box = dynamic_cast<const platform::Container*>(&o))
                for (const auto& child : box->children()) walk(*child);
        };
        if (Stables::container) walk(*Stables::container);
        return found;
    }
};

TEST_P(StableSizeTest, TheSceneShowsDownToItsBucketsAndHatsAndFillsTheScreen) {
    const float W = float(GetParam().width), H = float(GetParam().height);
    Stables::stablesReturned(stableReply("2", horses(2)));
    platform::Control::validateAll();
    ASSERT_TRUE(Stables::onStage);
    int seen = 0;
    for (const char* gear : {"stable-bucket-full", "stable-bucket-empty", "stable-hat-on", "stable-hat-off"})
        for (const platform::Rect& box : pictures(gear)) {
            ++seen;
            EXPECT_LE(box.bottom(), H) << gear << " hangs inside the stage";
            EXPECT_GE(box.x, 0.f) << gear;
            EXPECT_LE(box.right(), W) << gear;
        }
    // Guards the loop above, which would pass without checking anything if no picture were found.
    EXPECT_EQ(seen, 4) << "a bucket and a hat on each door";
    // The art reaches the stage's bottom (no band under it) and its two stalls stand side by side in the middle.
    const platform::DisplayObject* scene = nullptr;
    std::function<void(const platform::DisplayObject&)> find = [&](const platform::DisplayObject& o) {
        // Compares the object's name, and a later match replaces an earlier one.
        if (o.name() == "stable-art") scene = &o;
        if (auto* box = dynamic_cast<const platform::Container*>(&o))
            for (const auto& child : box->children()) find(*child);
    };
    find(*Stables::container);
    ASSERT_NE(scene, nullptr);
    const platform::Rect art = scene->boundsIn(nullptr);
    // The art may run past the bottom edge and be cut off there, but it may not end above it.
    EXPECT_GE(art.bottom(), H);
    EXPECT_NEAR(art.x + art.width / 2, W / 2, 2.f);
}

// The corner buttons and a visited stable's title stand below the doors, clear of every bucket and hat.
TEST_P(StableSizeTest, TheButtonsAndTitleStandClearOfTheBucketsAndHats) {
    const float W = float(GetParam().width);
    auto clearOfGear = [&](const platform::Rect& box, const std::string& what) {
        EXPECT_GE(box.x, 0.f) << what;
        EXPECT_LE(box.right(), W) << what;
        int gear = 0;
        for (const char* name : {"stable-bucket-full", "stable-bucket-empty", "stable-hat-on", "stable-hat-off"})
            for (const platform::Rect& piece : pictures(name)) {
                ++gear;
                // Two boxes are apart when one ends before the other begins on either axis. Edges
                // that touch count as apart: a box ending at x = 300 is clear of a bucket starting
                // at 300.
                const bool apart = box.right() <= piece.x || piece.right() <= box.x || box.bottom() <= piece.y ||
                    piece.bottom() <= box.y;
                EXPECT_TRUE(apart) << what << " covers " << name << " at " << piece.x << "," << piece.y;
            }
        // Without all four pieces on screen the loop would have compared too little to prove
        // anything.
        EXPECT_EQ(gear, 4) << what;
    };
    Stables::stablesReturned(stableReply("2", horses(2)));
    platform::Control::validateAll();
    ASSERT_TRUE(Stables::onStage);
    const platform::DisplayObject* expand = first([](const platform::DisplayObject& o) {
        auto* button = dynamic_cast<const platform::Button*>(&o);
        return button && button->label() == "EXPAND STABLES";
    });
    ASSERT_NE(expand, nullptr);
    clearOfGear(expand->boundsIn(nullptr), "EXPAND STABLES");
    ASSERT_NE(Stables::playerProfile, nullptr);
    clearOfGear(Stables::playerProfile->button->boundsIn(nullptr), "the cash button");
    screen.driver().advance(1.5);  // the fade-in lifts its cover
    screen.driver().screenshot(std::string("stable-clear-") + GetParam().os);

    // Drawn as a visit, the stable shows its title, built from the stablename in the reply:
    // "Rival" becomes "Rival's Stables".
    Stables::bFriendsStables = true;
    Stables::stablesReturned(stableReply("2", horses(2), "Rival"));
    platform::Control::validateAll();
    const platform::DisplayObject* title = first([](const platform::DisplayObject& o) {
        auto* label = dynamic_cast<const platform::Label*>(&o);
        return label && label->text() == "Rival's Stables";
    });
    ASSERT_NE(title, nullptr);
    clearOfGear(title->boundsIn(nullptr), "the stable's title");
    Stables::bFriendsStables = false;
}

// Where the scene is narrower than the screen, walls reach from its edges to the screen's, drawn from the art's
// own edge strips so that its beam and wood run on without a seam.
TEST_P(StableSizeTest, WallsBesideANarrowerSceneContinueItsEdges) {
    const float W = float(GetParam().width);
    Stables::stablesReturned(stableReply("2", horses(2)));
    platform::Control::validateAll();
    auto* art = dynamic_cast<const platform::Image*>(
        first([](const platform::DisplayObject& o) { return o.name() == "stable-art"; }));
    ASSERT_NE(art, nullptr);
    const platform::Rect scene = art->boundsIn(nullptr);
    const platform::Rect artRegion = art->texture()->region();
    std::vector<const platform::Image*> walls;
    // Used as a plain walk over the scene: the matcher returns false each time, so nothing is
    // found and the return value is dropped.
    first([&](const platform::DisplayObject& o) {
        auto* image = dynamic_cast<const platform::Image*>(&o);
        // A wall is known by its texture: an image other than the art that is cut from the same
        // root texture.
        if (image && image != art && image->texture() && &image->texture()->root() == &art->texture()->root())
            walls.push_back(image);
        return false;
    });
    // A scene from x = 200 to 2140 on a stage 2340 wide would fall short on both sides and need
    // its walls; one from -10 to 1290 on a stage of 1280 needs none.
    if (scene.x <= 0 && scene.right() >= W) {
        EXPECT_TRUE(walls.empty()) << "the art alone fills the width";
        return;
    }
    ASSERT_EQ(walls.size(), 2u) << "a wall on each side";
    for (const platform::Image* wall : walls) {
        const platform::Rect box = wall->boundsIn(nullptr), region = wall->texture()->region();
        EXPECT_FLOAT_EQ(box.height, scene.height) << "as high as the art";
        if (box.x < scene.x) {
            EXPECT_LE(box.x, 0.f) << "the left wall reaches the screen's edge";
            // A wall may overlap the art but not stop short of it, since a gap would show as a
            // seam.
            EXPECT_GE(box.right(), scene.x) << "and the art's";
            // Compares places inside the texture, not on the stage: the strip has to begin where
            // the art's own region begins.
            EXPECT_FLOAT_EQ(region.x, artRegion.x) << "drawn from the art's left edge";
        } else {
            EXPECT_GE(box.right(), W) << "the right wall reaches the screen's edge";
            EXPECT_LE(box.x, scene.right()) << "and the art's";
            EXPECT_FLOAT_EQ(region.right(), artRegion.right()) << "drawn from the art's right edge";
        }
    }
}

// The os string becomes the last part of each test's name, so it has to differ between the sizes
// and hold only characters GoogleTest accepts in names. The fixture also sets it as the device's
// system.
INSTANTIATE_TEST_SUITE_P(BothSizes, StableSizeTest,
                         ::testing::Values(StableScreen{1280, 720, 96, "desktop"},
                                           StableScreen{2340, 1080, 400, "android"}),
                         [](const auto& param) { return std::string(param.param.os); });
