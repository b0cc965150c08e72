/*
 * Drives the stud farm's pages against prepared server replies and checks page changes, the choice
 * of stallion and mare, and the quote that comes before a confirmation. A test sets a script's
 * reply with server.answer before the tap or call that sends the request, settles, then reads the
 * dialog, the queries sent and the static state of Studfarm and HorseSelect. Choices in the picker
 * are made by calling studPicked, marePicked or clickStud directly. The static state outlasts a
 * loop's case, so a case takes down its picker and messages before the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TradePlaces.h"
#include "platform/input/Key.h"

using namespace sendrix;

namespace {

class StudfarmTest : public TradePlaces {
protected:
    void open() {
        Studfarm::init();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(Studfarm::onStage);
        played();
    }
};

// Tells the two pages apart: absent on BreedOrStud, shown on StudType.
const char* const Info = "Private studs are listed by your friends.  They have an additional cost of 2 tokens";

TEST_F(StudfarmTest, TheBackButtonGoesBackAPageAndTheBackKeyCloses) {
    open();
    EXPECT_TRUE(shows("BREED HORSES"));
    EXPECT_FALSE(shows(Info));
    tapAndSettle("BREED HORSES");
    EXPECT_EQ(Studfarm::currentPage, "StudType");
    EXPECT_TRUE(shows(Info));
    ASSERT_TRUE(tapName("back"));
    settle();
    EXPECT_EQ(Studfarm::currentPage, "BreedOrStud");
    EXPECT_TRUE(Studfarm::onStage);
    // Goes to the inner page again, where the button went back one page and the key must close the
    // farm.
    tapAndSettle("BREED HORSES");
    ASSERT_TRUE(driver().key(platform::Key::Back));
    settle();
    EXPECT_FALSE(Studfarm::onStage) << "the back key closes from either page";
    EXPECT_TRUE(Map::onStage);
}

TEST_F(StudfarmTest, EachStudTypeAsksForItsStallionsAndOpensThePickerInItsMode) {
    struct Case {
        const char* row;
        const char* query;
        const char* mode;
    } cases[] = {
        {"OWN HORSE", "r=-1", "Stud"}, {"PLAYER", "all=1&r=2", "StudPlayer"}, {"PRIVATE STUD", "r=0", "StudPlayer"}};
    server.answer("get-stud-horses.php", horseList({5, 6}));
    open();
    tapAndSettle("BREED HORSES");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        tapAndSettle(c.row);
        // Requests add up over the loop, so the last one belongs to this row.
        EXPECT_EQ(queries("get-stud-horses.php").back(), c.query);
        ASSERT_TRUE(HorseSelect::onStage);
        EXPECT_EQ(HorseSelect::sMode, c.mode);
        EXPECT_EQ(HorseSelect::sTitle, "Select stallion to stud with");
        // A picker left open would let the next row's onStage check pass without a new one.
        HorseSelect::undraw();
    }
    server.answer("get-stud-horses.php", "success=1&horses=0");
    tapAndSettle("PLAYER");
    EXPECT_EQ(dialog(), "There are no available stallions that match this criteria.");
}

TEST_F(StudfarmTest, StallionsStayInReplyOrderUnlessTheReplyAsksForAShuffle) {
    std::vector<int> ids;
    for (int i = 1; i <= 12; ++i) ids.push_back(100 + i);
    server.answer("get-stud-horses.php", horseList(ids));
    open();
    tapAndSettle("BREED HORSES");
    tapAndSettle("PLAYER");
    std::vector<double> inOrder(ids.begin(), ids.end());
    EXPECT_EQ(pickerIds(), inOrder);
    HorseSelect::undraw();

    server.answer("get-stud-horses.php", horseList(ids, "&shuffle=1"));
    tapAndSettle("PLAYER");
    // Sorted on the random keys compared as text.
    const auto& horses = HorseSelect::aHorses;
    ASSERT_EQ(horses.size(), ids.size());
    // As text 1000 comes before 95, since '1' sorts before '9', so comparing the keys as numbers
    // could fail a correct order.
    for (size_t i = 1; i < horses.size(); ++i)
        EXPECT_LE(Utils::numberToText(horses[i - 1]->nRandomIndex), Utils::numberToText(horses[i]->nRandomIndex));
    for (auto* horse : horses) EXPECT_TRUE(horse->nRandomIndex >= 0 && horse->nRandomIndex < 999999999);
}

TEST_F(StudfarmTest, ABreedingAsksTheFeeOrTheVetFeesAndConfirmsTheSamePair) {
    struct Case {
        const char* quote;
        const char* question;
    } cases[] = {
        {"quote=1500&private=1", "Breed these two horses for $1.5K and 2 Tokens?"},
        {"quote=1500", "Breed these two horses for $1.5K?"},
        {"vet=750", "Breeding these two horses will cost $750 in vet fees.  Go ahead?"},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quote);
        // studPicked asks for the mares at once, so their reply must be in place first.
        server.answer("get-breedable-mares.php", horseList({8}));
        Studfarm::studPicked(5);
        settle();
        ASSERT_TRUE(HorseSelect::onStage);
        EXPECT_EQ(HorseSelect::sMode, "BreedableMares");
        EXPECT_EQ(HorseSelect::sTitle, "Select mare to breed with");
        HorseSelect::undraw();
        server.answer("breed-horse.php", c.quote);
        Studfarm::marePicked(8);
        settle();
        EXPECT_EQ(dialog(), c.question);
        // The same script quotes and breeds, so its reply is changed once the question is up and
        // before Yes is tapped.
        server.answer("breed-horse.php", "success=1");
        tapAndSettle("Yes");
        // The list grows from case to case; the last two entries are this case's quote and its
        // confirmation, which puts c=1 before the same pair.
        auto sent = queries("breed-horse.php");
        ASSERT_GE(sent.size(), 2u);
        EXPECT_EQ(sent[sent.size() - 2], "s=5&h=8");
        EXPECT_EQ(sent.back(), "c=1&s=5&h=8");
        // dialog() reads the first text, so a message left here would be taken for the next case's
        // question.
        Messages::clearMessages();
    }
    server.answer("get-breedable-mares.php", "success=1&horses=0");
    Studfarm::studPicked(5);
    settle();
    EXPECT_EQ(dialog(), "You have no mares to breed with.");
    EXPECT_EQ(Messages::oCurrentMessage->header, "No Mares");
}

TEST_F(StudfarmTest, AListingAsksPrivateOrPublicThenQuotesAndConfirms) {
    // The private listing repeats p=1 when it confirms; the public one sends p=0 for the quote and
    // leaves p out of the confirmation.
    struct Case {
        const char* button;
        const char* quote;
        const char* confirm;
    } cases[] = {{"Public", "&p=0&h=31", "&c=1&h=31"}, {"Private", "&p=1&h=31", "&p=1&c=1&h=31"}};
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        server.answer("get-studdable-horses.php", horseList({31}));
        tapAndSettle("STUD YOUR HORSE");
        ASSERT_TRUE(HorseSelect::onStage);
        EXPECT_EQ(HorseSelect::sMode, "StudOut");
        HorseSelect::undraw();
        Studfarm::clickStud(31);
        settle();
        EXPECT_EQ(dialog(),
                  "If you make this a private stud only your friends will be able to stud with this horse "
                  "(for 2 Tokens).");
        server.answer("horse-stud.php", "quote=950");
        tapAndSettle(c.button);
        EXPECT_EQ(dialog(), "A player breeding with this horse will earn you $950. Go ahead and list as a stud?");
        server.answer("horse-stud.php", "success=31");
        tapAndSettle("Yes");
        auto sent = queries("horse-stud.php");
        ASSERT_GE(sent.size(), 2u);
        EXPECT_EQ(sent[sent.size() - 2], c.quote);
        EXPECT_EQ(sent.back(), c.confirm);
        EXPECT_EQ(dialog(), "Your stallion is now listed as available for breeding.");
        EXPECT_EQ(game->getHorse(31).nStud, 1);
        EXPECT_EQ(Studfarm::currentPage, "BreedOrStud");
        Messages::clearMessages();
    }
}

TEST_F(StudfarmTest, AListingReplyWithAQuoteAndASuccessAsksFirstThenTells) {
    // Fills horse 31 in without a list request; "h0" is the prefix its keys carry, as in a
    // server's list.
    game->getHorse(31).populate({{"h0id", "31"}, {"h0gender", "3"}}, "h0");
    open();
    Studfarm::clickStud(31);
    settle();
    // Both texts come from this one reply, without a tap on Yes, and the question must stand
    // first.
    server.answer("horse-stud.php", "quote=950&success=31");
    tapAndSettle("Public");
    EXPECT_EQ(
        dialogTexts(),
        (std::vector<std::string>{"A player breeding with this horse will earn you $950. Go ahead and list as a stud?",
                                  "Your stallion is now listed as available for breeding."}));
}

}  // namespace
