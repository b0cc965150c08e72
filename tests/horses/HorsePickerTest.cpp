/*
 * Opens the horse picker on the themed stage and checks what it lists, what it shows in detail and
 * what it passes to its handler, mode by mode. Tests fill registry records through the fixture,
 * call HorseSelect::init, mostly by way of pick(), then read the static state of HorseSelect and
 * the named parts under its container. That state outlives a single case, so a loop has to close
 * the picker before the next one opens it. Handlers write the chosen ids into a local Chosen, and
 * the size of the back stack tells whether opening and closing balance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HorseFixture.h"
#include "horses/HorsePortraitImage.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/scene/Image.h"
#include "shell/Messages.h"

using namespace sendrix;

namespace {

// What the handler was called with, in order.
struct Chosen {
    // One entry per call, so comparing with a one-element vector also proves that the handler ran
    // once.
    std::vector<double> ids;
    // The handler holds a pointer to this object, so a Chosen has to outlive the picker that may
    // call it.
    HorseSelect::Handler handler() {
        return [this](double id) { ids.push_back(id); };
    }
};

}  // namespace

class PickerTest : public HorseTest {
protected:
    // The fixture's uid 5 stays, so this is the player's own horse. Each call fills record 601
    // again and returns the same object, which is why a test may compare a pointer with &mare().
    // The nbirth of 2 gives the row "Stallion Pill" in BirthPills mode.
    HorseData& mare() {
        return horse({{"id", "601"},
                      {"name", "Velvet Breeze"},
                      {"gender", "1"},
                      {"group", "3"},
                      {"rating", "61"},
                      {"prize", "2500"},
                      {"nbirth", "2"},
                      {"studcost", "1500"},
                      {"uname", "Larkspur Racing"}});
    }
    HorseData& stallion() {
        return horse({{"id", "602"},
                      {"name", "Storm Legend"},
                      {"gender", "3"},
                      {"group", "2"},
                      {"rating", "48"},
                      {"prize", "125000"},
                      {"studcost", "2000000"},
                      {"uname", "Kestrel Park"}});
    }
    void pick(std::vector<HorseData*> horses, HorseSelect::Handler handler, const std::string& mode,
              const std::string& title = "Select a horse") {
        HorseSelect::init(std::move(horses), std::move(handler), mode, title);
        show();
    }
    // Gives the texts of row i from the list's data, not from the drawn rows. The last one is "-"
    // when the row has no value key, which an empty value would not give; without a list, or with
    // i past the end, the result is empty.
    std::vector<std::string> row(int i) {
        auto* list = HorseSelect::container
            ? dynamic_cast<platform::List*>(findNamed(*HorseSelect::container, "horse-list"))
            : nullptr;
        if (!list || i >= int(list->dataProvider().size())) return {};
        const auto& r = list->dataProvider()[std::size_t(i)];
        return {r.text("tlLabel"), r.text("blLabel"), r.text("brLabel"), r.has("value") ? r.text("value") : "-"};
    }
    // Emits the button's signal directly, so the button's place on the stage plays no part here.
    // False means there was no button to tap.
    bool tapAction() {
        auto* button = HorseSelect::container
            ? dynamic_cast<platform::Button*>(findNamed(*HorseSelect::container, "picker-action"))
            : nullptr;
        if (!button) return false;
        // As a real tap does: the button stays alive while its handler closes the picker around it.
        auto keep = button->shared_from_this();
        button->onTriggered.emit();
        return true;
    }
    std::string actionLabel() {
        auto* button = HorseSelect::container
            ? dynamic_cast<platform::Button*>(findNamed(*HorseSelect::container, "picker-action"))
            : nullptr;
        return button ? button->label() : "";
    }
};

TEST_F(PickerTest, RowsDetailAndActionFollowTheMode) {
    struct Case {
        const char* mode;
        std::vector<std::string> mareRow;  // name, bottom left, bottom right, value
        std::string action;  // for the mare
        bool effects, owner, bars;
    };
    // StudPlayer and Buy show the rating and give their rows no value: the mare reads "R61" and
    // "-". The other modes show the prize money, 2500 as "$2.5K", with the horse's id as the
    // value. Stud, StudPlayer and Buy put the studcost of 1500 into the action as "$1.5K".
    const Case cases[] = {
        {"RaceEntry", {"Velvet Breeze", "G3 Mare", "$2.5K", "601"}, "RACE", true, false, true},
        {"Parentage", {"Velvet Breeze", "G3 Mare", "$2.5K", "601"}, "PARENTS", false, false, false},
        {"Rename", {"Velvet Breeze", "G3 Mare", "$2.5K", "601"}, "RENAME", false, false, true},
        {"Stud", {"Velvet Breeze", "G3 Mare", "$2.5K", "601"}, "PAY $1.5K", false, false, true},
        {"StudPlayer", {"Velvet Breeze", "G3 Mare", "R61", "-"}, "PAY $1.5K", false, true, true},
        {"Buy", {"Velvet Breeze", "G3 Mare", "R61", "-"}, "BUY $1.5K", false, true, true},
        {"Sell", {"Velvet Breeze", "G3 Mare", "$2.5K", "601"}, "SELL", true, false, true},
        {"StudOut", {"Velvet Breeze", "G3 Mare", "$2.5K", "601"}, "STUD", true, false, true},
        {"BreedableMares", {"Velvet Breeze", "G3 Mare", "$2.5K", "601"}, "SELECT", true, false, true},
        {"Science", {"Velvet Breeze", "G3 Mare", "$2.5K", "601"}, "SELECT", true, false, true},
        {"BirthPills", {"Velvet Breeze", "Stallion Pill", "$2.5K", "601"}, "SELECT", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        pick({&mare(), &stallion()}, {}, c.mode);
        EXPECT_EQ(row(0), c.mareRow);
        EXPECT_EQ(row(1)[0], "Storm Legend");
        EXPECT_EQ(HorseSelect::currentHorse, &mare()) << "the first horse in detail";
        EXPECT_EQ(actionLabel(), c.action);
        // The mare's nbirth puts this text into the effects row, so its absence shows that the
        // mode leaves the row out.
        EXPECT_EQ(shows("Stallion Birth Pill"), c.effects) << "the effects row";
        EXPECT_EQ(shows("Larkspur Racing"), c.owner) << "the owner's row";
        // Parentage is the one mode in the table without bars, and then the pointer has to be null
        // rather than left over from the case before.
        EXPECT_EQ(HorseSelect::healthStatusBar != nullptr, c.bars);
        for (const char* text : {"Velvet Breeze", "12 day old Group 3 Mare", "2.5K", "61", "1-4-2"})
            EXPECT_TRUE(shows(text)) << text;
        // An init on an open picker keeps the old rows and mode, so the next case needs it closed.
        HorseSelect::close();
    }
    // Prices of a million and more read short.
    pick({&stallion()}, {}, "Buy");
    EXPECT_EQ(actionLabel(), "BUY $2M");
    EXPECT_EQ(row(0)[2], "R48");
}

TEST_F(PickerTest, ATappedRowComesIntoDetailAndTheActionTakesIt) {
    Chosen chosen;
    pick({&mare(), &stallion()}, chosen.handler(), "Sell");
    auto* list = dynamic_cast<platform::List*>(findNamed(*HorseSelect::container, "horse-list"));
    ASSERT_NE(list, nullptr);
    list->setSelectedIndex(1);
    show(0.1);
    EXPECT_EQ(HorseSelect::currentHorse, &stallion());
    EXPECT_TRUE(shows("Storm Legend"));
    EXPECT_TRUE(shows("125K"));
    // Counted with the picker open, so its own back entry is included and has to be gone after the
    // action.
    const std::size_t before = game->backStack.size();
    ASSERT_TRUE(tapAction());
    EXPECT_EQ(chosen.ids, std::vector<double>{602});
    EXPECT_FALSE(HorseSelect::onStage);
    EXPECT_EQ(game->backStack.size(), before - 1);
}

// The fat key counts rest, not tiredness: at 10 the race is refused, at 11 and 49 the picker asks
// first, and at 50 the handler runs at once. Sell and Science ignore it even at 5 and 0.
TEST_F(PickerTest, ARaceEntryRefusesAWornOutHorseAndWarnsBeforeATiredOne) {
    struct Case {
        const char* mode;
        const char* fatigue;
        const char* dialog;  // "" when the handler runs at once
    };
    const Case cases[] = {
        {"RaceEntry", "10", "Too Tired"},
        {"RaceEntry", "11", "Warning"},
        {"RaceEntry", "49", "Warning"},
        {"RaceEntry", "50", ""},
        {"RaceEntry", "100", ""},
        {"Sell", "5", ""},
        {"Science", "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " at " + c.fatigue);
        clearDialogs();
        Chosen chosen;
        pick({&horse({{"fat", c.fatigue}})}, chosen.handler(), c.mode);
        ASSERT_TRUE(tapAction());
        auto shown = dialogs();
        if (*c.dialog) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].header, c.dialog);
            EXPECT_TRUE(chosen.ids.empty());
            EXPECT_TRUE(HorseSelect::onStage) << "the picker stays open";
            // A refused action leaves the picker with a handler that points to this round's
            // Chosen, so it is closed before that goes out of scope.
            HorseSelect::close();
        } else {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(chosen.ids, std::vector<double>{321});
            EXPECT_FALSE(HorseSelect::onStage);
        }
    }

    // "Race It" takes the tired horse without a second warning; "Cancel" nothing.
    clearDialogs();
    Chosen chosen;
    pick({&horse({{"fat", "30"}})}, chosen.handler(), "RaceEntry");
    ASSERT_TRUE(tapAction());
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].text,
              "This horse is fatigued and will race poorly.\n\nHorses recover from fatigue over "
              "time, or can be fed rare treats to recover.");
    // Copied, since the callback is run after clearDialogs() has dropped the dialog it came from.
    const auto options = dialogs()[0].options;
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].label, "Race It");
    EXPECT_EQ(options[1].label, "Cancel");
    clearDialogs();
    options[0].triggered();
    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(chosen.ids, std::vector<double>{321});
    EXPECT_EQ(Tutorial::sCurrentTriggerName, "Horselist");
}

// Tiles show a tenth of the value with the rest cut off, 45 as 4 and 59 as 5, and boosters add one
// to it, so 10 reads 2. Below 10 the own horse offers the unlock button instead; with uid 77
// neither appears.
TEST_F(PickerTest, StatTilesUseWholeNumbersAndOnlyTheOwnHorseHasThem) {
    struct Case {
        Row row;
        bool unlock;
        std::string strength;  // "" for no tiles
    };
    const Case cases[] = {
        {{{"str", "9"}}, true, ""},
        {{{"str", "10"}}, false, "1"},
        {{{"str", "10"}, {"boosters", "2"}}, false, "2"},
        {{{"str", "45"}}, false, "4"},
        {{{"str", "59"}, {"end", "75"}}, false, "5"},
        {{{"str", "45"}, {"uid", "77"}}, false, ""},
        {{{"str", "3"}, {"uid", "77"}}, false, ""},
    };
    int id = 650;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.row));
        Row row = c.row;
        row["id"] = std::to_string(++id);  // a record of its own: a record keeps what earlier fills said
        pick({&horse(row)}, {}, "Sell");
        EXPECT_EQ(shows("UNLOCK HORSE STATS"), c.unlock);
        EXPECT_EQ(shows("Preference"), !c.strength.empty());
        if (!c.strength.empty()) {
            // The tile is looked for as a whole text, since a search for part of one would find
            // "4" in the rating 42.
            auto shown = texts();
            EXPECT_NE(std::find(shown.begin(), shown.end(), c.strength), shown.end())
                << ::testing::PrintToString(shown);
        }
        HorseSelect::close();
    }
}

TEST_F(PickerTest, InitWhileOpenKeepsTheScreenAndTakesTheNewHandler) {
    Chosen first, second;
    const std::size_t before = game->backStack.size();
    pick({&mare(), &stallion()}, first.handler(), "Sell", "Select horse to list for sale");
    HorseSelect::init({&stallion()}, second.handler(), "Parentage", "Parentage for Nobody");
    show(0.1);
    EXPECT_EQ(game->backStack.size(), before + 1) << "one back entry";
    EXPECT_TRUE(shows("Select horse to list for sale")) << "the titles stay";
    EXPECT_TRUE(shows("Velvet Breeze")) << "and the rows";
    EXPECT_EQ(actionLabel(), "SELL");
    ASSERT_TRUE(tapAction());
    EXPECT_TRUE(first.ids.empty());
    // 601 is the mare from the first list; the second call offered the stallion, 602.
    EXPECT_EQ(second.ids, std::vector<double>{601}) << "the new handler, with the horse shown";

    pick({&mare()}, first.handler(), "Sell");
    HorseSelect::init({&stallion()}, second.handler(), "Sell");
    // Runs the newest back entry. A second entry from the repeated init would leave the count one
    // too high.
    game->backStack.back()();
    EXPECT_FALSE(HorseSelect::onStage) << "one back closes it";
    EXPECT_EQ(game->backStack.size(), before);

    // An empty list opens nothing and pushes no back entry.
    HorseSelect::init({}, first.handler(), "RaceEntry");
    EXPECT_FALSE(HorseSelect::onStage);
    EXPECT_EQ(game->backStack.size(), before);
}

TEST_F(PickerTest, TheDetailPortraitOfABoostedHorseDoesNotGlow) {
    HorseData& boosted = horse({{"id", "604"}, {"name", "Red Rocket"}, {"boosters", "2"}});
    Chosen chosen;
    pick({&boosted}, chosen.handler(), "Sell");
    auto* portrait = dynamic_cast<platform::Container*>(findNamed(*HorseSelect::container, "portrait"));
    ASSERT_NE(portrait, nullptr);
    ASSERT_GT(portrait->numChildren(), 0);
    auto* image = dynamic_cast<platform::Image*>(portrait->childAt(0));
    ASSERT_TRUE(image && image->texture());
    const platform::Bitmap& shown = image->texture()->source();
    // Draws the same horse at the shown width with its own gender and colours; the booster count
    // is the one thing that varies.
    auto drawn = [&](int boosters) {
        return HorsePortraitImage::drawBitmap(shown.width, boosted.nGender, boosted.nCol1, boosted.nCol2, true, true,
                                              true, false, boosters);
    };
    EXPECT_EQ(shown.pixels, drawn(0).pixels) << "the plain portrait, without the red glow";
    // Proves that the boosters do change the pixels, without which the equality above would say
    // little.
    EXPECT_NE(shown.pixels, drawn(boosted.nBoosters).pixels);
}

namespace {

// The picker on a desktop's and on a phone's stage.
class PickerSizes : public HorseTest, public ::testing::WithParamInterface<StableScreen> {
protected:
    PickerSizes() : HorseTest(GetParam()) {}
};

}  // namespace

// However long the detail side runs (two title lines, a subtitle, the owner's row, the stat tiles, the
// effects), the action stands whole inside the stage and outside every scrolling part, so a finger reaches it
// without scrolling anything first.
TEST_P(PickerSizes, TheActionStandsWholeInViewInEveryMode) {
    const float W = float(GetParam().width), H = float(GetParam().height);
    for (const char* mode : {"RaceEntry", "Parentage", "Rename", "Stud", "StudPlayer", "Buy", "Sell", "StudOut",
                             "BreedableMares", "Science", "BirthPills"}) {
        SCOPED_TRACE(mode);
        Chosen chosen;
        // Own and with a strength of 57, so the stat tiles appear, and with a fat of 90, so
        // RaceEntry takes it without a dialog that would hold up the tap.
        HorseData& own = horse({{"id", "611"}, {"boosters", "2"}, {"studcost", "1500"}, {"uname", "Larkspur Racing"}});
        HorseSelect::init({&own}, chosen.handler(), mode, "Race #12 - Maiden Stakes\n",
                          "Open to Group 1 and Group 2 horses rated 40 and over");
        show();
        auto* action = dynamic_cast<platform::Button*>(findNamed(*HorseSelect::container, "picker-action"));
        ASSERT_NE(action, nullptr);
        const platform::Rect box = action->boundsIn(nullptr);
        EXPECT_GE(box.x, 0.f);
        EXPECT_GE(box.y, 0.f);
        EXPECT_LE(box.right(), W);
        EXPECT_LE(box.bottom(), H) << "the action ends above the stage's bottom";
        // Walks all ancestors of the button. A scrolling one is accepted when the whole height of
        // the button lies in its view; with no such ancestor the loop checks nothing.
        for (platform::DisplayObject* up = action->parent(); up; up = up->parent())
            if (auto* scroller = dynamic_cast<platform::ScrollContainer*>(up)) {
                const platform::Rect view = scroller->boundsIn(nullptr);
                EXPECT_TRUE(box.y >= view.y && box.bottom() <= view.bottom())
                    << "the action from " << box.y << " to " << box.bottom() << " in a scrolling part from " << view.y
                    << " to " << view.bottom();
            }
        // Taps through the driver by the button's label, unlike tapAction(), which emits the
        // signal itself. The picker closes on it, so the button is not used afterwards.
        EXPECT_TRUE(screen.driver().tap(action->label())) << screen.driver().error();
        EXPECT_EQ(chosen.ids, std::vector<double>{611}) << "the tap took the horse";
        if (HorseSelect::onStage) HorseSelect::close();
    }
}

// The os becomes the end of each test's name, so it has to be unique in the list and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(BothSizes, PickerSizes,
                         ::testing::Values(StableScreen{1280, 720, 96, "desktop"},
                                           StableScreen{2340, 1080, 400, "android"}),
                         [](const auto& param) { return std::string(param.param.os); });
