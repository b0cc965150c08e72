#include "Journey.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "horses/Equip.h"
#include "horses/Horse.h"
#include "horses/HorsePortraitClip.h"
#include "horses/HorseSelect.h"
#include "horses/Stables.h"
#include "horses/Train.h"
#include "platform/kit/Label.h"
#include "platform/kit/TextInput.h"
#include "platform/scene/FrameClip.h"
#include "platform/scene/Quad.h"
#include "racing/Airport.h"
#include "racing/BarrierGate.h"
#include "racing/Betting.h"
#include "racing/BettingAmount.h"
#include "racing/RaceList.h"
#include "racing/RaceResults.h"
#include "racing/Races.h"
#include "records/HorseData.h"
#include "records/Numbers.h"
#include "records/RaceData.h"
#include "services/ColourPicker.h"
#include "services/HorseNamer.h"
#include "services/Market.h"
#include "services/SaddlePainter.h"
#include "services/Shop.h"
#include "services/Studfarm.h"
#include "shell/Map.h"
#include "shell/StatusBar.h"
#include "shell/Utils.h"

namespace sendrix::testing {
namespace {

// The journey's own horses, by what they do in it: the starter mare is cared for, equipped and bred, the
// starter stallion covers her and races, the bought newborn is named.
struct Stable {
    std::string mare, stallion, newborn;
    std::string newbornName = "Morning Journey";
    // The shoe and the saddle bought in the shop, as the server numbers them, and the saddle's colours
    // (cloth, pattern, number) as picked.
    std::string shoe, saddle;
    std::uint32_t cloth = 0, pattern = 0, number = 0;
    int64_t raceID = 0;
};

std::string idOf(const HorseData& horse) { return Utils::numberToText(horse.nHorseID); }
int64_t cashOf(Journey& j) {
    return queryNumber(j.game, "SELECT CAST(ROUND(cash * 100) AS INTEGER) FROM players WHERE id = " + j.playerID);
}
int64_t cents(double dollars) { return int64_t(std::llround(dollars * 100)); }
int64_t horseField(Journey& j, const std::string& column, const std::string& horse) {
    return queryNumber(j.game, "SELECT " + column + " FROM horses WHERE id = " + horse);
}
// How far a cool-down reaches past the player's last request, in game seconds.
int64_t coolDown(Journey& j, const std::string& column, const std::string& horse) {
    return horseField(j, column, horse) -
        queryNumber(j.game, "SELECT last_seen_at FROM players WHERE id = " + j.playerID);
}
// The corner money the town map shows, and that it is the server's.
void cornerMoneyIsTheServers(Journey& j) {
    auto& game = j.game;
    EXPECT_EQ(cents(game.game().nCash), cashOf(j)) << "the client's cash is the server's";
    EXPECT_TRUE(game.showsText("$" + Numbers::niceNumber(game.game().nCash))) << ::testing::PrintToString(game.texts());
}

// Until the replies are in and the screen has faded in. The race-day screen is never idle: its clock runs on.
void settled(GameFixture& game) {
    if (Races::onStage) return clientClock(1);
    ASSERT_TRUE(game.settle()) << game.error();
}
void tapText(GameFixture& game, const std::string& text) {
    ASSERT_TRUE(game.tap(text)) << game.error() << " " << ::testing::PrintToString(game.texts());
    ASSERT_NO_FATAL_FAILURE(settled(game));
}
void answer(GameFixture& game, const std::string& question, const std::string& button) {
    ASSERT_TRUE(game.dialogAsked(question)) << question << " " << ::testing::PrintToString(game.dialogTexts());
    ASSERT_NO_FATAL_FAILURE(tapText(game, button));
}
// The dialog showing says this; it is closed.
void told(GameFixture& game, const std::string& text) {
    ASSERT_TRUE(game.dialogAsked(text)) << text << " " << ::testing::PrintToString(game.dialogTexts());
    game.closeDialogs();
}

// The back key down to the town map.
void toTheMap(GameFixture& game) {
    for (int i = 0; i < 6 && !Map::onStage; ++i) {
        ASSERT_TRUE(game.back()) << game.error();
        ASSERT_NO_FATAL_FAILURE(settled(game));
    }
    ASSERT_TRUE(Map::onStage) << "the back key never reached the town map; " << backKeyState(game);
}
// A place of the town map; its row is swiped into view first.
void openFromMap(GameFixture& game, const std::string& row) {
    ASSERT_NO_FATAL_FAILURE(toTheMap(game));
    const auto& places = Map::menuList->dataProvider();
    for (std::size_t i = 0; i < places.size(); ++i)
        if (places[i].text("text") == row) Map::menuList->scrollToDisplayIndex(int(i));
    game.advance(0.2);
    ASSERT_NO_FATAL_FAILURE(tapText(game, row));
}

// The own stable from the map, at the page showing stall (from 0) and the horse standing in it tapped.
void openStall(GameFixture& game, int stall) {
    if (!Stables::onStage) {
        ASSERT_NO_FATAL_FAILURE(openFromMap(game, "MY STABLES"));
    }
    ASSERT_TRUE(Stables::onStage);
    for (int i = 0; i < 4 && Stables::nPosition != stall / 2 * 2; ++i) {
        ASSERT_TRUE(game.tapName("right-arrow")) << game.error();
        ASSERT_NO_FATAL_FAILURE(settled(game));
    }
    auto& portrait = stall % 2 == 0 ? Stables::horse1 : Stables::horse2;
    ASSERT_NE(portrait, nullptr) << "no horse in stall " << stall;
    auto b = portrait->frameClip->boundsIn(nullptr);
    ASSERT_TRUE(game.tapAt(b.centre().x, b.centre().y)) << game.error();
    ASSERT_NO_FATAL_FAILURE(settled(game));
    ASSERT_TRUE(Horse::onStage);
}
// A row of the horse screen's menu, swiped into view and tapped.
void horseRow(GameFixture& game, const std::string& text) {
    ASSERT_TRUE(scrollToRow(game, "horse-menu", "text", text)) << text;
    ASSERT_NO_FATAL_FAILURE(tapText(game, text));
}
// A horse of the picker by its name, then the picker's action.
void pick(GameFixture& game, const std::string& mode, const std::string& name) {
    ASSERT_TRUE(HorseSelect::onStage) << mode;
    EXPECT_EQ(HorseSelect::sMode, mode);
    ASSERT_TRUE(scrollToRow(game, "horse-list", "tlLabel", name)) << name << " is offered";
    ASSERT_NO_FATAL_FAILURE(tapText(game, name));
    ASSERT_TRUE(game.tapName("picker-action")) << game.error();
    ASSERT_NO_FATAL_FAILURE(settled(game));
}

// 1. The mare's screen: fed, trained for strength through the trainer choice, brushed.
void careForTheMare(Journey& j, Stable& s) {
    auto& game = j.game;
    ASSERT_EQ(Stables::aHorses.size(), 2u);
    HorseData& mare = *Stables::aHorses[0];
    ASSERT_EQ(mare.nGender, 1) << "the first starter is the mare";
    s.mare = idOf(mare);
    s.stallion = idOf(*Stables::aHorses[1]);
    const int64_t health = horseField(j, "health", s.mare), happy = horseField(j, "happy", s.mare);
    const int64_t strength = horseField(j, "strength", s.mare), endurance = horseField(j, "endurance", s.mare);

    ASSERT_NO_FATAL_FAILURE(openStall(game, 0));
    EXPECT_TRUE(game.showsText(mare.sHorseName));
    game.screenshot("journey-a-01-horse");
    ASSERT_NO_FATAL_FAILURE(horseRow(game, "FEED"));
    game.closeDialogs();
    EXPECT_EQ(horseField(j, "health", s.mare), std::min<int64_t>(100, health + 20));
    EXPECT_EQ(mare.nHealth, horseField(j, "health", s.mare));
    EXPECT_NEAR(Horse::healthStatusBar->percent(), mare.nHealth / 100.0, 1e-6) << "the health bar shows it";
    EXPECT_GE(coolDown(j, "feed_ready_at", s.mare), 8 * 3600) << "fed again in eight game hours";
    EXPECT_LE(coolDown(j, "feed_ready_at", s.mare), 8 * 3600 + 600);

    ASSERT_NO_FATAL_FAILURE(horseRow(game, "TRAIN"));
    ASSERT_TRUE(Train::onStage) << "the trainer choice";
    game.screenshot("journey-a-02-trainer");
    ASSERT_NO_FATAL_FAILURE(tapText(game, "STRENGTH"));
    game.closeDialogs();
    EXPECT_FALSE(Train::onStage);
    EXPECT_EQ(horseField(j, "strength", s.mare), strength + 5) << "a strength session, nothing worn";
    EXPECT_EQ(horseField(j, "endurance", s.mare), endurance);
    EXPECT_GE(coolDown(j, "train_ready_at", s.mare), 8 * 3600);
    EXPECT_LE(coolDown(j, "train_ready_at", s.mare), 8 * 3600 + 600);

    ASSERT_NO_FATAL_FAILURE(horseRow(game, "BRUSH"));
    game.closeDialogs();
    EXPECT_EQ(horseField(j, "happy", s.mare), std::min<int64_t>(100, happy + 20));
    EXPECT_EQ(mare.nHappy, horseField(j, "happy", s.mare));
    EXPECT_NEAR(Horse::happyStatusBar->percent(), mare.nHappy / 100.0, 1e-6) << "the happiness bar shows it";
    EXPECT_GE(coolDown(j, "brush_ready_at", s.mare), 24 * 3600);
    EXPECT_LE(coolDown(j, "brush_ready_at", s.mare), 24 * 3600 + 600);

    auto rows = horseMenu();
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 3),
              (std::vector<std::string>{"FEED (8 hrs)", "TRAIN (8 hrs)", "BRUSH (24 hrs)"}))
        << "each care row waits out its cool-down";
    game.screenshot("journey-a-03-horse-cared-for");
}

