#include <gtest/gtest.h>

#include <memory>

#include "TweenFixture.h"
#include "platform/render/Texture.h"
#include "platform/scene/Container.h"
#include "platform/scene/Quad.h"

// The counts alive follow what is made and let go: a finished tween or call once the service drops it, a texture
// and its regions, a display object once its parent and every holder let it go.
TEST(LiveCount, FollowsWhatIsMadeAndLetGo) {
    TweenFixture f;
    auto tweens = platform::Tween::alive(), calls = platform::DelayedCall::alive();
    int x = 0;
    f.tweens.tween(&x, {}, 0.5);
    f.tweens.delayedCall(0.25, [] {});
    EXPECT_EQ(platform::Tween::alive(), tweens + 1);
    EXPECT_EQ(platform::DelayedCall::alive(), calls + 1);
    EXPECT_EQ(f.tweens.runningCount(), 2u);
    f.clock.advance(1);
    f.clock.advance(1.0 / 60);
    EXPECT_EQ(platform::Tween::alive(), tweens) << "the service lets a finished tween go";
    EXPECT_EQ(platform::DelayedCall::alive(), calls);
    EXPECT_EQ(f.tweens.runningCount(), 0u);

    auto textures = platform::Texture::alive();
    {
        auto root = platform::Texture::fromBitmap(platform::Bitmap(4, 4), 1);
        auto region = platform::Texture::sub(root, {0, 0, 2, 2});
        EXPECT_EQ(platform::Texture::alive(), textures + 2);
    }
    EXPECT_EQ(platform::Texture::alive(), textures);

    auto objects = platform::DisplayObject::alive();
    auto box = std::make_shared<platform::Container>();
    box->add(std::make_shared<platform::Quad>(1, 1));
    EXPECT_EQ(platform::DisplayObject::alive(), objects + 2);
    box->removeAll(true);
    EXPECT_EQ(platform::DisplayObject::alive(), objects + 1);
    box.reset();
    EXPECT_EQ(platform::DisplayObject::alive(), objects);
}
