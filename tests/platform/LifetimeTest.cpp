/*
 * Checks that callbacks never reach objects that have been disposed or freed. Clips listen to a
 * clock, and handlers are bound to an object's life, so disposing the object must silence them.
 * Several tests let an object go from inside its own callback, the hardest moment for the code
 * that is calling it. Weak pointers and listener counts then show that nothing stays behind.
 */
#include <gtest/gtest.h>

#include "platform/render/CountingRenderBackend.h"
#include "platform/scene/FrameClip.h"
#include "platform/scene/Quad.h"
#include "platform/scene/Stage.h"

using namespace platform;

// These run under AddressSanitizer too: a handler that touched a freed object would fail there.

TEST(Lifetime, ClipFreedWhilePlayingIsNeverTouchedByTheClock) {
    FrameClock clock;
    auto frames =
        std::vector<std::shared_ptr<Texture>>{Texture::fromBitmap(Bitmap(2, 2)), Texture::fromBitmap(Bitmap(2, 2))};
    {
        auto box = std::make_shared<Container>();
        // No handle to this clip is kept, so the box is its owner and the end of the block frees
        // it while it plays.
        box->add(std::make_shared<FrameClip>(frames, 30, clock))->play();
        auto disposedOnly = box->add(std::make_shared<FrameClip>(frames, 30, clock));
        disposedOnly->play();
        disposedOnly->dispose();
        // At 30 frames a second this is about three frames, enough to move a clip that still
        // listened off frame 0.
        clock.advance(0.1);
        EXPECT_EQ(disposedOnly->currentFrame(), 0);  // disposed: its listener is gone even though it lives
    }
    clock.advance(1);  // the box and its clip are freed now
    EXPECT_EQ(clock.listenerCount(), 0u);
}

TEST(Lifetime, ClipMayBeLetGoFromItsOwnCompletion) {
    FrameClock clock;
    auto frames =
        std::vector<std::shared_ptr<Texture>>{Texture::fromBitmap(Bitmap(2, 2)), Texture::fromBitmap(Bitmap(2, 2))};
    auto box = std::make_shared<Container>();
    std::weak_ptr<FrameClip> watch;
    {
        auto clip = box->add(std::make_shared<FrameClip>(frames, 10, clock));
        clip->setLoop(false);
        // Captures a raw pointer on purpose: a shared pointer stored in the clip's own signal
        // would keep the clip alive forever, and the weak pointer would not expire.
        clip->onComplete.connect([raw = clip.get()] { raw->removeFromParent(true); });
        clip->play();
        watch = clip;
    }
    // Two frames at 10 a second end within this step. The local handle is gone by now, so removing
    // the clip from the box drops its last known owner while onComplete is still being emitted.
    clock.advance(0.5);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(box->numChildren(), 0);
}

TEST(Lifetime, ListenersBoundToADisposedObjectNeverRun) {
    auto screen = std::make_shared<Container>();
    auto label = screen->make<Quad>(1, 1);
    Signal<> replyArrived;
    int ran = 0;
    // A reply handler that writes into the screen's label, bound to the screen's life.
    replyArrived.connect([&ran, raw = label.get()] { raw->setX(++ran); }, screen->life());
    replyArrived.emit();
    EXPECT_EQ(ran, 1);
    // Disposing ends the screen's life, and with it the binding. After the resets the handler's
    // raw pointer dangles, so the second emit must skip the handler; the count staying at 1 shows
    // that it does.
    screen->dispose();
    label.reset();
    screen.reset();  // everything freed
    replyArrived.emit();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(replyArrived.empty());
}

TEST(Lifetime, BindingToAnAlreadyDisposedObjectNeverRuns) {
    auto gone = std::make_shared<Quad>(1, 1);
    gone->dispose();
    Signal<> later;
    int ran = 0;
    // Binding to a life that is already over is allowed and does nothing, for signals and for the
    // clock alike; the clock does not even keep the listener.
    later.connect([&] { ++ran; }, gone->life());
    later.emit();
    FrameClock clock;
    clock.onAdvance(gone->life(), [&](double) { ++ran; });
    clock.advance(0.1);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(clock.listenerCount(), 0u);
}

TEST(Lifetime, HandlersMayDisposeWhatTheyAreCalledOn) {
    auto stage = std::make_shared<Stage>(std::make_shared<CountingRenderBackend>(), 200, 200);
    auto dialog = stage->make<Container>();
    auto ok = dialog->make<Quad>(50, 50);
    int taps = 0;
    // Disposing the dialog in the Ended phase removes the very quad whose handler is running. The
    // stage must keep the target valid until the touch has been delivered, which the dialog's own
    // handler checks.
    ok->onTouch.connect([raw = dialog.get()](TouchEvent& e) {
        if (e.phase == TouchPhase::Ended) raw->dispose();  // the dialog closes itself and everything in it
    });
    ok->onTap.connect([&](TapEvent&) { ++taps; });
    dialog->onTouch.connect([](TouchEvent& e) { EXPECT_NE(e.target, nullptr); });
    std::weak_ptr<DisplayObject> watch = ok;
    // With both handles dropped, only the stage's tree holds the dialog and its quad, so disposal
    // really frees them.
    dialog.reset();
    ok.reset();
    stage->touch(1, TouchPhase::Began, {10, 10});
    stage->touch(1, TouchPhase::Ended, {10, 10});
    EXPECT_EQ(taps, 0);  // it went away before the tap was recognised
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(stage->numChildren(), 0);
    // Drawing afterwards shows that the stage keeps no stale reference to the dialog.
    stage->render();
}

// Freeing the parent frees the child nobody else holds, but the held one lives on without a
// parent. Its parent link must be cleared, or the calls at the end would follow a dangling
// pointer.
TEST(Lifetime, ChildHandlesOutliveTheirParent) {
    std::shared_ptr<Quad> kept;
    std::weak_ptr<Quad> watched;
    {
        auto parent = std::make_shared<Container>();
        kept = parent->make<Quad>(1, 1);
        watched = parent->make<Quad>(1, 1);
    }
    EXPECT_TRUE(watched.expired());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_FALSE(kept->onStage());
    kept->setX(3);
    kept->removeFromParent();
}