// Taps a swatch of the saddle design, a cell of the palette and USE SELECTED; the cell's colour.
std::uint32_t paint(GameFixture& game, const std::string& swatch, int cell) {
    EXPECT_TRUE(game.tapName("swatch " + swatch)) << game.error();
    game.settle();
    EXPECT_TRUE(ColourPicker::onStage);
    if (!ColourPicker::palette || ColourPicker::palette->numChildren() <= cell) return 0xDEADBEEF;
    auto* quad = dynamic_cast<platform::Quad*>(ColourPicker::palette->childAt(cell));
    if (!quad) return 0xDEADBEEF;
    std::uint32_t colour = quad->color() & 0xFFFFFF;
    auto b = quad->boundsIn(nullptr);
    EXPECT_TRUE(game.tapAt(b.centre().x, b.centre().y)) << game.error();
    EXPECT_TRUE(game.tap("USE SELECTED")) << game.error();
    game.settle();
    EXPECT_FALSE(ColourPicker::onStage);
    return colour;
}
// The price a shop row shows ("$1,200").
std::string shownPrice(GameFixture& game, const std::string& name) {
    if (auto* list = namedList(game, "shop-list"))
        for (const auto& row : list->dataProvider())
            if (row.text("tlLabel") == name) return row.text("brLabel");
    ADD_FAILURE() << "the shop offers no " << name;
    return "";
}
// Dollars as the game writes them, in cents.
int64_t centsOf(std::string text) {
    std::erase_if(text, [](char c) { return c == '$' || c == ','; });
    return text.empty() ? 0 : cents(std::stod(text));
}

