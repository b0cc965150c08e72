/*
 * Checks the city hall against scripted server replies: what its pages show, which requests a tap
 * sends, and how replies, refusals and back steps change the page. A test sets the reply for a
 * script, opens the hall or taps a row, lets the traffic settle, and then reads the rows, the
 * dialogs and the recorded queries. The reply has to be set before the tap that needs it, and it
 * stays in force until another replaces it. Page, pop-up flag and lists are static members of
 * Hall, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesTest.h"
#include "horses/HorseSelect.h"
#include "platform/app/Browser.h"
#include "platform/input/Key.h"
#include "platform/kit/List.h"
#include "services/Hall.h"
#include "shell/Map.h"
#include "shell/PlayerProfilePopup.h"

using namespace sendrix;

namespace {

// Covers the cases a time can arrive in: zero, negative, absent and running. 90000 seconds are 25
// hours, and the menu shows them as hours, not as one day.
const char* const Times = "hpa=0&hsl=-30&sth=90000";  // slp left out

class HallTest : public ServicesTest {
protected:
    explicit HallTest(StageSize size = {}) : ServicesTest(size) {
        // Recording lets a test read the addresses the game hands to the browser. The list is
        // emptied at once, as it may hold some from an earlier test.
        platform::Browser::setRecording(true);
        platform::Browser::takeOpened();
        server.answer("buy-cityhall-item.php", Times);
    }
    ~HallTest() override {
        // The picker lies above the hall and goes first. The page and the flag are put back by
        // hand so that the next test starts from the menu whatever this one left behind.
        HorseSelect::undraw();
        Hall::undraw();
        Map::undraw();
        Hall::currentPage = "ShopItems";
        Hall::bPopup = false;
        platform::Browser::takeOpened();
        platform::Browser::setRecording(false);
    }

    void open(bool popup = false, const std::string& page = "ShopItems") {
        Hall::init(popup, page);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(Hall::onStage);
        // Drops the sounds of the opening, so a later check would see only its own.
        played();
    }
    // The shown rows of a list: each row object's texts under the given keys, joined by "|".
    static std::vector<std::string> rows(const std::shared_ptr<platform::List>& list,
                                         std::initializer_list<const char*> keys) {
        std::vector<std::string> out;
        // A hidden list counts as having no rows. This is how the tests tell which of the two
        // lists the current page shows.
        if (!list || !list->visible()) return out;
        for (const auto& row : list->dataProvider()) {
            std::string line;
            // The separator is added once the line has text, so an empty text in the middle still
            // leaves its place: "Hire Stable Hand||3 Tokens" has no time left.
            for (const char* key : keys) line += (line.empty() ? "" : "|") + row.text(key);
            out.push_back(line);
        }
        return out;
    }
    std::vector<std::string> menuRows() { return rows(Hall::menuList(), {"tlLabel", "blLabel", "brLabel"}); }
    std::vector<std::string> priceRows() { return rows(Hall::priceList(), {"label", "altLabel"}); }
    // Taps the n-th row (from 0) of a list where the player sees it.
    bool tapRow(const std::shared_ptr<platform::List>& list, int n) {
        // Brings the layout up to date first, since the row's bounds decide where the tap lands.
        platform::Control::validateAll();
        auto* row = list ? list->rowAt(n) : nullptr;
        if (!row) return false;
        auto b = row->boundsIn(nullptr);
        bool ok = driver().tapAt(b.x + b.width / 2, b.y + b.height / 2);
        // Settling here means the reply to the tap has been handled when the method returns. A
        // test that needs the reply still pending must tap by itself.
        return ok && settle();
    }
    bool openPage(int menuRow) { return tapRow(Hall::menuList(), menuRow); }
    std::vector<std::string> queries(const std::string& script) {
        std::vector<std::string> out;
        // Keeps the order of sending. A request without parameters of its own gives an empty
        // string and still counts.
        for (const auto& seen : requests(script)) out.push_back(ownQuery(seen));
        return out;
    }
    bool back() {
        bool ok = driver().key(platform::Key::Back);
        return ok && settle();
    }
};

TEST_F(HallTest, TheFirstPageShowsEachPassWithItsTimeLeftAndItsPrice) {
    open();
    EXPECT_EQ(menuRows(),
              (std::vector<std::string>{
                  "Buy Tokens|| ",
                  "Name/Recolor Horse||1 Token",
                  "Performance Analyzer||10 Tokens",  // 0 seconds
                  "Horse Seller License||10 Tokens",  // negative
                  "Science Lab Pass||10 Tokens",  // absent
                  "Get Gamecash||100 Tokens",
                  "Hire Stable Hand|25 hours left|3 Tokens",
              }));
    EXPECT_TRUE(priceRows().empty());
    EXPECT_EQ(queries("buy-cityhall-item.php"), std::vector<std::string>{""}) << "the opening sends no query";
    EXPECT_TRUE(shows("Performance Analyzer"));
    // Only NaN is unequal to itself, so this is true just when no time was read.
    EXPECT_TRUE(Hall::nSLP != Hall::nSLP) << "an absent time is not a number";

    // One value for each unit: 604800 / 86400 is 7 days, 3600 is a single hour and is written
    // without the plural s, 59 stays in seconds, and 0 shows nothing.
    server.answer("buy-cityhall-item.php", "hpa=604800&hsl=3600&slp=59&sth=0");
    open();
    auto shown = menuRows();
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[2], "Performance Analyzer|7 days left|10 Tokens");
    EXPECT_EQ(shown[3], "Horse Seller License|1 hour left|10 Tokens");
    EXPECT_EQ(shown[4], "Science Lab Pass|59 seconds left|10 Tokens");
    EXPECT_EQ(shown[6], "Hire Stable Hand||3 Tokens");
}

// One price page: the menu row that opens it, texts it must show, its rows as "label|altLabel",
// and the query each row sends, in the same order as the rows.
struct PageCase {
    int menuRow;
    const char* header;
    const char* info;
    std::vector<std::string> rows;
    std::vector<std::string> queries;
};

TEST_F(HallTest, EachPricePageShowsItsRowsAndBuysOnOneTap) {
    const PageCase cases[] = {
        {2,
         "Performance Analyzer",
         "The analyzer will show you your horses Strength, Endurance",
         {"for 7 days|10", "for 30 days|40"},
         {"i=4&d=7", "i=4&d=30"}},
        {3,
         "Horse Seller License",
         "The license allows you to sell your horses in the horse market.",
         {"for 7 days|10", "for 30 days|40"},
         {"i=5&d=7", "i=5&d=30"}},
        {4,
         "Science Lab Pass",
         "The pass gives you access to the science lab",
         {"for 7 days|10", "for 30 days|40"},
         {"i=6&d=7", "i=6&d=30"}},
        {6,
         "Hire Stable Hand",
         "The Stable Hand will keep your currently stabled horses fed for 3 days.",
         {"for 3 days|3"},
         {"i=2&d=3"}},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        // The turn before ended with the refusing reply, so the normal one is put back before the
        // next page opens.
        server.answer("buy-cityhall-item.php", Times);
        ASSERT_TRUE(openPage(c.menuRow));
        EXPECT_EQ(Hall::currentPage == "ShopItems", false);
        EXPECT_TRUE(shows(c.header));
        EXPECT_TRUE(shows(c.info));
        EXPECT_TRUE(menuRows().empty());
        EXPECT_EQ(priceRows(), c.rows);
        // Refused (too few tokens): the page stays, so every row can be tapped in turn.
        server.answer("buy-cityhall-item.php", "");
        // Taps the rows from top to bottom, which gives the order of the expected queries.
        for (int k = 0; k < int(c.rows.size()); ++k) ASSERT_TRUE(tapRow(Hall::priceList(), k));
        auto sent = queries("buy-cityhall-item.php");
        // Guards the subtraction below: with fewer requests than expected it would step before the
        // start of the vector.
        ASSERT_GE(sent.size(), c.queries.size());
        // Compares only the newest requests, because the opening and the pages of earlier turns
        // are in the list too.
        EXPECT_EQ(std::vector<std::string>(sent.end() - long(c.queries.size()), sent.end()), c.queries);
        EXPECT_TRUE(dialogTexts().empty()) << "passes are bought without a question";
        EXPECT_EQ(priceRows(), c.rows);
        ASSERT_TRUE(back());
        EXPECT_EQ(Hall::currentPage, "ShopItems");
        EXPECT_EQ(menuRows().size(), 7u);
    }
}

TEST_F(HallTest, GameCashAsksFirstAndNoSendsNothing) {
    open();
    ASSERT_TRUE(openPage(5));
    EXPECT_TRUE(shows("Get Gamecash"));
    EXPECT_EQ(
        priceRows(),
        (std::vector<std::string>{"for $30,000|100", "for $100,000|250", "for $300,000|600", "for $1,000,000|1500"}));
    const char* questions[] = {
        "Convert 100 tokens into $30,000 Gamecash?", "Convert 250 tokens into $100,000 Gamecash?",
        "Convert 600 tokens into $300,000 Gamecash?", "Convert 1500 tokens into $1,000,000 Gamecash?"};
    // Each question is turned down, so the next tap must find the page unchanged and bring up one
    // new question, not a second on top.
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(tapRow(Hall::priceList(), k));
        EXPECT_EQ(dialogTexts(), std::vector<std::string>{questions[k]});
        EXPECT_TRUE(shows("GET GAMECASH"));
        ASSERT_TRUE(tap("No"));
        settle();
    }
    EXPECT_TRUE(queries("buy-cityhall-item.php?i").empty());
    // Four refused questions later, the request sent by the opening is still the only one.
    EXPECT_EQ(queries("buy-cityhall-item.php").size(), 1u) << "only the opening";

    // The same row asks again, and Yes sends it; refused, the page stays.
    server.answer("buy-cityhall-item.php", "");
    ASSERT_TRUE(tapRow(Hall::priceList(), 2));
    ASSERT_TRUE(tap("Yes"));
    ASSERT_TRUE(settle());
    // The amount is counted from 1 in the request: row 2, the $300,000 offer, goes out as i2=3.
    EXPECT_EQ(queries("buy-cityhall-item.php").back(), "i=7&i2=3");
    EXPECT_EQ(Hall::currentPage, "GameCash");
    // The refused row stays selected, and it is still counted from 0 here.
    EXPECT_EQ(Hall::sublistSelection, 2);
}

TEST_F(HallTest, ASuccessfulPurchaseShowsTheNewTimesAndTokens) {
    game->nTokens = 10;
    open();
    EXPECT_TRUE(shows("10"));
    ASSERT_TRUE(openPage(2));
    // The reply to a purchase carries everything the hall shows: the four times, and the tokens
    // left as zbucks. The stable hand's 0 must wipe out the 25 hours from the opening.
    server.answer("buy-cityhall-item.php", "success=1&hpa=604800&hsl=0&slp=0&sth=0&zbucks=0&cash=10000");
    ASSERT_TRUE(tapRow(Hall::priceList(), 0));
    EXPECT_EQ(Hall::currentPage, "ShopItems");
    ASSERT_EQ(menuRows().size(), 7u);
    EXPECT_EQ(menuRows()[2], "Performance Analyzer|7 days left|10 Tokens");
    EXPECT_EQ(menuRows()[6], "Hire Stable Hand||3 Tokens") << "the reply's times replace all four";
    EXPECT_EQ(game->nTokens, 0);
    // The corner label has to follow the same number as the game's own count.
    EXPECT_EQ(PlayerProfilePopup::labelFor(true), "0");
    EXPECT_TRUE(shows("7 days left"));
}

TEST_F(HallTest, BackLeavesAPageThenClosesTheHallToTheMap) {
    open();
    EXPECT_EQ(game->backStack.size(), 1u);
    ASSERT_TRUE(openPage(0));
    EXPECT_TRUE(shows("BUY TOKENS"));
    EXPECT_EQ(priceRows(),
              (std::vector<std::string>{"TOKENS|30", "TOKENS|100", "TOKENS|250", "TOKENS|600", "TOKENS|1500"}));
    // Uses the button on the screen, while back() below sends the key. Both must take the same
    // path.
    ASSERT_TRUE(tapName("back"));
    settle();
    EXPECT_EQ(Hall::currentPage, "ShopItems");
    EXPECT_TRUE(Hall::onStage);
    ASSERT_TRUE(back());
    EXPECT_FALSE(Hall::onStage);
    EXPECT_TRUE(Map::onStage);
}

TEST_F(HallTest, ThePopUpStartsOnTheAnalyzerAndTwoBacksRemoveIt) {
    // Gives the stack an entry that is not the hall's, to show that closing the pop-up leaves it
    // alone.
    game->addBack([] {});  // the screen beneath
    open(true, "PerformanceAnalyzer");
    EXPECT_TRUE(shows("Performance Analyzer"));
    EXPECT_EQ(priceRows(), (std::vector<std::string>{"for 7 days|10", "for 30 days|40"}));
    // The hall adds one entry to the one beneath, although leaving it from this page takes two
    // backs.
    EXPECT_EQ(game->backStack.size(), 2u);
    ASSERT_TRUE(back());
    EXPECT_EQ(Hall::currentPage, "ShopItems");
    EXPECT_EQ(menuRows().size(), 7u);
    ASSERT_TRUE(back());
    EXPECT_FALSE(Hall::onStage);
    EXPECT_FALSE(Map::onStage) << "a pop-up just goes";
    EXPECT_EQ(game->backStack.size(), 1u);
}

TEST_F(HallTest, ARefusedOpeningDrawsNothingAndAPlaceGoesToTheMap) {
    // The same refusal is met twice, first as a pop-up and then as a place.
    server.answer("buy-cityhall-item.php", "fail=1");
    game->addBack([] {});
    Hall::init(true, "PerformanceAnalyzer");
    ASSERT_TRUE(settle());
    EXPECT_FALSE(Hall::onStage);
    EXPECT_FALSE(Map::onStage);
    // Only the entry added above is left: a refused opening must not leave a back step to a screen
    // that was never drawn.
    EXPECT_EQ(game->backStack.size(), 1u);

    // By default the hall opens as a place. With nothing to draw, the player has to land
    // somewhere, so the map comes up.
    Hall::init();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(Hall::onStage);
    EXPECT_TRUE(Map::onStage);
}

TEST_F(HallTest, RenamingWithoutHorsesSaysSoAndWithHorsesOpensThePickerThenTheNamer) {
    open();
    // A successful reply with no horses is not a failure: it leads to a message and not to an
    // empty picker.
    server.answer("get-raceable-horses.php", "success=1&horses=0");
    ASSERT_TRUE(openPage(1));
    EXPECT_EQ(dialogTexts(), std::vector<std::string>{"You have no horses available to rename."});
    EXPECT_TRUE(shows("No Horses"));
    EXPECT_FALSE(HorseSelect::onStage);
    ASSERT_TRUE(tap("OK"));
    settle();

    // The second visit gets two horses, numbered h0 and h1 in the reply, with ids 41 and 42.
    server.answer("get-raceable-horses.php",
                  "success=1&horses=2&h0id=41&h0name=Copper+Bell&h0gender=1&h0age=3&h1id=42&h1name=Night+Owl"
                  "&h1gender=3&h1age=4");
    ASSERT_TRUE(openPage(1));
    ASSERT_TRUE(HorseSelect::onStage);
    EXPECT_EQ(HorseSelect::sMode, "Rename");
    EXPECT_TRUE(shows("Select horse to rename"));
    EXPECT_EQ(HorseSelect::aHorses.size(), 2u);
    // Compares addresses, not contents: the picker has to point at the game's own record of the
    // horse, so that a change of name is seen everywhere.
    EXPECT_EQ(&game->getHorse(42), HorseSelect::aHorses[1]) << "the registry's records";
    // No horse has been chosen by hand, so the first in the list, id 41, is the one handed on.
    ASSERT_TRUE(tap("RENAME"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(HorseSelect::onStage);
    ASSERT_TRUE(HorseNamer::onStage);
    EXPECT_TRUE(HorseNamer::bCityHall);
    EXPECT_EQ(HorseNamer::oHorse.nHorseID, 41);
    EXPECT_TRUE(Hall::onStage) << "the city hall stays beneath";
    HorseNamer::close();
    EXPECT_TRUE(Hall::onStage);
    // The picker and the namer have both removed their back entries, and only the hall's is left.
    EXPECT_EQ(game->backStack.size(), 1u);
}

TEST_F(HallTest, ATokenPackOpensThePageWithAOneTimeCodeNeverTheLoginToken) {
    // An easily recognised login token, so that any trace of it in the opened address can be
    // searched for.
    game->sToken = "secret-login-token";
    open();
    ASSERT_TRUE(openPage(0));
    // The code contains a hyphen and an underscore, which must be accepted and passed on
    // unchanged.
    server.answer("buy-tokens-code.php", "code=Ab9_-xYz0123456789abcdef");
    ASSERT_TRUE(tapRow(Hall::priceList(), 1));
    // The amount is a pack code and not the row number or the count of tokens: row 1 sends 1,
    // while row 0 sends 5.
    EXPECT_EQ(queries("buy-tokens-code.php"), std::vector<std::string>{"amount=1"});
    auto opened = platform::Browser::takeOpened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], server.root() + "buy-tokens.php?amount=1&code=Ab9_-xYz0123456789abcdef");
    EXPECT_EQ(opened[0].find("tok="), std::string::npos);
    EXPECT_EQ(opened[0].find("secret"), std::string::npos);
    EXPECT_EQ(Hall::currentPage, "BuyTokens") << "the city hall stays as it was";

    ASSERT_TRUE(tapRow(Hall::priceList(), 0));
    EXPECT_EQ(queries("buy-tokens-code.php").back(), "amount=5") << "the first pack is code 5";
    platform::Browser::takeOpened();

    // Replies that must not open a page. Decoded, the first reads "abc&tok=x" and would add a
    // parameter of its own to the address, the second holds a slash, and the last holds a space,
    // since + stands for one. The others bring an empty code or none.
    for (const char* reply : {"code=abc%26tok%3Dx", "code=a%2Fb", "code=", "fail=1", "code=a+b"}) {
        SCOPED_TRACE(reply);
        server.answer("buy-tokens-code.php", reply);
        ASSERT_TRUE(tapRow(Hall::priceList(), 4));
        EXPECT_TRUE(platform::Browser::takeOpened().empty());
        EXPECT_EQ(dialogTexts(),
                  std::vector<std::string>{"The token purchase page could not be opened. Please try "
                                           "again later."});
        // The alert has to go before the next turn, which taps a row beneath it and expects to
        // find a single dialog.
        Messages::closeAlert();
        settle();
    }
    // An unusable code gives an empty address. The pair of calls shows that the question mark
    // alone makes the difference.
    EXPECT_EQ(Hall::purchaseAddress(3, "x?y"), "");
    EXPECT_EQ(Hall::purchaseAddress(3, "xy"), server.root() + "buy-tokens.php?amount=3&code=xy");
}

TEST_F(HallTest, AReplyAfterTheHallClosedChangesNothing) {
    open();
    ASSERT_TRUE(openPage(2));
    server.answer("buy-cityhall-item.php", "success=1&hpa=604800&hsl=0&slp=0&sth=0&zbucks=0");
    platform::Control::validateAll();
    auto* row = Hall::priceList()->rowAt(0);
    ASSERT_NE(row, nullptr);
    auto b = row->boundsIn(nullptr);
    // Taps directly and not through tapRow, which would settle. The request is now under way and
    // its reply has not been handled.
    ASSERT_TRUE(driver().tapAt(b.x + b.width / 2, b.y + b.height / 2));
    Hall::undraw();
    // The successful reply arrives here, after the hall has gone. It must neither bring the screen
    // back nor touch what was taken down.
    EXPECT_TRUE(settle());
    EXPECT_FALSE(Hall::onStage);
    EXPECT_TRUE(stage().numChildren() >= 1);
}

// Passes the stage size on to the fixture's constructor, so the stage has it before anything is
// drawn. Only the tests written with TEST_P for this class run at both sizes.
class HallLooks : public HallTest, public ::testing::WithParamInterface<StageSize> {
protected:
    HallLooks() : HallTest(GetParam()) {}
};

TEST_P(HallLooks, FirstPagePricePageAndPopUp) {
    const std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    // Mixes running and expired passes, so the picture of the menu has rows with a time left and
    // rows without.
    server.answer("buy-cityhall-item.php", "hpa=500000&hsl=0&slp=90000&sth=0");
    game->nTokens = 24;
    open();
    EXPECT_TRUE(screenshot("hall-first-" + size));
    ASSERT_TRUE(openPage(3));
    EXPECT_TRUE(screenshot("hall-seller-" + size));
    ASSERT_TRUE(back());
    ASSERT_TRUE(openPage(0));
    EXPECT_TRUE(screenshot("hall-tokens-" + size));
    // The hall is still open as a place here, and it is removed before it is opened again as a
    // pop-up.
    Hall::undraw();
    open(true, "PerformanceAnalyzer");
    EXPECT_TRUE(screenshot("hall-popup-" + size));
}

// No name function is given, so the runs are told apart by number, and the size goes into the
// names of the pictures.
INSTANTIATE_TEST_SUITE_P(Sizes, HallLooks, ::testing::Values(StageSize{1280, 720, 96}, StageSize{2340, 1080, 400}));

}  // namespace
