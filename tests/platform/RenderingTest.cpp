/*
 * Checks what the stage sends to its render backend, using a backend that counts uploads, draws,
 * clip changes and offscreen renders and also keeps the vertices. Each test builds a small scene,
 * calls frame(), and reads the counts of that one frame. Together they cover batching and reuse of
 * uploaded pictures, recovery after a lost context, the geometry and colour that reach the
 * vertices, and a frame clip driven by a clock the test advances by hand.
 */
#include <gtest/gtest.h>

#include "platform/render/CountingRenderBackend.h"
#include "platform/scene/FrameClip.h"
#include "platform/scene/GlowFilter.h"
#include "platform/scene/Image.h"
#include "platform/scene/NineSliceImage.h"
#include "platform/scene/Quad.h"
#include "platform/scene/Stage.h"
#include "platform/render/TextureAtlas.h"

using namespace platform;

namespace {

// Remembers the vertices of every draw, so tests can see where pictures land.
class RecordingBackend : public CountingRenderBackend {
public:
    // The base call keeps the counts right. Vertices are appended, so several draws in one frame
    // stay in drawing order until frame() clears them.
    void drawTriangles(std::uint32_t texture, bool smoothing, const Vertex* vertices, std::size_t vertexCount,
                       const int* indices, std::size_t indexCount) override {
        CountingRenderBackend::drawTriangles(texture, smoothing, vertices, vertexCount, indices, indexCount);
        drawn.insert(drawn.end(), vertices, vertices + vertexCount);
    }
    std::vector<Vertex> drawn;
};

struct StageFixture : ::testing::Test {
    std::shared_ptr<RecordingBackend> backend = std::make_shared<RecordingBackend>();
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(backend, 1280, 720);
    // Each line gives a name and a rectangle; panel adds the centre cell of its nine slices, which
    // leaves a border of 8 on every side. The regions share one bitmap, and that is what lets
    // images of different names go into one batch.
    std::shared_ptr<TextureAtlas> atlas =
        std::make_shared<TextureAtlas>(Texture::fromBitmap(Bitmap(64, 64, 0xFFFFFFFF)),
                                       "a 0 0 16 16\nb 16 0 16 16\npanel 0 16 48 48 centre 8 8 32 32\n");

    // Counts and vertices are reset before rendering, so what a test reads afterwards belongs to
    // the latest frame alone. Changes made between two frames show up in the second.
    void frame() {
        backend->resetCounts();
        backend->drawn.clear();
        stage->render();
    }
};

}  // namespace

TEST_F(StageFixture, UnchangedFrameUploadsNothingAndAtlasImagesBatch) {
    for (int i = 0; i < 50; ++i) {
        auto img = stage->make<Image>(atlas->getTexture(i % 2 ? "a" : "b"));
        img->setPosition(float(i * 10), 0);
    }
    stage->make<NineSliceImage>(atlas->getTexture("panel"), *atlas->getCentre("panel"))->setSize(300, 200);
    auto glowing = stage->make<Quad>(40, 40, 0xFF0000);
    glowing->setFilter(std::make_shared<GlowFilter>(0xFFFF88, 1, 8));

    frame();
    EXPECT_EQ(backend->uploads, 2u);  // the atlas once, the glow's picture once
    EXPECT_EQ(backend->offscreenRenders, 1u);
    // Everything from the atlas goes in one batch, the glow's picture in a second; the first frame also
    // draws the glowing quad once offscreen.
    EXPECT_EQ(backend->drawCalls, 3u);

    // Nothing changed, so the glow's picture is reused: one draw for the atlas batch and one for
    // that picture, without the offscreen draw of the first frame.
    frame();
    EXPECT_EQ(backend->uploads, 0u);
    EXPECT_EQ(backend->offscreenRenders, 0u);
    EXPECT_EQ(backend->drawCalls, 2u);

    // Moving the glowing object reuses its picture; changing what it shows renders it again.
    glowing->setPosition(500, 300);
    frame();
    EXPECT_EQ(backend->uploads, 0u);
    glowing->setColor(0x00FF00);
    frame();
    EXPECT_EQ(backend->offscreenRenders, 1u);
    EXPECT_EQ(backend->uploads, 1u);
    // The atlas and the new glow picture; a third would mean that the replaced one was still held.
    EXPECT_EQ(backend->liveTextures(), 2u);  // the old glow picture was released
}

TEST_F(StageFixture, LostContextRestoresTexturesAndAnnouncesIt) {
    auto kept = stage->make<Image>(atlas->getTexture("a"));
    int restores = 0;
    // The last argument separates this texture from the kept one: after a lost context its pixels
    // come from the restore handler, while the atlas needs no handler.
    auto unkept = Texture::fromBitmap(Bitmap(8, 8, 0xFF00FF00), 1, false);
    unkept->setRestoreHandler([&] {
        ++restores;
        return Bitmap(8, 8, 0xFF00FF00);
    });
    stage->make<Image>(unkept);
    int announced = 0;
    stage->onContextCreated.connect([&] { ++announced; });

    frame();
    EXPECT_EQ(backend->uploads, 2u);
    EXPECT_EQ(restores, 0);  // first upload from the pixels it was made with

    stage->disposeContext();
    EXPECT_TRUE(backend->contextLost());
    // The loss is dealt with by the next render, not by disposeContext itself. Because frame()
    // resets the counts first, the two uploads below are both textures going up again.
    frame();
    EXPECT_FALSE(backend->contextLost());
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(backend->uploads, 2u);
    EXPECT_EQ(restores, 1);
    // The two images use different textures, so they cannot share a batch.
    EXPECT_EQ(backend->drawCalls, 2u);

    frame();
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(backend->uploads, 0u);
}

