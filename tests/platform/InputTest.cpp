/*
 * Sends touches, keys and typed text into a stage and checks which handlers hear them and in what
 * order. The fixture tests call the stage directly and compare a string log filled by handlers on
 * a button and on the panel around it. The last test starts one level higher: it hands SDL events
 * to an App and looks at the touches and keys that come out. The clock behind FrameClock::main()
 * outlives a single test, so the fixture sets it running again on teardown.
 */
#include <gtest/gtest.h>

#include "platform/app/App.h"
#include "platform/render/CountingRenderBackend.h"
#include "platform/anim/FrameClock.h"
#include "platform/scene/Quad.h"
#include "platform/scene/Stage.h"

using namespace platform;

namespace {

// The button covers x 100 to 200 and y 100 to 150, which is what the touch points in the tests are
// chosen against. Members are initialised in declaration order, so stage must stay before panel
// and panel before button.
struct InputFixture : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(std::make_shared<CountingRenderBackend>(), 800, 600);
    std::shared_ptr<Container> panel = stage->make<Container>();
    std::shared_ptr<Quad> button = panel->make<Quad>(100, 50);
    std::vector<std::string> log;

    InputFixture() {
        button->setPosition(100, 100);
        button->onTouch.connect([this](TouchEvent& e) { log.push_back("button " + phase(e.phase)); });
        panel->onTouch.connect([this](TouchEvent& e) { log.push_back("panel " + phase(e.phase)); });
        // Logged without a phase, so that taps() can count entries equal to "tap".
        button->onTap.connect([this](TapEvent&) { log.push_back("tap"); });
    }
    // Stopping the stage also stops the shared clock. Starting it here keeps a test that leaves it
    // stopped from affecting the next one.
    ~InputFixture() override { FrameClock::main().start(); }

    static std::string phase(TouchPhase p) {
        switch (p) {
            case TouchPhase::Began: return "began";
            case TouchPhase::Moved: return "moved";
            case TouchPhase::Ended: return "ended";
            case TouchPhase::Hover: return "hover";
        }
        return "?";
    }
    std::string taps() const { return std::to_string(std::count(log.begin(), log.end(), "tap")); }
};

}  // namespace

TEST_F(InputFixture, TouchBubblesAndStaysWithItsTarget) {
    stage->touch(7, TouchPhase::Began, {110, 110});
    stage->touch(7, TouchPhase::Moved, {500, 500});  // far off the button: it still hears its touch
    stage->touch(7, TouchPhase::Ended, {500, 500});
    // The target logs before its parent for each phase. No "tap" follows, because the touch ended
    // far from the button.
    EXPECT_EQ(log,
              (std::vector<std::string>{"button began", "panel began", "button moved", "panel moved", "button ended",
                                        "panel ended"}));
    log.clear();
    // This handler joins the logging one on the button, which still records the hover. Stopping
    // the propagation keeps the event from the panel, so one entry is left instead of two.
    button->onTouch.connect([](TouchEvent& e) { e.stopPropagation(); });
    stage->touch(1, TouchPhase::Hover, {120, 120});
    EXPECT_EQ(log, (std::vector<std::string>{"button hover"}));
    log.clear();
    stage->touch(1, TouchPhase::Moved, {120, 120});  // a move of a touch that never began goes nowhere
    stage->touch(1, TouchPhase::Ended, {120, 120});
    EXPECT_TRUE(log.empty());
}