// 2. The shop: a shoe, then a saddle designed in the saddle painter, each for the price its row shows.
void shop(Journey& j, Stable& s) {
    auto& game = j.game;
    ASSERT_NO_FATAL_FAILURE(openFromMap(game, "SHOP"));
    ASSERT_TRUE(Shop::onStage);
    game.screenshot("journey-a-04-shop");

    const std::string shoe = "Fast Shoe", saddle = "Vertical Stripe Saddle";
    int64_t cash = cashOf(j);
    const std::string shoePrice = shownPrice(game, shoe), saddlePrice = shownPrice(game, saddle);
    ASSERT_GT(centsOf(shoePrice), 0) << shoePrice;
    ASSERT_GT(centsOf(saddlePrice), 0) << saddlePrice;
    ASSERT_TRUE(scrollToRow(game, "shop-list", "tlLabel", shoe));
    ASSERT_NO_FATAL_FAILURE(tapText(game, shoe));
    ASSERT_NO_FATAL_FAILURE(answer(game, shoePrice, "Buy"));
    game.closeDialogs();
    EXPECT_EQ(cashOf(j), cash - centsOf(shoePrice));
    EXPECT_EQ(cents(game.game().nCash), cash - centsOf(shoePrice));
    s.shoe = queryText(game, "SELECT id FROM items WHERE kind_id = 104 AND owner_id = " + j.playerID);
    EXPECT_FALSE(s.shoe.empty()) << "the shoe is the player's";

    cash = cashOf(j);
    ASSERT_TRUE(scrollToRow(game, "shop-list", "tlLabel", saddle));
    ASSERT_NO_FATAL_FAILURE(tapText(game, saddle));
    SaddlePainter& painter = SaddlePainter::instance();
    ASSERT_TRUE(painter.onStage) << "a saddle is designed first";
    EXPECT_TRUE(game.showsText("DESIGN YOUR SADDLE"));
    s.cloth = paint(game, "Saddle", 20);
    s.pattern = paint(game, "Pattern", 33);
    s.number = paint(game, "Number", 5);
    EXPECT_EQ(painter.colour(0), s.cloth);
    EXPECT_EQ(painter.colour(1), s.pattern);
    EXPECT_EQ(painter.colour(2), s.number);
    game.screenshot("journey-a-05-saddle-design");
    ASSERT_NO_FATAL_FAILURE(tapText(game, "DONE"));
    ASSERT_NO_FATAL_FAILURE(answer(game, saddlePrice, "Buy"));
    game.closeDialogs();
    EXPECT_EQ(cashOf(j), cash - centsOf(saddlePrice));
    s.saddle = queryText(game, "SELECT id FROM items WHERE kind_id = 401 AND owner_id = " + j.playerID);
    ASSERT_FALSE(s.saddle.empty()) << "the saddle is the player's";
    EXPECT_EQ(queryNumber(game, "SELECT spec1 FROM items WHERE id = " + s.saddle), s.cloth);
    EXPECT_EQ(queryNumber(game, "SELECT spec2 FROM items WHERE id = " + s.saddle), s.number);
    EXPECT_EQ(queryNumber(game, "SELECT spec3 FROM items WHERE id = " + s.saddle), s.pattern);

    ASSERT_NO_FATAL_FAILURE(toTheMap(game));
    cornerMoneyIsTheServers(j);
}

