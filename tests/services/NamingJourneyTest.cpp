/*
 * Drives the real client from its PLAY buttons to the stable, then names and colours horses
 * through the namer and the colour picker it opens. The tests compare the outcome in two places:
 * the client's own HorseData record and the row the server returns through serverRow. The screens
 * and the stable's horse list are statics that outlive a test, so SetUp has to end with the stable
 * showing and TearDown has to empty them before the next test starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "e2e/GameFixture.h"
#include "horses/Stables.h"
#include "platform/kit/TextInput.h"
#include "platform/scene/Quad.h"
#include "records/HorseData.h"
#include "services/ColourPicker.h"
#include "services/HorseNamer.h"
#include "shell/Utils.h"

namespace sendrix::testing {
namespace {

// The whole client against the real server: a new player, given an unnamed newborn, names and colours it.
class NamingJourney : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.start());
        ASSERT_TRUE(game.tap("PLAY")) << game.error();
        game.settle();
        ASSERT_TRUE(game.tap("PLAY NOW")) << game.error();
        ASSERT_TRUE(game.settle());
        ASSERT_TRUE(Stables::onStage);
        game.closeDialogs();
    }
    void TearDown() override {
        // Called whatever the test left open, since a failed assertion can stop the body with the
        // namer or the picker still up. They go in the reverse of the order they open.
        ColourPicker::undraw();
        HorseNamer::undraw();
        Stables::undraw();
        Stables::aHorses.clear();
    }

    // The admin command's newborn, and the stable drawn again with it in stall 3.
    HorseData& newborn() {
        // Starts at -1, so a command that never reports an exit code fails the check for 0.
        int code = -1;
        std::string out = game.server().admin({"give-horse", Utils::numberToText(game.game().nUserID)}, "", &code);
        EXPECT_EQ(code, 0) << out;
        // The command gives the horse on the server's side; the stable has to be loaded again
        // before the client holds a record of it.
        Stables::init();
        EXPECT_TRUE(game.settle());
        EXPECT_EQ(Stables::aHorses.size(), 3u);
        // A reference to the stable's own record, not a copy, so a test sees what the namer writes
        // into it. It must not be used after the list drops that record.
        return *Stables::aHorses.back();
    }
    // The namer on its horse, shown and its panel slid in.
    void openNamer(HorseData& horse, bool custom) {
        HorseNamer::init(horse, custom);
        // A failed ASSERT leaves this helper but not the test that called it, which is why the
        // callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(game.settle());
        game.advance(0.5);
        ASSERT_TRUE(HorseNamer::onStage);
    }
    static std::string field() { return HorseNamer::nameField ? HorseNamer::nameField->text() : "<none>"; }
    // Taps a swatch, a cell of the palette, then USE SELECTED; the cell's colour.
    std::uint32_t colourThrough(const std::string& swatch, int cell) {
        EXPECT_TRUE(game.tapName("swatch " + swatch)) << game.error();
        EXPECT_TRUE(ColourPicker::onStage);
        // Cells count from 0, so cell 20 needs at least 21 children. Without such a cell the
        // marker value comes back instead of a colour, before childAt is asked for something that
        // is not there.
        if (!ColourPicker::palette || ColourPicker::palette->numChildren() <= cell) return 0xDEADBEEF;
        auto* quad = dynamic_cast<platform::Quad*>(ColourPicker::palette->childAt(cell));
        // Read before the taps, because USE SELECTED closes the picker that holds the quad.
        std::uint32_t colour = quad->color();
        auto b = quad->boundsIn(nullptr);
        EXPECT_TRUE(game.tapAt(b.centre().x, b.centre().y));
        EXPECT_TRUE(game.tap("USE SELECTED")) << game.error();
        EXPECT_FALSE(ColourPicker::onStage);
        return colour;
    }
    // Counts from the start of the game, not since the last call, so a test compares with a
    // running total.
    int namingRequests() {
        auto all = game.requests();
        return int(std::count_if(all.begin(), all.end(), [](const std::string& l) {
            return l.find("/app/name-horse.php") != std::string::npos;
        }));
    }
    // What the server says of the own horse now, through the stable's own script.
    Vars serverRow(double horseId) {
        // The request carries the client's own token, so the server answers for the same player.
        game.server().token = game.game().sToken;
        auto r = game.server().post("get-stables.php", "uid=0");
        Vars row;
        for (int i = 0; i < std::stoi(r["horses"]); ++i) {
            // The reply numbers its horses from 0 and puts the number in front of the key: the
            // second horse's name is under h1name. A horse that is not listed leaves row unfilled.
            std::string p = "h" + std::to_string(i);
            if (r[p + "id"] != Utils::numberToText(horseId)) continue;
            for (const char* key : {"name", "col1", "col2", "col3", "col4", "colored"}) row[key] = r[p + key];
        }
        return row;
    }

    GameFixture game;
};

TEST_F(NamingJourney, ANewbornIsNamedWithASuggestionAndColouredThroughThePalette) {
    HorseData& horse = newborn();
    EXPECT_EQ(horse.nColored, 0);
    const double id = horse.nHorseID;
    // Not built yet: the horse screen's NAME action, which opens the namer as this does.
    ASSERT_NO_FATAL_FAILURE(openNamer(horse, false));
    ASSERT_TRUE(game.showsText("NAME YOUR HORSE"));
    const std::string first = field();
    EXPECT_FALSE(first.empty());
    ASSERT_TRUE(game.tapName("another name")) << game.error();
    ASSERT_TRUE(game.settle());
    const std::string second = field();
    EXPECT_FALSE(second.empty());
    EXPECT_NE(second, first) << "another name";

    // The two initialisers run from left to right, so the picker has closed on the hair colour
    // before the saddle swatch is tapped.
    std::uint32_t hair = colourThrough("Hair", 20), saddle = colourThrough("Saddle", 33);
    EXPECT_NE(horse.nCol1, hair) << "the record waits for the server";
    game.screenshot("e2e-namer-coloured");
    ASSERT_TRUE(game.tap("DONE")) << game.error();
    ASSERT_TRUE(game.settle());
    EXPECT_FALSE(HorseNamer::onStage);

    // The Hair swatch ends in nCol1 and Saddle in nCol3, and the server keeps them as col1 and
    // col3, written as decimal text.
    EXPECT_EQ(horse.sHorseName, second);
    EXPECT_EQ(horse.nCol1, hair);
    EXPECT_EQ(horse.nCol3, saddle);
    EXPECT_EQ(horse.nColored, 1);
    auto row = serverRow(id);
    EXPECT_EQ(row["name"], second);
    EXPECT_EQ(row["col1"], std::to_string(hair));
    EXPECT_EQ(row["col3"], std::to_string(saddle));
    EXPECT_EQ(row["colored"], "1");

    // The stall's name tag, as the stable refills its stalls when the horse screen closes.
    Stables::moveRight();
    EXPECT_TRUE(game.showsText(second)) << ::testing::PrintToString(game.texts());
}

TEST_F(NamingJourney, ACustomNamingTakesOneTokenAndBackLeavesEverythingAsItWas) {
    HorseData& horse = *Stables::aHorses.front();
    const double id = horse.nHorseID;
    // Copies, because horse is the live record and would otherwise be compared with itself after
    // the namer has run.
    const std::string before = horse.sHorseName;
    const double hair = horse.nCol1;
    const int tokens = game.game().nTokens;
    ASSERT_GT(tokens, 0);

    ASSERT_NO_FATAL_FAILURE(openNamer(horse, true));
    // Both a colour and the name are changed before going back, so the checks below prove that
    // neither reaches the record, the server or the token count.
    ASSERT_TRUE(game.tap("RANDOM COLORS"));
    ASSERT_TRUE(game.input(1, "Changed My Mind"));
    ASSERT_TRUE(game.back()) << game.error();
    ASSERT_TRUE(game.settle());
    EXPECT_FALSE(HorseNamer::onStage);
    EXPECT_TRUE(Stables::onStage) << "the stable beneath stays";
    EXPECT_EQ(namingRequests(), 0);
    EXPECT_EQ(horse.sHorseName, before);
    EXPECT_EQ(horse.nCol1, hair);
    EXPECT_EQ(game.game().nTokens, tokens);
    EXPECT_EQ(serverRow(id)["name"], before);

    ASSERT_NO_FATAL_FAILURE(openNamer(horse, true));
    ASSERT_TRUE(game.input(1, "Silver Lining"));
    game.screenshot("e2e-namer-custom");
    ASSERT_TRUE(game.tap("DONE"));
    ASSERT_TRUE(game.settle());
    EXPECT_FALSE(HorseNamer::onStage);
    // The count includes the first visit, so 1 means that going back sent nothing and DONE sent a
    // single request.
    EXPECT_EQ(namingRequests(), 1);
    EXPECT_EQ(horse.sHorseName, "Silver Lining");
    EXPECT_EQ(game.game().nTokens, tokens - 1) << "one token";
    EXPECT_EQ(serverRow(id)["name"], "Silver Lining");
    Stables::showHorses();
    EXPECT_TRUE(game.showsText("Silver Lining"));
}

}  // namespace
}  // namespace sendrix::testing
