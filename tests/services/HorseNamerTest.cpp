/*
 * Drives the horse naming dialog with simulated taps and typing against scripted server replies. A
 * test opens the dialog, acts on it and usually finishes through DONE, then compares the request
 * sent, the dialog's working copy in HorseNamer::oHorse and the record held by the game's
 * registry. Those two copies are meant to differ until a successful reply fills the record. The
 * dialog, palette, tutorial and message state is static, so tests close or clear what they leave
 * behind when more steps follow. Replies have to be scripted before the tap that asks for them,
 * and settle() has to run before the outcome is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ServicesTest.h"
#include "horses/Horse.h"
#include "platform/input/Key.h"
#include "platform/kit/Button.h"
#include "platform/kit/TextInput.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Image.h"
#include "platform/scene/Quad.h"
#include "shell/PlayerProfilePopup.h"

using namespace sendrix;

namespace {

constexpr double HorseId = 77;

class NamerTest : public ServicesTest {
protected:
    explicit NamerTest(StageSize size = {}) : ServicesTest(size) {
        // Scripted in the constructor because free naming asks for a suggestion as soon as it
        // opens. The plus sign in the reply is read back as a space.
        server.answer("random-name.php", "hname=Lucky+Star");
        HorseData& horse = game->getHorse(HorseId);
        // The colours are decimal RGB values: 3355443 is 0x333333, 13208892 is 0xC98D3C, 255 is
        // 0x0000FF and 16711680 is 0xFF0000. All four differ, so a swapped or copied colour shows
        // up in the checks. The "h0" argument is the prefix the keys carry.
        horse.populate({{"h0id", "77"},
                        {"h0name", "Unnamed Foal"},
                        {"h0col1", "3355443"},
                        {"h0col2", "13208892"},
                        {"h0col3", "255"},
                        {"h0col4", "16711680"},
                        {"h0col5", "4242"},
                        {"h0colored", "0"}},
                       "h0");
    }
    // Horse::onStage is static and outlives the fixture, so a test that stops early with the horse
    // screen up must not pass the flag on to the next one.
    ~NamerTest() override { Horse::onStage = false; }

    HorseData& horse() { return game->getHorse(HorseId); }
    // Opens the namer and waits for its first replies. The last call drops the sounds recorded so
    // far, so a later played() reports just what the test itself caused. A failed ASSERT here
    // leaves this helper, not the calling test.
    void open(bool custom = false) {
        HorseNamer::init(horse(), custom);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(HorseNamer::onStage);
        played();
    }
    static std::string field() { return HorseNamer::nameField ? HorseNamer::nameField->text() : "<none>"; }
    // Reads the colour actually drawn, for comparison with oHorse. The fallback 0xDEADBEEF lies
    // above 0xFFFFFF, so a missing swatch cannot match a real colour.
    std::uint32_t swatch(const std::string& label) {
        auto* image = dynamic_cast<platform::Image*>(findNamed(stage(), "swatch " + label));
        return image ? image->color() : 0xDEADBEEF;
    }
    platform::DisplayObject* picture() { return findNamed(stage(), "standing horse"); }
    // DONE pressed and answered.
    ScriptedServer::Seen done(const std::string& reply = "success=1&h0id=77&h0name=Lucky+Star&h0colored=1") {
        // Replaces any earlier answer for this address before the tap, so one test can name
        // several times with different replies.
        server.answer("name-horse.php", reply);
        EXPECT_TRUE(tap("DONE")) << driver().error();
        EXPECT_TRUE(settle());
        // Requests pile up over a test, so the last one belongs to this press. If nothing was sent
        // the result is a blank Seen, whose empty body differs from the "name=" of an empty name.
        auto sent = requests("name-horse.php");
        return sent.empty() ? ScriptedServer::Seen{} : sent.back();
    }
};

TEST_F(NamerTest, FreeNamingShowsSuggestionsThatCannotBeTypedOver) {
    open();
    EXPECT_TRUE(shows("NAME YOUR HORSE"));
    for (const char* label : {"Hair", "Body", "Saddle", "Number", "COPY", "RANDOM COLORS", "DONE"})
        EXPECT_TRUE(shows(label)) << label;
    EXPECT_EQ(field(), "Lucky Star") << "the first suggestion";
    ASSERT_EQ(requests("random-name.php").size(), 1u);
    EXPECT_EQ(ownQuery(requests("random-name.php")[0]), "") << "no query and no form";
    EXPECT_EQ(requests("random-name.php")[0].body, "");

    // The driver reports success even though the text stays put, so the check on the field is what
    // proves that typing has no effect.
    EXPECT_TRUE(driver().input(1, "My Own Name"));
    EXPECT_EQ(field(), "Lucky Star") << "the field takes no typing";

    for (const char* next : {"Misty+River", "Golden+Comet"}) {
        server.answer("random-name.php", std::string("hname=") + next);
        ASSERT_TRUE(tapName("another name"));
        ASSERT_TRUE(settle());
        std::string expected = next;
        // Each sample name holds a single plus sign, so one replacement gives the displayed form:
        // "Misty+River" becomes "Misty River".
        expected[expected.find('+')] = ' ';
        EXPECT_EQ(field(), expected) << "each tap, a new suggestion";
        EXPECT_EQ(played(), std::vector<std::string>{"soundClick2"});
    }
    // One request from opening and two from the taps.
    EXPECT_EQ(requests("random-name.php").size(), 3u);

    server.answer("random-name.php", "");
    ASSERT_TRUE(tapName("another name"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(field(), "") << "a reply without a name empties the field";
    screenshot("namer-free-1280x720");
}

TEST_F(NamerTest, CustomNamingTakesTwentyFiveTypedCharactersButNotTheHint) {
    open(true);
    EXPECT_TRUE(requests("random-name.php").empty()) << "nothing is suggested";
    // The hint is ordinary field text equal to EnterName, which is why DONE has to tell it apart
    // from a typed name.
    EXPECT_EQ(field(), HorseNamer::EnterName);
    screenshot("namer-custom-1280x720");

    ASSERT_TRUE(tap("DONE"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(requests("name-horse.php").empty()) << "the hint is not a name";
    EXPECT_TRUE(HorseNamer::onStage);
    EXPECT_TRUE(HorseNamer::nameField->hasFocus()) << "the field waits for the name";

    // Thirty characters go in, 26 letters and 4 digits, and the first 25 stay, which drops
    // "z0123". The refused DONE has left the field focused, and the hint is gone from the result.
    ASSERT_TRUE(driver().input(1, "Abcdefghijklmnopqrstuvwxyz0123"));
    EXPECT_EQ(field(), "Abcdefghijklmnopqrstuvwxy");
    // The empty reply counts as a refusal and closes the namer, so the next open(true) starts over
    // with a fresh hint.
    auto sent = done("");
    EXPECT_EQ(sent.body, "name=Abcdefghijklmnopqrstuvwxy");

    open(true);
    ASSERT_TRUE(tapName("name"));
    EXPECT_EQ(field(), "") << "a touch takes the hint away";
    ASSERT_TRUE(driver().input(1, "Rock & Roll"));
    // The space travels as %20 and the ampersand as %26. Sent raw, the ampersand would end the
    // name field at "Rock ".
    EXPECT_EQ(done("").body, "name=Rock%20%26%20Roll") << "the text unchanged, encoded by the request";

    open(true);
    ASSERT_TRUE(driver().input(1, ""));
    EXPECT_EQ(done("").body, "name=") << "an empty field is sent empty";
}

TEST_F(NamerTest, DoneSendsTheWorkingColoursInOrderAndNeverThePattern) {
    struct Case {
        const char* what;
        bool custom;
        double col1, col4;  // the record's hair and number colours
        std::string query;
    };
    const double Unset = HorseData::Unset;
    // 16777216 is 0x1000000, one above the largest RGB value. Its low 24 bits are zero, hence
    // black on the screen and col4=0 in the query. The custom case differs from the free one by
    // the leading rename=1.
    const Case cases[] = {
        {"free", false, 3355443, 16711680, "h=77&col1=3355443&col2=13208892&col3=255&col4=16711680"},
        {"custom", true, 3355443, 16711680, "rename=1&h=77&col1=3355443&col2=13208892&col3=255&col4=16711680"},
        {"an unset colour goes as 0", false, Unset, 16711680, "h=77&col1=0&col2=13208892&col3=255&col4=16711680"},
        {"the starting number colour draws black and goes as 0", false, 3355443, 16777216,
         "h=77&col1=3355443&col2=13208892&col3=255&col4=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set on the record before opening, because the namer works on a copy taken then. Both
        // colours are written on every pass, so nothing carries over from the previous case.
        horse().nCol1 = c.col1;
        horse().nCol4 = c.col4;
        open(c.custom);
        if (c.custom) {
            ASSERT_TRUE(driver().input(1, "Star"));
        }
        auto sent = done("");
        EXPECT_EQ(ownQuery(sent), c.query);
        EXPECT_EQ(sent.body, c.custom ? "name=Star" : "name=Lucky%20Star");
        EXPECT_FALSE(HorseNamer::onStage) << "a refusal closes the namer";
    }
}

TEST_F(NamerTest, DoneBeforeTheFirstSuggestionSendsAnEmptyName) {
    // Uses init directly, since open() would settle and let the suggestion arrive. The single
    // settle() below then delivers both replies, and the suggestion's handler has to cope with a
    // nameField that is already null.
    HorseNamer::init(horse());
    HorseNamer::clickDone();  // the suggestion is still on its way
    ASSERT_TRUE(settle());
    auto sent = requests("name-horse.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "name=");
    EXPECT_FALSE(HorseNamer::onStage);
    EXPECT_EQ(HorseNamer::nameField, nullptr) << "the late suggestion finds no field";
}

TEST_F(NamerTest, CopyAndRandomColoursChangeOnlyTheWorkingCopy) {
    open();
    // A colour change replaces the picture instead of repainting it, so this pointer goes stale
    // after COPY. It is compared afterwards, not dereferenced.
    auto* first = picture();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(tap("COPY"));
    EXPECT_EQ(played(), std::vector<std::string>{"soundClick2"});
    EXPECT_EQ(HorseNamer::oHorse.nCol3, 3355443) << "the saddle takes the hair";
    EXPECT_EQ(HorseNamer::oHorse.nCol4, 13208892) << "the number takes the body";
    EXPECT_EQ(HorseNamer::oHorse.nCol1, 3355443);
    EXPECT_EQ(HorseNamer::oHorse.nCol2, 13208892);
    EXPECT_EQ(swatch("Saddle"), 3355443u);
    EXPECT_EQ(swatch("Number"), 13208892u);
    EXPECT_NE(picture(), first) << "a new picture for the new colours";

    // Taken after COPY, when hair equals saddle and body equals number, so the comparison sees
    // what the random step alone changed.
    std::vector<double> before = {HorseNamer::oHorse.nCol1, HorseNamer::oHorse.nCol2, HorseNamer::oHorse.nCol3,
                                  HorseNamer::oHorse.nCol4};
    ASSERT_TRUE(tap("RANDOM COLORS"));
    std::vector<double> after = {HorseNamer::oHorse.nCol1, HorseNamer::oHorse.nCol2, HorseNamer::oHorse.nCol3,
                                 HorseNamer::oHorse.nCol4};
    EXPECT_NE(after, before);
    const char* labels[4] = {"Hair", "Body", "Saddle", "Number"};
    for (int i = 0; i < 4; ++i) {
        // Colours are stored as doubles. Staying within 0 to 0xFFFFFF keeps the conversion to a
        // 32-bit integer defined and comparable with the swatch.
        EXPECT_GE(after[std::size_t(i)], 0);
        EXPECT_LE(after[std::size_t(i)], 0xFFFFFF);
        EXPECT_EQ(swatch(labels[i]), std::uint32_t(after[std::size_t(i)])) << labels[i];
    }
    EXPECT_EQ(HorseNamer::oHorse.nCol5, 4242) << "the pattern colour stays";
    EXPECT_EQ(horse().nCol1, 3355443) << "the registry's record is not touched";
    EXPECT_EQ(horse().nCol3, 255);

    auto sent = done("");
    EXPECT_EQ(ownQuery(sent).find("col5"), std::string::npos);
    // The cast matters: std::to_string on a double would write 255 as "255.000000", which is not
    // how the query spells it.
    EXPECT_NE(ownQuery(sent).find("&col4=" + std::to_string(std::uint32_t(after[3]))), std::string::npos);
}

TEST_F(NamerTest, ASwatchOpensThePaletteOnItsColourAndTakesThePick) {
    open();
    ASSERT_TRUE(tapName("swatch Body"));
    EXPECT_EQ(played(), std::vector<std::string>{"soundClick3"});
    ASSERT_TRUE(ColourPicker::onStage);
    EXPECT_EQ(ColourPicker::selectedColor, 13208892u);
    EXPECT_TRUE(HorseNamer::onStage) << "the namer stays beneath";
    screenshot("palette-from-namer-1280x720");

    // Index 20 needs at least 21 children. The assertion stops the test before an out-of-range
    // cell is fetched.
    ASSERT_GT(ColourPicker::palette->numChildren(), 20);
    auto* cell = dynamic_cast<platform::Quad*>(ColourPicker::palette->childAt(20));
    auto b = cell->boundsIn(nullptr);
    const std::uint32_t colour = cell->color();  // the cell goes with the palette
    // Tapping a cell just selects it; the working copy changes on USE SELECTED. That is why the
    // old picture is fetched between the two steps.
    ASSERT_TRUE(driver().tapAt(b.centre().x, b.centre().y));
    auto* first = picture();
    ASSERT_TRUE(tap("USE SELECTED"));
    EXPECT_FALSE(ColourPicker::onStage);
    EXPECT_EQ(HorseNamer::oHorse.nCol2, colour);
    EXPECT_EQ(swatch("Body"), colour);
    EXPECT_NE(picture(), first);
    EXPECT_EQ(horse().nCol2, 13208892) << "not in the registry yet";

    // Back from the palette keeps the colour.
    ASSERT_TRUE(tapName("swatch Hair"));
    // Back closes the topmost screen alone: the palette goes without applying anything, and the
    // namer beneath keeps its own entry.
    ASSERT_TRUE(driver().key(platform::Key::Back));
    EXPECT_FALSE(ColourPicker::onStage);
    EXPECT_TRUE(HorseNamer::onStage);
    EXPECT_EQ(HorseNamer::oHorse.nCol1, 3355443);
}

TEST_F(NamerTest, AConfirmedNamingFillsTheRecordFromTheReply) {
    struct Case {
        const char* what;
        bool custom;
        std::string trigger;
    };
    for (const Case& c : {Case{"free", false, "Horse"}, Case{"custom", true, "Named"}}) {
        SCOPED_TRACE(c.what);
        // The previous pass left this at 1, so it is reset; otherwise the second pass could not
        // show that naming sets it.
        horse().nColored = 0;
        open(c.custom);
        if (c.custom) {
            ASSERT_TRUE(driver().input(1, "Bright Star"));
        }
        // Makes the working copy differ from the reply's 111 to 444, so the checks can tell which
        // of the two reached the record.
        ASSERT_TRUE(tap("RANDOM COLORS"));
        // The reply leaves out h0colored and h0col5 on purpose. The first still has to become 1,
        // while the pattern colour has to keep its old 4242.
        done(std::string("success=1&zbucks=9&h0id=77&h0name=") + (c.custom ? "Bright+Star" : "Lucky+Star") +
             "&h0col1=111&h0col2=222&h0col3=333&h0col4=444&h0uid=5");
        EXPECT_FALSE(HorseNamer::onStage);
        EXPECT_TRUE(game->backStack.empty());
        EXPECT_EQ(horse().sHorseName, c.custom ? "Bright Star" : "Lucky Star");
        EXPECT_EQ(horse().nCol1, 111) << "the server's colours, not the working copy's";
        EXPECT_EQ(horse().nCol4, 444);
        EXPECT_EQ(horse().nCol5, 4242);
        EXPECT_EQ(horse().nColored, 1) << "named, even where the reply leaves it out";
        EXPECT_EQ(Tutorial::sCurrentTriggerName, c.trigger);
    }
}

TEST_F(NamerTest, ARefusalOrAnUnreadableReplyChangesNoRecord) {
    struct Case {
        const char* what;
        std::string reply;
        std::string dialog;  // the server's text, shown
        std::string trigger;  // a naming the server confirmed is done, even when its horse cannot be read
    };
    // In the refusal, %23%23%23 decodes to "###", and the dialog text expected is the part after
    // it. Its trigger remains "Namer", the one set on opening, while the three success replies
    // move on to "Horse" although their ids are unusable.
    const Case cases[] = {
        {"refused", "message=Horse+Naming%23%23%23Please+take+one+of+the+names+suggested.&msgtype=1",
         "Please take one of the names suggested.", "Namer"},
        {"an id that is not a whole number", "success=1&h0id=7.5&h0name=Half+Horse", "", "Horse"},
        {"no id", "success=1&h0name=Nobody", "", "Horse"},
        {"a zero id", "success=1&h0id=0&h0name=Zero", "", "Horse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted before the reply, so a record created under a bad id such as 0 or 7.5 would show
        // as growth.
        const std::size_t records = game->aHorses.size();
        open();
        ASSERT_TRUE(tap("RANDOM COLORS"));
        done(c.reply);
        EXPECT_FALSE(HorseNamer::onStage) << "the namer closes";
        EXPECT_TRUE(game->backStack.empty());
        EXPECT_EQ(game->aHorses.size(), records) << "no record made";
        EXPECT_EQ(horse().sHorseName, "Unnamed Foal");
        EXPECT_EQ(horse().nCol1, 3355443);
        EXPECT_EQ(horse().nColored, 0);
        EXPECT_EQ(Tutorial::sCurrentTriggerName, c.trigger);
        EXPECT_EQ(dialogTexts(), c.dialog.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.dialog});
        Messages::clearMessages();
    }
}

TEST_F(NamerTest, TheCornerButtonsLeaveEverythingAsItWas) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        // With an entry already on the stack, a namer that removed too many or too few would leave
        // a size other than 1.
        game->addBack([] {});  // the screen beneath
        open();
        ASSERT_TRUE(tap("RANDOM COLORS"));
        // Discards the click of RANDOM COLORS, so the sound check below sees the back button's
        // alone.
        played();
        if (key)
            ASSERT_TRUE(driver().key(platform::Key::Back));
        else
            ASSERT_TRUE(tapName("back"));
        EXPECT_FALSE(HorseNamer::onStage);
        EXPECT_EQ(game->backStack.size(), 1u) << "only its own entry went";
        if (!key) {
            EXPECT_EQ(played(), std::vector<std::string>{"soundClick3"});
        }
        EXPECT_TRUE(requests("name-horse.php").empty());
        EXPECT_EQ(horse().nCol1, 3355443);
        EXPECT_EQ(horse().nCol3, 255);
        game->removeAllBack();
    }

    // The token corner button shows what a custom naming left.
    auto corner = std::make_shared<platform::LayoutGroup>();
    stage().add(corner);
    auto tokens = PlayerProfilePopup::init(*corner, "BR", true);
    // Starts at 10 so that the reply's zbucks=9 is a visible change, both in the game's count and
    // on the button.
    game->nTokens = 10;
    PlayerProfilePopup::update();
    open(true);
    ASSERT_TRUE(driver().input(1, "Bright Star"));
    done("success=1&zbucks=9&cash=500&h0id=77&h0name=Bright+Star");
    EXPECT_EQ(game->nTokens, 9);
    EXPECT_EQ(tokens->button->label(), "9");
    tokens->undraw();
}

TEST_F(NamerTest, TutorialLessonsFollowTheNamer) {
    // Set before opening, since it is the opening itself that brings up the lesson.
    Tutorial::nTutorialStep = 3;
    HorseNamer::init(horse());
    ASSERT_TRUE(settle());
    EXPECT_EQ(Tutorial::sCurrentTriggerName, "Namer");
    // Stops the test if no message is present, because the next check reads through the optional.
    ASSERT_TRUE(Messages::bAlertVisible && Messages::oCurrentMessage);
    EXPECT_EQ(Messages::oCurrentMessage->header, "HORSE CUSTOMIZATION") << "the lesson shows above the namer";
    Messages::closeAlert();
}

TEST_F(NamerTest, TheHorseScreenIsRebuiltOnlyWhileItIsUp) {
    // The horse screen really drawn beneath, not only its flag: a rebuild draws its horse again.
    for (bool up : {false, true}) {
        SCOPED_TRACE(up ? "horse screen up" : "horse screen down");
        if (up) {
            Horse::init(horse());
            ASSERT_TRUE(settle());
            ASSERT_TRUE(Horse::onStage);
        }
        open();
        done();
        EXPECT_FALSE(HorseNamer::onStage);
        EXPECT_EQ(Horse::onStage, up) << "the namer neither opens nor closes it";
        EXPECT_EQ(horse().sHorseName, "Lucky Star");
        // The namer has closed by now, so a match for the name has to come from the horse screen.
        EXPECT_EQ(shows("Lucky Star"), up) << "only a horse screen that is up shows the new name";
    }
    // The last pass leaves the horse screen up, and the fixture's destructor resets its flag
    // without taking it down.
    Horse::undraw();
}

TEST_F(NamerTest, AReplyAfterTheNamerClosedLeavesTheScreenBeneathAlone) {
    game->addBack([] {});
    HorseNamer::init(horse());
    ASSERT_TRUE(settle());
    server.answer("name-horse.php", "success=1&h0id=77&h0name=Lucky+Star");
    HorseNamer::clickDone();
    // Closing removes the namer's entry at once. If the late reply removed another, it would take
    // the one belonging to the screen beneath and the size would drop to 0.
    HorseNamer::close();  // gone before its reply
    ASSERT_TRUE(settle());
    EXPECT_EQ(game->backStack.size(), 1u) << "the screen beneath keeps its entry";
    EXPECT_EQ(horse().sHorseName, "Lucky Star") << "what the server did still reaches the record";
    EXPECT_FALSE(HorseNamer::onStage);
}

TEST_F(NamerTest, AConnectionFailureKeepsTheNamerOpenWithWhatThePlayerChose) {
    open(true);
    ASSERT_TRUE(driver().input(1, "Bright Star"));
    ASSERT_TRUE(tap("RANDOM COLORS"));
    const double hair = HorseNamer::oHorse.nCol1;
    const std::string site = Config::sSiteURL;
    Config::sSiteURL = "http://127.0.0.1:1/";  // nothing listens there
    ASSERT_TRUE(tap("DONE"));
    ASSERT_TRUE(settle());
    // Put back before the retry, which has to reach the scripted server again.
    Config::sSiteURL = site;
    EXPECT_TRUE(HorseNamer::onStage);
    EXPECT_EQ(field(), "Bright Star");
    EXPECT_EQ(HorseNamer::oHorse.nCol1, hair);
    EXPECT_EQ(dialogTexts(), std::vector<std::string>{"This application requires a working data connection."});
    Messages::clearMessages();

    auto sent = done("success=1&h0id=77&h0name=Bright+Star");
    EXPECT_EQ(sent.body, "name=Bright%20Star") << "DONE again";
    EXPECT_FALSE(HorseNamer::onStage);
}

// Repeats the fixture on a 2340 by 1080 stage. The size goes through the constructor because the
// stage is set up before a test body runs.
class PhoneNamerTest : public NamerTest {
protected:
    PhoneNamerTest() : NamerTest({2340, 1080, 400}) {}
};

TEST_F(PhoneNamerTest, BothModesFitAPhone) {
    for (bool custom : {false, true}) {
        open(custom);
        // Carries out pending layout first, so the bounds read below are the final ones.
        platform::Control::validateAll();
        for (const char* label : {"NAME YOUR HORSE", "RANDOM COLORS", "DONE", "Number"}) EXPECT_TRUE(shows(label));
        ASSERT_NE(picture(), nullptr);
        auto b = picture()->boundsIn(nullptr);
        // The picture's place is a share of the stage width: on a width of 1000 it would start at
        // 590, give or take 1, and be 320 wide, give or take 20.
        EXPECT_NEAR(b.x, 0.59f * width(), 1);
        EXPECT_NEAR(b.width, 0.32f * width(), 0.02f * width());
        screenshot(custom ? "namer-custom-2340x1080" : "namer-free-2340x1080");
        HorseNamer::close();
    }
}

}  // namespace