// Taps an inventory row of the equipment page by its item's name and equips it.
void equip(GameFixture& game, const std::string& name) {
    ASSERT_TRUE(scrollToRow(game, "equip-inventory", "label", name)) << name << " is in the inventory";
    ASSERT_NO_FATAL_FAILURE(tapText(game, name));
    ASSERT_NO_FATAL_FAILURE(answer(game, name, "Equip"));
    game.closeDialogs();
}

// 3. The equipment page: the mare wears the shoe and the designed saddle.
void equipTheMare(Journey& j, Stable& s) {
    auto& game = j.game;
    ASSERT_NO_FATAL_FAILURE(openStall(game, 0));
    ASSERT_NO_FATAL_FAILURE(horseRow(game, "EQUIP"));
    EXPECT_TRUE(game.showsText("equips left this hour")) << ::testing::PrintToString(game.texts());
    ASSERT_NO_FATAL_FAILURE(equip(game, "Fast Shoe"));
    ASSERT_NO_FATAL_FAILURE(equip(game, "Vertical Stripe Saddle"));
    game.screenshot("journey-a-06-equipped");
    EXPECT_EQ(queryText(game, "SELECT horse_id || '/' || slot FROM items WHERE id = " + s.shoe), s.mare + "/2");
    EXPECT_EQ(queryText(game, "SELECT horse_id || '/' || slot FROM items WHERE id = " + s.saddle), s.mare + "/1");
    EXPECT_EQ(horseField(j, "saddle_type", s.mare), 401);

    // The stable reads the mare again: her record carries the saddle in its colours.
    ASSERT_NO_FATAL_FAILURE(toTheMap(game));
    ASSERT_NO_FATAL_FAILURE(openFromMap(game, "MY STABLES"));
    HorseData& mare = *Stables::aHorses[0];
    EXPECT_EQ(idOf(mare), s.mare);
    EXPECT_EQ(mare.nSaddleType, 401);
    EXPECT_EQ(std::uint32_t(mare.nCol3), s.cloth);
    EXPECT_EQ(std::uint32_t(mare.nCol4), s.number);
    EXPECT_EQ(std::uint32_t(mare.nCol5), s.pattern);
}

// 4. The market: a newborn mare, then named by the player through the custom naming.
void buyAndNameANewborn(Journey& j, Stable& s) {
    auto& game = j.game;
    ASSERT_NO_FATAL_FAILURE(openFromMap(game, "MARKET"));
    ASSERT_TRUE(Market::onStage);
    EXPECT_TRUE(game.showsText("BUY OR SELL A HORSE"));
    for (const char* row : {"BUY HORSE", "NEWBORN", "NEXT", "MARE"}) ASSERT_NO_FATAL_FAILURE(tapText(game, row));
    ASSERT_NO_FATAL_FAILURE(tapText(game, Market::Breeders[0]));
    game.screenshot("journey-a-07-newborn-quote");
    ASSERT_TRUE(game.dialogAsked("A newborn rating 1 Mare will cost $1.5K"))
        << ::testing::PrintToString(game.dialogTexts());
    const int64_t cash = cashOf(j);
    ASSERT_NO_FATAL_FAILURE(answer(game, "A newborn rating 1 Mare will cost $", "Yes"));
    ASSERT_TRUE(Stables::onStage) << "the bought newborn waits in the own stable";
    ASSERT_NO_FATAL_FAILURE(told(game, "Your newborn is waiting in your stable. Give it a name!"));
    EXPECT_EQ(cashOf(j), cash - 150000);
    EXPECT_EQ(cents(game.game().nCash), cash - 150000);
    ASSERT_EQ(Stables::aHorses.size(), 3u);
    HorseData& foal = *Stables::aHorses[2];
    s.newborn = idOf(foal);
    EXPECT_EQ(queryNumber(game, "SELECT owner_id FROM horses WHERE id = " + s.newborn), std::stoll(j.playerID));
    EXPECT_EQ(horseField(j, "colored", s.newborn), 0) << "unnamed";

    const int tokens = game.game().nTokens;
    ASSERT_NO_FATAL_FAILURE(openStall(game, 2));
    EXPECT_EQ(horseMenu(), (std::vector<std::string>{"NAME", "CUSTOM", "PARENTAGE"}));
    ASSERT_NO_FATAL_FAILURE(horseRow(game, "CUSTOM"));
    ASSERT_NO_FATAL_FAILURE(answer(game, "Custom naming your horse costs 1 Token.", "Okay"));
    ASSERT_TRUE(HorseNamer::onStage);
    EXPECT_TRUE(game.showsText("NAME YOUR HORSE"));
    ASSERT_TRUE(game.typeInto("name", s.newbornName)) << game.error();
    game.screenshot("journey-a-08-naming");
    ASSERT_NO_FATAL_FAILURE(tapText(game, "DONE"));
    game.closeDialogs();
    EXPECT_FALSE(HorseNamer::onStage);
    EXPECT_EQ(queryText(game, "SELECT name FROM horses WHERE id = " + s.newborn), s.newbornName);
    EXPECT_EQ(horseField(j, "colored", s.newborn), 1);
    EXPECT_EQ(foal.sHorseName, s.newbornName);
    EXPECT_EQ(game.game().nTokens, tokens - 1) << "one token";
    EXPECT_EQ(queryNumber(game, "SELECT zbucks FROM players WHERE id = " + j.playerID), tokens - 1);

    ASSERT_NO_FATAL_FAILURE(toTheMap(game));
    ASSERT_NO_FATAL_FAILURE(openFromMap(game, "MY STABLES"));
    ASSERT_TRUE(game.tapName("right-arrow")) << game.error();
    ASSERT_NO_FATAL_FAILURE(settled(game));
    EXPECT_TRUE(game.showsText(s.newbornName)) << "the stall names it " << ::testing::PrintToString(game.texts());
    game.screenshot("journey-a-09-named-in-the-stable");
}

