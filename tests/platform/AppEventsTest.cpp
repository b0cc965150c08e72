/*
 * Checks how the app layer turns SDL events into activate, deactivate and exit calls, and how its
 * listeners, start parameters and keep-awake switch behave. Listeners are registered against a
 * Lifetime and stop being called once that object is gone. Events are built by hand and passed to
 * handle, so no window is needed. The last test switches the browser and the clipboard to
 * recording and reads back what they were asked to do.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/app/AppEvents.h"
#include "platform/app/Browser.h"
#include "platform/app/Clipboard.h"
#include "platform/base/Errors.h"
#include "platform/base/Lifetime.h"

using platform::AppEvents;

namespace {
// SDL reports window changes under one event type and tells them apart by the window.event field,
// so both have to be set.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
SDL_Event appEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}
}  // namespace

TEST(AppEvents, SdlEventsBecomeOneDeactivateAndActivatePerChange) {
    AppEvents events;
    platform::Lifetime life;
    std::string seen;
    events.onActivate(life.watch(), [&] { seen += "A"; });
    events.onDeactivate(life.watch(), [&] { seen += "D"; });
    events.onExit(life.watch(), [&] { seen += "X"; });
    // The app starts active. Losing focus gives D and the two background events add nothing; the
    // foreground event gives A and the regained focus nothing. Minimizing and restoring give D and
    // A, the move is ignored, and quitting gives X once although termination follows. Exit leaves
    // the active state as it was.
    for (const SDL_Event& e : {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), appEvent(SDL_APP_WILLENTERBACKGROUND),
                               appEvent(SDL_APP_DIDENTERBACKGROUND), windowEvent(SDL_WINDOWEVENT_MOVED),
                               appEvent(SDL_APP_DIDENTERFOREGROUND), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
                               windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED),
                               appEvent(SDL_QUIT), appEvent(SDL_APP_TERMINATING)})
        events.handle(e);
    EXPECT_EQ(seen, "DADAX");
    EXPECT_TRUE(events.isActive());
    EXPECT_TRUE(events.hasExited());
}

TEST(AppEvents, ListenersEndWithTheirOwnerAndAFailingOneStopsNoOther) {
    AppEvents events;
    std::string reported;
    platform::setErrorHandler([&](const std::string& what) { reported = what; });
    // On the heap, so that this owner can end in the middle of the test.
    auto gone = std::make_unique<platform::Lifetime>();
    platform::Lifetime stays;
    // Each listener adds its own amount, so the total tells which ones ran: 100 for the ended
    // owner, 10 for the removed one and 1 for the one behind the failing listener.
    int calls = 0;
    events.onDeactivate(gone->watch(), [&] { calls += 100; });
    events.onDeactivate(stays.watch(), [&] { throw std::runtime_error("listener broke"); });
    auto removed = events.onDeactivate(stays.watch(), [&] { calls += 10; });
    events.onDeactivate(stays.watch(), [&] { ++calls; });
    gone.reset();
    events.removeListener(removed);
    events.deactivate();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reported, "listener broke");
    // The handler refers to a local string, so it must not outlive this test.
    platform::setErrorHandler({});
}

TEST(AppEvents, StartParametersAndKeepAwake) {
    AppEvents events;
    EXPECT_TRUE(events.addParameter("newUser=T"));
    EXPECT_TRUE(events.addParameter("empty="));
    // The split is at the first equals sign, which leaves "a=b" as the value. An empty value is
    // accepted, but an empty name or a missing sign is refused.
    EXPECT_TRUE(events.addParameter("url=a=b"));
    EXPECT_FALSE(events.addParameter("=T"));
    EXPECT_FALSE(events.addParameter("newUser"));
    EXPECT_EQ(events.parameter("newUser"), "T");
    EXPECT_TRUE(events.hasParameter("empty"));
    EXPECT_EQ(events.parameter("url"), "a=b");
    EXPECT_FALSE(events.hasParameter("absent"));

    // SDL keeps its screen saver setting with the video subsystem, so that has to be running
    // before keepAwake can show an effect.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    events.keepAwake(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    events.keepAwake(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(AppEvents, HeadlessBrowserAndClipboardRecordInsteadOfActing) {
    platform::Browser::setRecording(true);
    platform::Clipboard::setRecording(true);
    EXPECT_TRUE(platform::Browser::open("https://game.example/privacy.php"));
    EXPECT_TRUE(platform::Browser::open("https://game.example/help/"));
    EXPECT_TRUE(platform::Clipboard::setText("join my syndicate"));
    EXPECT_EQ(platform::Browser::takeOpened(),
              (std::vector<std::string>{"https://game.example/privacy.php", "https://game.example/help/"}));
    // Taking the list also empties it, so a second call finds nothing.
    EXPECT_TRUE(platform::Browser::takeOpened().empty());
    EXPECT_EQ(platform::Clipboard::takeCopied(), std::vector<std::string>{"join my syndicate"});
    // Recording is switched on for the whole program, so it is turned off for the tests that
    // follow.
    platform::Browser::setRecording(false);
    platform::Clipboard::setRecording(false);
}