TEST_F(InputFixture, TapNeedsToEndOnTheObjectWithinTheSlop) {
    struct Case {
        const char* what;
        std::vector<Point> path;  // began, moves..., ended
        int taps;
    };
    // The button's right edge is at 200 and its left edge at 100. The wobble strays about 8 units
    // from its start and still taps. The wandering path ends 2 units from its start but was 190
    // away in between, so the whole path counts and not just its end. The touch from 195 to 205
    // moves just 10 units but ends past the edge.
    const Case cases[] = {
        {"still", {{110, 110}, {110, 110}}, 1},
        {"small wobble", {{110, 110}, {118, 112}, {112, 110}}, 1},
        {"wandered off and came back", {{110, 110}, {300, 110}, {112, 110}}, 0},
        {"ended outside", {{195, 110}, {205, 110}}, 0},
        {"began outside", {{90, 110}, {110, 110}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        stage->touch(3, TouchPhase::Began, c.path.front());
        // Sends the points between first and last; a path of two points gives no Moved at all.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) stage->touch(3, TouchPhase::Moved, c.path[i]);
        stage->touch(3, TouchPhase::Ended, c.path.back());
        EXPECT_EQ(taps(), std::to_string(c.taps));
    }
}

TEST_F(InputFixture, TwoFingersAreSeparateAndOverlaysSwallow) {
    auto other = stage->make<Quad>(100, 50);
    other->setPosition(400, 100);
    int otherTaps = 0;
    other->onTap.connect([&](TapEvent&) { ++otherTaps; });
    // Touch 2 begins and ends while touch 1 is still down, so a stage that kept a single current
    // target would lose one of the two taps.
    stage->touch(1, TouchPhase::Began, {110, 110});
    stage->touch(2, TouchPhase::Began, {410, 110});
    stage->touch(2, TouchPhase::Ended, {410, 110});
    stage->touch(1, TouchPhase::Ended, {110, 110});
    EXPECT_EQ(otherTaps, 1);
    EXPECT_EQ(taps(), "1");

    // The veil gets neither a size nor children, yet it takes the touch: being added last, it lies
    // above the button.
    auto veil = stage->make<Container>();
    veil->setSwallowsTouches(true);
    // Also drops the tap logged above, so the final count of 1 comes from the touch after the veil
    // is gone.
    log.clear();
    stage->touch(1, TouchPhase::Began, {110, 110});
    stage->touch(1, TouchPhase::Ended, {110, 110});
    EXPECT_TRUE(log.empty());
    veil->removeFromParent(true);
    stage->touch(1, TouchPhase::Began, {110, 110});
    stage->touch(1, TouchPhase::Ended, {110, 110});
    EXPECT_EQ(taps(), "1");
}

TEST_F(InputFixture, StoppedStageTakesNoTouchesAndFreezesTheClock) {
    int keys = 0;
    stage->onKey = [&](Key) { ++keys; };
    stage->touch(1, TouchPhase::Began, {110, 110});
    stage->stop();
    EXPECT_TRUE(FrameClock::main().isStopped());
    stage->touch(1, TouchPhase::Ended, {110, 110});
    stage->touch(2, TouchPhase::Began, {110, 110});
    stage->key(Key::Back);  // keys still reach the game (its developer key stops and restarts the stage)
    EXPECT_EQ(log, (std::vector<std::string>{"button began", "panel began"}));
    EXPECT_EQ(keys, 1);
    stage->start();
    EXPECT_FALSE(FrameClock::main().isStopped());
    // Ends at the very spot where touch 1 began, which would be a tap if the stage had remembered
    // it across the stop.
    stage->touch(1, TouchPhase::Ended, {110, 110});  // the touch from before the stop is gone
    EXPECT_EQ(taps(), "0");
}

namespace {

// A minimal text input: keeps what is typed and what editing keys do.
class FakeInput : public Quad {
public:
    FakeInput() : Quad(100, 20) {}
    bool isTextInput() const override { return true; }
    void setInputText(const std::string& t) override { text = t; }
    void handleTextInput(const std::string& t) override { text += t; }
    void handleKey(Key k) override {
        // The check for empty text is needed because pop_back on an empty string is undefined.
        // Other keys are ignored.
        if (k == Key::Backspace && !text.empty()) text.pop_back();
    }
    std::string text;
};

}  // namespace

TEST_F(InputFixture, KeysGoToOneHandlerAndTypingToTheFocusedInput) {
    std::vector<Key> keys;
    stage->onKey = [&](Key k) { keys.push_back(k); };
    auto field = stage->make<FakeInput>();
    stage->textInput("lost");  // nothing has the focus yet
    field->focusInput();
    stage->textInput("ab");
    stage->textInput("c");
    // Goes to the focused field, turning "abc" into "ab", and so never shows up in keys.
    stage->key(Key::Backspace);
    stage->key(Key::Back);  // the device keys always reach the game
    EXPECT_EQ(field->text, "ab");
    EXPECT_EQ(keys, (std::vector<Key>{Key::Back}));
    // The local pointer still holds the field, so the stage's focus is cleared by the removal and
    // not by the object's destruction.
    field->removeFromParent(true);
    stage->key(Key::Enter);  // with the input gone, editing keys reach the handler too
    stage->textInput("x");
    EXPECT_EQ(keys, (std::vector<Key>{Key::Back, Key::Enter}));
    EXPECT_EQ(stage->focus(), nullptr);
}

TEST(AppInput, MouseIsOneTouchShiftAddsASecondAndSyntheticMouseIsIgnored) {
    LaunchOptions options;
    options.headless = true;
    options.width = 400;
    options.height = 300;
    App app(options);
    std::vector<std::pair<long long, TouchPhase>> seen;
    // Fills the whole 400x300 stage, so the positions used below land on it.
    auto area = app.stage().make<Quad>(400, 300);
    area->onTouch.connect([&](TouchEvent& e) { seen.push_back({e.id, e.phase}); });
    std::vector<Key> keys;
    app.stage().onKey = [&](Key k) { keys.push_back(k); };

    // Motion and button data share storage in the SDL_Event union, so the coordinates must go into
    // the member that matches the type.
    auto mouse = [&](Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        app.handleEvent(e);
    };
    // With no button held, motion arrives as Hover; between press and release it arrives as Moved.
    mouse(SDL_MOUSEMOTION, 10, 10);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    mouse(SDL_MOUSEMOTION, 20, 10);
    mouse(SDL_MOUSEBUTTONUP, 20, 10);
    // What SDL makes of a finger as a mouse must not arrive a second time.
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEBUTTONUP, 10, 10, SDL_TOUCH_MOUSEID);
    using P = TouchPhase;
    EXPECT_EQ(
        seen,
        (std::vector<std::pair<long long, TouchPhase>>{{0, P::Hover}, {0, P::Began}, {0, P::Moved}, {0, P::Ended}}));
    seen.clear();

    SDL_SetModState(KMOD_LSHIFT);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    // Shift is let go before the mouse button. The second touch must still end, so its end can't
    // depend on the modifier at release time.
    SDL_SetModState(KMOD_NONE);
    mouse(SDL_MOUSEBUTTONUP, 10, 10);
    EXPECT_EQ(
        seen,
        (std::vector<std::pair<long long, TouchPhase>>{{0, P::Began}, {1, P::Began}, {0, P::Ended}, {1, P::Ended}}));
    seen.clear();

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 5;
    finger.tfinger.fingerId = 9;
    // SDL gives finger positions as fractions of the window, so this is its middle.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    app.handleEvent(finger);
    finger.type = SDL_FINGERUP;
    app.handleEvent(finger);
    ASSERT_EQ(seen.size(), 2u);
    // Ids 0 and 1 belong to the mouse and its Shift companion, so a finger must get another one.
    EXPECT_GE(seen[0].first, 2);

    // Escape and the Android back key both become Key::Back, and the letter gives no key, so five
    // presses yield four entries.
    for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_MENU, SDLK_AC_SEARCH, SDLK_a}) {
        SDL_Event k{};
        k.type = SDL_KEYDOWN;
        k.key.keysym.sym = code;
        app.handleEvent(k);
    }
    EXPECT_EQ(keys, (std::vector<Key>{Key::Back, Key::Back, Key::Menu, Key::Search}));
}