// 5. The stud farm: the mare covered by the own stallion for the vet fees; the foal waits on the stud farm.
void breedTheMare(Journey& j, Stable& s) {
    auto& game = j.game;
    ASSERT_NO_FATAL_FAILURE(openFromMap(game, "STUD FARM"));
    ASSERT_TRUE(Studfarm::onStage);
    ASSERT_NO_FATAL_FAILURE(tapText(game, "BREED HORSES"));
    ASSERT_NO_FATAL_FAILURE(tapText(game, "OWN HORSE"));
    const std::string stallion = queryText(game, "SELECT name FROM horses WHERE id = " + s.stallion);
    const std::string mare = queryText(game, "SELECT name FROM horses WHERE id = " + s.mare);
    ASSERT_NO_FATAL_FAILURE(pick(game, "Stud", stallion));
    ASSERT_NO_FATAL_FAILURE(pick(game, "BreedableMares", mare));
    game.screenshot("journey-a-10-vet-fees");
    const int64_t cash = cashOf(j);
    ASSERT_NO_FATAL_FAILURE(answer(game, "$750 in vet fees.  Go ahead?", "Yes"));
    ASSERT_NO_FATAL_FAILURE(told(game, mare + " is in foal. The foal will arrive in your stable in a day."));
    EXPECT_EQ(cashOf(j), cash - 75000) << "the vet fees";
    EXPECT_EQ(cents(game.game().nCash), cash - 75000);
    const std::string foal =
        queryText(game, "SELECT id FROM horses WHERE dam_id = " + s.mare + " AND sire_id = " + s.stallion);
    ASSERT_FALSE(foal.empty()) << "the server holds the foal";
    EXPECT_EQ(queryNumber(game, "SELECT owner_id FROM horses WHERE id = " + foal), std::stoll(j.playerID));
    EXPECT_GT(queryNumber(game,
                          "SELECT born_at - last_seen_at FROM horses, players WHERE horses.id = " + foal +
                              " AND players.id = " + j.playerID),
              0)
        << "not born yet";
    EXPECT_EQ(horseField(j, "studfarm_until", foal), horseField(j, "born_at", foal)) << "on the stud farm till then";
}

// The race list over the race-day screen, opened afresh so that its rows say what the server says now.
void openRaceList(GameFixture& game) {
    // A race of the computer stables can finish at any moment and put its results board over the button, as it
    // would under a player's finger: the board is put away again first, as a player does.
    bool tapped = false;
    for (int boards = 0; boards < 3 && !tapped; ++boards) {
        while (RaceList::onStage || RaceResults::onStage) ASSERT_TRUE(game.back()) << game.error();
        clientClock(0.5);
        game.closeDialogs();
        ASSERT_TRUE(Races::onStage);
        const int asked = requestsOf(game, "get-races.php");
        tapped = game.tap("RACE LIST");
        ASSERT_TRUE(tapped || RaceResults::onStage) << game.error() << " " << ::testing::PrintToString(game.texts());
        // A board that comes up between the finger's touch and its lift takes the tap: the list is never asked
        // for, and the board is put away before the button is tapped again.
        if (tapped && RaceResults::onStage)
            tapped = pacedUntil([&] { return requestsOf(game, "get-races.php") > asked; }, 5);
    }
    ASSERT_TRUE(tapped) << "a results board came up each time";
    ASSERT_TRUE(pacedUntil([] { return RaceList::onStage && !RaceList::aRaces.empty(); }, 10))
        << RaceList::onStage << " " << RaceList::aRaces.size() << ::testing::PrintToString(game.texts());
    clientClock(1);
}
RaceData* listed(int64_t raceID) {
    for (RaceData* race : RaceList::aRaces)
        if (int64_t(race->nRaceID) == raceID) return race;
    return nullptr;
}
// Taps a race's row, swiped into view.
void tapRace(GameFixture& game, const RaceData& race) {
    ASSERT_TRUE(RaceList::list());
    const auto at = std::find(RaceList::aRaces.begin(), RaceList::aRaces.end(), &race);
    ASSERT_NE(at, RaceList::aRaces.end());
    const std::string row = "#" + std::to_string(race.nShortID);
    // A race of the computer stables finishing behind the list can put its results board over the row, as it
    // would under a player's finger: the board is put away first, as a player does.
    bool tapped = false;
    for (int boards = 0; boards < 3 && !tapped; ++boards) {
        while (RaceResults::onStage) ASSERT_TRUE(game.back()) << game.error();
        RaceList::list()->scrollToDisplayIndex(int(at - RaceList::aRaces.begin()));
        clientClock(0.2);
        tapped = game.tap(row);
        ASSERT_TRUE(tapped || RaceResults::onStage) << game.error() << " " << ::testing::PrintToString(game.texts());
    }
    ASSERT_TRUE(tapped) << "a results board came up each time";
    clientClock(1);
}

