/*
 * Checks when and with which functions a theme styles controls, and how controls gather
 * invalidations into validation passes. The styling tests register tagged functions on a theme,
 * add controls to the fixture's stage and compare the theme's log with the tags they expect.
 * Styling happens on a control's first addition to the stage, so names and functions must be in
 * place before that. The log grows across additions, so it is cleared between steps. The last test
 * counts passes on a control that invalidates itself from inside its own update.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/List.h"
#include "platform/kit/PickerList.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/kit/Slider.h"
#include "platform/kit/Theme.h"
#include "platform/kit/ToggleButton.h"
#include "platform/kit/ToggleSwitch.h"

namespace platform {
namespace {

// A theme that writes down which style function ran on which control.
struct RecordingTheme : Theme {
    std::vector<std::string> log;
    void record(const std::string& what) { log.push_back(what); }
    // Registers a function for class T under a style name; an empty name makes it the class
    // default. The function holds a pointer to this theme, so the theme must stay in place and
    // outlive any styling that can still call it.
    template <class T>
    void on(const std::string& name, const std::string& tag) {
        setInitializerForClass<T>([this, tag](T&) { record(tag); }, name);
    }
};

using KitStyling = KitTest;

// Order comes from the control's names, not from registration: "second" then "first" logs second,
// first, although "first" was registered earlier. Giving "second" twice logs it once. An unknown
// name is skipped and brings in the default only when no other name matched.
TEST_F(KitStyling, NamedFunctionsRunInTheOrderTheNamesWereAddedAndTheDefaultOnlyWhenNoneMatched) {
    RecordingTheme theme;
    theme.on<Button>("", "default");
    theme.on<Button>("first", "first");
    theme.on<Button>("second", "second");
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> expected;
    } cases[] = {
        {{}, {"default"}},
        {{"unknown"}, {"default"}},
        {{"second", "first"}, {"second", "first"}},
        {{"first", "unknown", "second"}, {"first", "second"}},
        {{"second", "second"}, {"second"}},
    };
    for (auto& c : cases) {
        theme.log.clear();
        auto b = std::make_shared<Button>();
        // Names go on before the control joins the stage, since that addition picks the functions.
        for (auto& n : c.names) b->addStyleName(n);
        stage().add(b);
        EXPECT_EQ(theme.log, c.expected) << "names given: " << c.names.size();
        b->removeFromParent(true);
    }
}

TEST_F(KitStyling, ProvidersArePerExactClassAndGameClassesPublishTheirOwn) {
    RecordingTheme theme;
    theme.on<Button>("", "button");
    theme.on<ToggleButton>("", "toggle");
    // Overriding styleClass gives Dialog its own lookup key, so Button's default no longer applies
    // to it, even while nothing is registered for Dialog.
    struct Dialog : Button {
        std::type_index styleClass() const override { return typeid(Dialog); }
    };
    // Has no function registered for it, so adding it must leave the log empty rather than fail.
    struct UnstyledRow : ListRow {};
    stage().add(std::make_shared<ToggleButton>());
    EXPECT_EQ(theme.log, std::vector<std::string>{"toggle"});

    theme.log.clear();
    stage().add(std::make_shared<Dialog>());
    EXPECT_TRUE(theme.log.empty()) << "a class with its own provider never falls to its base's functions";
    theme.on<Dialog>("", "dialog");
    // A new Dialog is needed here, because the first one has already had its only styling.
    stage().add(std::make_shared<Dialog>());
    EXPECT_EQ(theme.log, std::vector<std::string>{"dialog"});

    theme.log.clear();
    stage().add(std::make_shared<UnstyledRow>());
    EXPECT_TRUE(theme.log.empty());
}

// The hidden label is still styled on its first addition. The name added afterwards is stored, as
// hasStyleName shows, but removing and adding the label again does not run "header".
TEST_F(KitStyling, StyledOnceOnFirstAdditionEvenHiddenAndLateNamesChangeNothing) {
    RecordingTheme theme;
    theme.on<Label>("", "plain");
    theme.on<Label>("header", "header");
    auto label = std::make_shared<Label>("Stable");
    label->setVisible(false);
    EXPECT_TRUE(theme.log.empty()) << "nothing is styled before it reaches the stage";
    stage().add(label);
    EXPECT_EQ(theme.log, std::vector<std::string>{"plain"});
    label->addStyleName("header");
    label->removeFromParent();
    stage().add(label);
    EXPECT_EQ(theme.log, std::vector<std::string>{"plain"});
    EXPECT_TRUE(label->hasStyleName("header"));
}

TEST_F(KitStyling, ChildrenTheKitMakesCarryTheirOwnNamesAndFallToTheirClassDefault) {
    RecordingTheme theme;
    theme.on<Button>("", "button default");
    theme.on<Button>(ToggleSwitch::DefaultChildNameThumb, "switch thumb");
    theme.on<Button>(ToggleSwitch::DefaultChildNameOnTrack, "switch track");
    theme.on<Button>(Slider::DefaultChildNameMinimumTrack, "slider track");
    theme.on<ScrollBar>(ScrollContainer::DefaultChildNameVerticalScrollBar, "scroll bar");
    theme.on<List>(PickerList::DefaultChildNameList, "picker list");

    // Looks for a tag anywhere in the log, for controls whose other children may log entries this
    // test does not pin down.
    auto has = [&](const std::string& tag) {
        return std::find(theme.log.begin(), theme.log.end(), tag) != theme.log.end();
    };
    stage().add(std::make_shared<ToggleSwitch>());
    // Sorted because the order in which the switch styles its two parts is not part of the check.
    // The slider's log below is compared unsorted, so there the order counts.
    std::sort(theme.log.begin(), theme.log.end());
    EXPECT_EQ(theme.log, (std::vector<std::string>{"switch thumb", "switch track"}));
    theme.log.clear();
    stage().add(std::make_shared<Slider>());
    EXPECT_EQ(theme.log, (std::vector<std::string>{"slider track", "button default"}))
        << "the slider's thumb has no name";
    theme.log.clear();
    stage().add(std::make_shared<ScrollContainer>());
    EXPECT_TRUE(has("scroll bar"));

    theme.log.clear();
    auto picker = std::make_shared<PickerList>();
    picker->setDataProvider({RowObject{{"label", "Win"}}, RowObject{{"label", "Place"}}});
    stage().add(picker);
    // One entry only: the list is not styled with the picker, but appears in the log after
    // openList.
    EXPECT_EQ(theme.log, std::vector<std::string>{"button default"}) << "the picker's button takes the plain look";
    theme.log.clear();
    picker->openList();
    settle();
    EXPECT_TRUE(has("picker list"));
}

// A control that counts its validation passes and invalidates itself while validating.
struct Restless : Control {
    int passes = 0;
    unsigned seen = 0;
    // Each pass raises Data again, so validation that ran until nothing was invalid would never
    // end. The upper bound of 8 passes below catches that.
    void update(unsigned flags) override {
        ++passes;
        seen |= flags;
        saveMeasurements(10, 10);
        invalidate(Invalid::Data);  // a careless setter inside the pass
    }
};

TEST_F(KitStyling, InvalidationsCoalesceAndNeverLoop) {
    auto c = std::make_shared<Restless>();
    stage().add(c);
    settle();
    int afterFirst = c->passes;
    EXPECT_GE(afterFirst, 1);
    EXPECT_LE(afterFirst, 8) << "one validation round of all controls is bounded";

    // Clears the passes counted while joining the stage, so that only the explicit validate call
    // is measured.
    c->passes = 0;
    c->seen = 0;
    c->invalidate(Invalid::Layout);
    c->invalidate(Invalid::Size);
    c->invalidate(Invalid::State);
    c->validate();
    EXPECT_EQ(c->passes, 1) << "three changes, one pass";
    // The mask picks out the three flags raised here and ignores Data, which earlier passes may
    // have left pending.
    EXPECT_EQ(c->seen & (Invalid::Layout | Invalid::Size | Invalid::State),
              Invalid::Layout | Invalid::Size | Invalid::State);
    EXPECT_TRUE(c->isInvalid(Invalid::Data)) << "what it raised while validating waits for the next pass";
}

}  // namespace
}  // namespace platform