TEST_F(StageFixture, TrimmedTextureDrawsInsideItsFrameAndClipsScroll) {
    // A 10x10 picture trimmed out of a 20x20 frame, sitting 4 right and 6 down in it.
    auto tex = Texture::sub(Texture::fromBitmap(Bitmap(32, 32, 0xFFFFFFFF)), {0, 0, 10, 10}, {-4, -6, 20, 20});
    auto img = stage->make<Image>(tex);
    img->setPosition(100, 100);
    img->setSize(40, 40);  // twice the frame
    frame();
    // The frame is drawn at twice its size, so the offset 4,6 becomes 8,12 and the 10x10 cut
    // becomes 20x20: corners 108,112 and 128,132. Vertex 0 is the top left and vertex 2 the bottom
    // right; u is 10/32 because the cut covers 10 of the parent's 32 pixels.
    ASSERT_EQ(backend->drawn.size(), 4u);
    EXPECT_FLOAT_EQ(backend->drawn[0].x, 108);
    EXPECT_FLOAT_EQ(backend->drawn[0].y, 112);
    EXPECT_FLOAT_EQ(backend->drawn[2].x, 128);
    EXPECT_FLOAT_EQ(backend->drawn[2].y, 132);
    EXPECT_FLOAT_EQ(backend->drawn[2].u, 10.f / 32);

    img->removeFromParent();
    auto scroller = stage->make<Container>();
    scroller->setClipRect(Rect{0, 0, 100, 100});
    scroller->make<Quad>(100, 400);
    frame();
    EXPECT_EQ(backend->clipChanges, 2u);  // set, then cleared
}

TEST_F(StageFixture, TintAlphaAndTextureScaleReachTheVertices) {
    auto sharp = Texture::fromBitmap(Bitmap(64, 32, 0xFFFFFFFF), 2);  // art made for a density of 2
    auto group = stage->make<Container>();
    group->setAlpha(0.5f);
    auto img = group->make<Image>(sharp);
    // Size is in stage units, pixels divided by the texture's scale: 64 / 2 and 32 / 2.
    EXPECT_FLOAT_EQ(img->width(), 32);
    EXPECT_FLOAT_EQ(img->height(), 16);
    img->setColor(0x336699);
    img->setAlpha(0.5f);
    frame();
    ASSERT_EQ(backend->drawn.size(), 4u);
    // The bottom right corner, so x equals the width and u is 1. Its alpha is 0.5 * 0.5 * 255 =
    // 63.75, rounded to 64.
    const Vertex& v = backend->drawn[2];
    EXPECT_EQ(v.r, 0x33);
    EXPECT_EQ(v.g, 0x66);
    EXPECT_EQ(v.b, 0x99);
    EXPECT_EQ(v.a, 64);  // alphas multiply down the tree
    EXPECT_FLOAT_EQ(v.x, 32);
    EXPECT_FLOAT_EQ(v.u, 1);

    group->setVisible(false);
    frame();
    EXPECT_EQ(backend->drawCalls, 0u);
}

TEST_F(StageFixture, FrameClipRunsOnTheClockAndFreezesWithIt) {
    FrameClock clock;
    std::vector<std::shared_ptr<Texture>> frames = {atlas->getTexture("a"), atlas->getTexture("b"),
                                                    atlas->getTexture("panel")};
    auto clip = stage->add(std::make_shared<FrameClip>(frames, 10, clock));
    int completes = 0;
    clip->onComplete.connect([&] { ++completes; });
    clip->setLoop(false);
    clip->play();
    // At ten frames a second each frame lasts 0.1 s, so 0.15 s is halfway through frame 1. The
    // second that passes while the clock is stopped must not count.
    clock.advance(0.15);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->texture(), frames[1]);
    clock.stop();
    clock.advance(1);
    EXPECT_EQ(clip->currentFrame(), 1);
    clock.start();
    // One second is far past the 0.3 s length. Without looping the clip stays on its last frame,
    // stops and completes once.
    clock.advance(1);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(completes, 1);

    clip->setLoop(true);
    clip->play();  // a finished clip starts over
    EXPECT_EQ(clip->currentFrame(), 0);
    // The wrap at 0.3 s counts as a completion too, which takes the total to 2.
    clock.advance(0.35);  // 0 -> 1 -> 2 -> 0 (wraps once)
    EXPECT_EQ(clip->currentFrame(), 0);
    EXPECT_EQ(completes, 2);
    clip->pause();
    clock.advance(0.2);
    EXPECT_EQ(clip->currentFrame(), 0);
    // Pausing also takes the clip off the clock, so an idle clip costs no ticks.
    EXPECT_EQ(clock.listenerCount(), 0u);
}