// 6. The race list: the stallion entered in the first race taking entries, for its fee.
void enterARace(Journey& j, Stable& s) {
    auto& game = j.game;
    ASSERT_NO_FATAL_FAILURE(openFromMap(game, "RACES"));
    ASSERT_TRUE(pacedUntil([] { return Races::bSceneDrawn; }, 20)) << "the race-day screen";
    ASSERT_TRUE(Races::onStage);
    ASSERT_NO_FATAL_FAILURE(openRaceList(game));
    game.screenshot("journey-a-11-race-list");
    // The first race taking entries that the stallion may run in (an open race or one for his group) and that
    // still will when the entry is sent: entries close 50 s before the start at this time scale.
    const int group = int(horseField(j, "grp", s.stallion));
    RaceData* open = nullptr;
    for (RaceData* race : RaceList::aRaces)
        if (race->nStatus == 1 && race->nTimeToRace >= 60 && (race->nSpecial1 == 1 || race->nSpecial1 == group + 1)) {
            open = race;
            break;
        }
    ASSERT_NE(open, nullptr) << "a race the stallion may enter takes entries";
    s.raceID = int64_t(open->nRaceID);
    const std::string raceID = std::to_string(s.raceID);
    const std::string number = "#" + std::to_string(open->nShortID);
    const int64_t fee = cents(queryNumber(game, "SELECT entry_fee * 100 FROM races WHERE id = " + raceID) / 100.0);
    const int64_t cash = cashOf(j);
    // The list opens at the first race not run yet; the open one is swiped into view.
    ASSERT_TRUE(RaceList::list());
    RaceList::list()->scrollToDisplayIndex(
        int(std::find(RaceList::aRaces.begin(), RaceList::aRaces.end(), open) - RaceList::aRaces.begin()));
    game.advance(0.2);
    ASSERT_NO_FATAL_FAILURE(tapText(game, number));
    const std::string stallion = queryText(game, "SELECT name FROM horses WHERE id = " + s.stallion);
    ASSERT_NO_FATAL_FAILURE(pick(game, "RaceEntry", stallion));
    if (game.dialogAsked("This horse is fatigued")) {
        ASSERT_NO_FATAL_FAILURE(tapText(game, "Race It"));
    }
    EXPECT_FALSE(game.dialogAsked("Race Entry")) << "refused: " << ::testing::PrintToString(game.dialogTexts());
    game.closeDialogs();
    EXPECT_EQ(
        queryNumber(game, "SELECT COUNT(*) FROM runners WHERE race_id = " + raceID + " AND horse_id = " + s.stallion),
        1)
        << "the server holds the entry";
    EXPECT_EQ(cashOf(j), cash - fee) << "the entry fee";
    EXPECT_EQ(cents(game.game().nCash), cash - fee);
    EXPECT_EQ(game.game().getRace(double(s.raceID)).nHasHorse, std::stod(s.stallion));
    game.screenshot("journey-a-12-entered");
}

