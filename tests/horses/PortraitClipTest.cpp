/*
 * Checks when a horse portrait opens and shuts its eyes by driving the main frame clock by hand.
 * The fixture replaces the portrait's random source with a list of chances, so each gap before a
 * blink is known in advance: 3 s plus 3 s times the chance. A test fills the list, calls
 * startBlinking and then reads the frame after stretches of clock time, 0 for open and 1 for shut.
 * The later tests end a portrait by removing it or by dropping its last reference.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "PictureFixture.h"
#include "horses/HorsePortraitClip.h"
#include "platform/scene/Container.h"
#include "platform/scene/FrameClip.h"
#include "platform/anim/FrameClock.h"
#include "platform/render/Texture.h"

using namespace sendrix;

namespace {

// A blinking portrait on the main clock, with the blink gaps drawn from a list of chances.
class PortraitClipTest : public PictureTest {
protected:
    PortraitClipTest() {
        // The source is static and the lambda holds this fixture, so the destructor has to clear
        // it before the fixture goes. A used-up list yields 0, the shortest gap.
        HorsePortraitClip::random = [this] {
            double r = chances.empty() ? 0 : chances.front();
            if (!chances.empty()) chances.pop_front();
            return r;
        };
        clip = HorsePortraitClip::draw(100, 1, 0x111111, 0xC98B3C, false, false);
        parent->add(clip->frameClip);
    }
    ~PortraitClipTest() override {
        clip->remove();
        HorsePortraitClip::random = nullptr;
    }
    // The frame shown after running the clock for that long, in small steps.
    int after(double seconds) {
        // Adding 0.01 repeatedly can end a hair below the target; the 1e-9 margin keeps that from
        // adding one step too many.
        for (double t = 0; t < seconds - 1e-9; t += 0.01) platform::FrameClock::main().advance(0.01);
        return clip->frameClip->currentFrame();
    }

    std::deque<double> chances;
    std::shared_ptr<platform::Container> parent = std::make_shared<platform::Container>();
    std::shared_ptr<HorsePortraitClip> clip;
};

}  // namespace

TEST_F(PortraitClipTest, IsTwoFramesCutAtTheBottomWithoutSmoothing) {
    const auto& clipFrames = *clip->frameClip;
    EXPECT_EQ(clipFrames.numFrames(), 2);
    EXPECT_EQ(clipFrames.currentFrame(), 0);
    EXPECT_FALSE(clipFrames.isPlaying());
    EXPECT_FALSE(clipFrames.smoothing());
    // 200 x 200 art less its 5 unit bottom strip, at half size.
    EXPECT_EQ(clipFrames.texture()->pixelWidth(), 100);
    // 195 units at half size make 97.5, which rounds up to 98.
    EXPECT_EQ(clipFrames.texture()->pixelHeight(), 98);

    auto frames = HorsePortraitClip::drawFrames(210, 3, 0x111111, 0xC98B3C, false, false, 1);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].width, 210);
    EXPECT_EQ(frames[0].height, 205);
    EXPECT_NE(frames[0].pixels, frames[1].pixels) << "eyes open, then shut";
    keep(frames[0], "stall-portrait-open");
    keep(frames[1], "stall-portrait-shut");
}

TEST_F(PortraitClipTest, BlinksForAFewTenthsAfterThreeToSixSeconds) {
    // These chances give gaps of 3, 4.5 and 6 s. Each gap runs from the reopening: shut at 3, open
    // at 3.3, shut again at 7.8, open at 8.1, shut at 14.1.
    chances = {0, 0.5, 1};
    EXPECT_EQ(after(5), 0) << "still until the blinking starts";
    clip->startBlinking();
    EXPECT_EQ(after(2.95), 0);
    EXPECT_EQ(after(0.1), 1) << "shut after 3 s";
    EXPECT_EQ(after(0.2), 1);
    EXPECT_EQ(after(0.1), 0) << "open again after 0.3 s";
    EXPECT_EQ(after(4.4), 0) << "the next gap is 4.5 s";
    EXPECT_EQ(after(0.1), 1);
    EXPECT_EQ(after(0.35), 0);
    EXPECT_EQ(after(5.8), 0) << "and the longest 6 s";
    EXPECT_EQ(after(0.15), 1);
}

TEST_F(PortraitClipTest, ASecondStartRunsOneCycleNotTwo) {
    chances = {0, 0.5, 0.5};
    clip->startBlinking();
    EXPECT_EQ(after(1), 0);
    clip->startBlinking();  // the cycle starts afresh: 4.5 s from here, not 2 s
    EXPECT_EQ(after(4.4), 0);
    EXPECT_EQ(after(0.15), 1);
    EXPECT_EQ(after(0.3), 0);
}

TEST_F(PortraitClipTest, RemoveWhileShutEndsEveryFrameChange) {
    chances = {0};
    clip->startBlinking();
    ASSERT_EQ(after(3.1), 1);
    // Holds the clip so that its disposal can be read after the portrait lets go of it.
    auto frameClip = clip->frameClip;
    clip->remove();
    EXPECT_TRUE(clip->bRemoved);
    EXPECT_TRUE(frameClip->isDisposed());
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_EQ(after(10), 1) << "no change after removal";
    // Neither a start nor a second removal may revive a removed portrait.
    clip->startBlinking();
    clip->remove();
    EXPECT_EQ(after(10), 1);
}

TEST_F(PortraitClipTest, APortraitDroppedWithoutRemoveStopsBlinking) {
    chances = {0};
    clip->startBlinking();
    std::weak_ptr<HorsePortraitClip> gone = clip;
    parent->removeAll(true);
    clip.reset();
    EXPECT_TRUE(gone.expired());
    platform::FrameClock::main().advance(10);  // the pending blink finds nothing and does nothing
    // The fixture's destructor calls remove on the clip, so it needs a portrait again.
    clip = HorsePortraitClip::draw(10, 0, 0, 0);
}