// 7. Race day: a bet on the stallion's race, the race watched to the results board, the prize and the
// bet paid. At the journey's time scale a race comes every 15 s and closes 30 s before its start, so the race
// the screen shows next is always past its betting: the bet goes through the screen's race list, while the
// stallion's race takes bets, and the screen is opened again when his race is the next.
void raceDay(Journey& j, Stable& s) {
    auto& game = j.game;
    const std::string raceID = std::to_string(s.raceID);
    ASSERT_TRUE(Races::onStage);
    RaceData* race = nullptr;
    for (int tries = 0; tries < 40; ++tries) {
        ASSERT_NO_FATAL_FAILURE(openRaceList(game));
        race = listed(s.raceID);
        ASSERT_NE(race, nullptr) << "the entered race is listed";
        ASSERT_LE(race->nStatus, 2) << "betting on the entered race closed unseen";
        if (race->nStatus == 2) break;
        ASSERT_TRUE(game.back()) << game.error();
        pacedUntil([] { return false; }, 2);
    }
    ASSERT_EQ(race->nStatus, 2) << "the entered race takes bets";
    const HorseData& stallion = game.game().getHorse(std::stod(s.stallion));
    ASSERT_NO_FATAL_FAILURE(tapRace(game, *race));
    ASSERT_TRUE(Betting::onStage) << "the betting screen of the entered race";
    EXPECT_TRUE(game.showsText("Bet on race #" + std::to_string(race->nShortID)));
    EXPECT_TRUE(game.showsText(stallion.sHorseName)) << "the stallion among the runners";
    int number = 0;
    for (std::size_t i = 0; i < race->aHorses.size(); ++i)
        if (idOf(*race->aHorses[i]) == s.stallion) number = int(i) + 1;
    ASSERT_GT(number, 0) << "the stallion runs";
    EXPECT_EQ(
        queryNumber(game, "SELECT barrier FROM runners WHERE race_id = " + raceID + " AND horse_id = " + s.stallion),
        number)
        << "the runner's number is its barrier";
    // A show bet on every runner: three of them finish in the first three, so the bet pays whoever wins.
    for (std::size_t n = 1; n <= race->aHorses.size(); ++n)
        ASSERT_TRUE(game.tapName("horse" + std::to_string(n))) << game.error();
    ASSERT_TRUE(game.tapName("bet-type")) << game.error();
    game.advance(0.5);
    game.screenshot("journey-a-13-bet-type");
    ASSERT_TRUE(game.tap("Show")) << game.error() << " " << ::testing::PrintToString(game.texts());
    game.advance(0.5);
    EXPECT_TRUE(game.showsText("Show: ")) << "the show odds " << ::testing::PrintToString(game.texts());
    ASSERT_TRUE(game.tap("NEXT")) << game.error();
    clientClock(1);
    ASSERT_TRUE(BettingAmount::onStage);
    game.screenshot("journey-a-13-stake");
    const int64_t beforeBet = cashOf(j);
    ASSERT_TRUE(game.tap("BET")) << game.error();
    clientClock(0.5);
    ASSERT_TRUE(game.dialogAsked("Make this bet for $")) << ::testing::PrintToString(game.dialogTexts());
    ASSERT_TRUE(game.tap("Yes")) << game.error();
    clientClock(1);
    ASSERT_TRUE(game.dialogAsked("Your bet has been placed.")) << ::testing::PrintToString(game.dialogTexts());
    game.closeDialogs();
    const std::string bet =
        queryText(game, "SELECT id FROM bets WHERE race_id = " + raceID + " AND player_id = " + j.playerID);
    ASSERT_FALSE(bet.empty()) << "the server holds the bet";
    EXPECT_EQ(queryText(game, "SELECT kind || '/' || runners FROM bets WHERE id = " + bet), "3/1,2,3,4,5,6");
    const int64_t stake =
        6 * queryNumber(game, "SELECT CAST(ROUND(stake * 100) AS INTEGER) FROM bets WHERE id = " + bet);
    EXPECT_GT(stake, 0);
    EXPECT_EQ(cashOf(j), beforeBet - stake);
    EXPECT_EQ(cents(game.game().nCash), beforeBet - stake);

    // Back to the map; the race-day screen again once the race before the stallion's has started (races come
    // every 15 s), and once more should that race still be the next.
    ASSERT_NO_FATAL_FAILURE(toTheMap(game));
    pacedUntil([&] { return Utils::getTime(false) >= stallion.nEnteredTime - 13000; }, 90);
    for (int tries = 0; tries < 4; ++tries) {
        ASSERT_NO_FATAL_FAILURE(openFromMap(game, "RACES"));
        ASSERT_TRUE(pacedUntil([] { return Races::bSceneDrawn && Races::oRace; }, 20)) << "the race-day screen";
        if (int64_t(Races::oRace->nRaceID) == s.raceID) break;
        ASSERT_NO_FATAL_FAILURE(toTheMap(game));
        pacedUntil([] { return false; }, 1);
    }
    ASSERT_EQ(int64_t(Races::oRace->nRaceID), s.raceID) << "the stallion's race is the next";
    game.advance(1);
    EXPECT_TRUE(game.showsText("to jump")) << ::testing::PrintToString(game.texts());
    EXPECT_TRUE(game.showsText(stallion.sHorseName));
    game.screenshot("journey-a-14-countdown");

    // The gates open as the countdown the server gave ends; after that the client runs it as fast as it draws.
    ASSERT_TRUE(pacedUntil(gatesOpen, 30)) << "the race starts";
    const int results = requestsOf(game, "get-race.php");
    clientClock(10);
    game.screenshot("journey-a-15-race");
    clientClock(10);
    for (int i = 0; i < 60 * 60 && !Races::bRaceResultsShown; ++i) clientClock(1.0 / 60);
    ASSERT_TRUE(Races::bRaceResultsShown) << "the run ends on screen";
    // The run went faster than the server's clock: the board comes once the server has run the race, in the
    // server's time.
    ASSERT_TRUE(pacedUntil([] { return RaceResults::onStage; }, 30)) << "the results board";
    EXPECT_GT(requestsOf(game, "get-race.php"), results) << "the results were asked for";
    game.advance(1);
    EXPECT_TRUE(game.showsText(stallion.sHorseName)) << "on the board " << ::testing::PrintToString(game.texts());
    game.screenshot("journey-a-16-results");

    const int64_t prize =
        cents(queryNumber(game,
                          "SELECT CAST(ROUND(prize_won * 100) AS INTEGER) FROM runners WHERE race_id = " + raceID +
                              " AND horse_id = " + s.stallion) /
              100.0);
    const int64_t payout = queryNumber(game, "SELECT CAST(ROUND(payout * 100) AS INTEGER) FROM bets WHERE id = " + bet);
    EXPECT_EQ(queryNumber(game, "SELECT COUNT(*) FROM bets WHERE settled_at IS NOT NULL AND id = " + bet), 1)
        << "the bet is settled";
    EXPECT_GT(payout, 0) << "a show bet on the whole field pays";
    ASSERT_NO_FATAL_FAILURE(tapText(game, "WINS"));
    EXPECT_TRUE(game.showsText("Show on #1,2,3,4,5,6"))
        << "the board's winning bets " << ::testing::PrintToString(game.texts());
    game.screenshot("journey-a-17-winning-bets");
    EXPECT_EQ(cashOf(j), beforeBet - stake + prize + payout) << "the prize and the bet's payout, once";
    EXPECT_EQ(cents(game.game().nCash), cashOf(j)) << "the client's cash after the race is the server's";
    while (RaceResults::onStage) ASSERT_TRUE(game.back()) << game.error();
    ASSERT_NO_FATAL_FAILURE(toTheMap(game));
    cornerMoneyIsTheServers(j);
    game.screenshot("journey-a-18-corner-money");
}

// 8. The airport: the other beginners' country, and its next race on the race-day screen.
void fly(Journey& j, Stable& s) {
    (void)s;
    auto& game = j.game;
    const int64_t cash = cashOf(j);
    const std::string home = queryText(game, "SELECT country_id FROM players WHERE id = " + j.playerID);
    const std::string away = queryText(game, "SELECT name FROM countries WHERE level = 1 AND id <> " + home);
    ASSERT_FALSE(away.empty());
    ASSERT_NO_FATAL_FAILURE(openFromMap(game, "AIRPORT"));
    ASSERT_TRUE(Airport::instance().onStage);
    for (const char* row : {"FIND COUNTRY", "BEGINNER", "MANUALLY SELECT"}) ASSERT_NO_FATAL_FAILURE(tapText(game, row));
    game.screenshot("journey-a-19-airport");
    ASSERT_TRUE(game.tap(away)) << game.error() << " " << ::testing::PrintToString(game.texts());
    ASSERT_TRUE(pacedUntil([] { return Races::onStage && Races::bSceneDrawn && Races::oRace; }, 20))
        << "the race-day screen of the new country";
    game.closeDialogs();
    const std::string there = queryText(game, "SELECT id FROM countries WHERE name = '" + away + "'");
    EXPECT_EQ(queryText(game, "SELECT country_id FROM players WHERE id = " + j.playerID), there);
    EXPECT_EQ(Utils::numberToText(game.game().nCountryID), there);
    EXPECT_EQ(queryText(game, "SELECT country_id FROM races WHERE id = " + Utils::numberToText(Races::oRace->nRaceID)),
              there)
        << "its next race";
    // The race info names the new country. A race every 15 s may start within moments of arriving: while it
    // runs, the track takes the screen and the info is hidden until the next race.
    clientClock(0.5);
    ASSERT_TRUE(Races::txtCountryName);
    EXPECT_EQ(Races::txtCountryName->text(), away);
    if (!gatesOpen()) {
        EXPECT_TRUE(game.showsText(away)) << ::testing::PrintToString(game.texts());
    }
    EXPECT_EQ(cashOf(j), cash) << "a flight between beginners' countries is free, and no bet is paid twice";
    game.screenshot("journey-a-20-new-country");
}

}  // namespace

void stableAndRacingSteps(Journey& journey) {
    Stable stable;
    ASSERT_NO_FATAL_FAILURE(careForTheMare(journey, stable));
    ASSERT_NO_FATAL_FAILURE(shop(journey, stable));
    ASSERT_NO_FATAL_FAILURE(equipTheMare(journey, stable));
    ASSERT_NO_FATAL_FAILURE(buyAndNameANewborn(journey, stable));
    ASSERT_NO_FATAL_FAILURE(breedTheMare(journey, stable));
    ASSERT_NO_FATAL_FAILURE(enterARace(journey, stable));
    ASSERT_NO_FATAL_FAILURE(raceDay(journey, stable));
    ASSERT_NO_FATAL_FAILURE(fly(journey, stable));
}

}  // namespace sendrix::testing
