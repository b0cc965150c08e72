#include <gtest/gtest.h>

#include <string>

#include "platform/TextureCache.h"

using platform::Texture;
using platform::TextureCache;

namespace {
std::shared_ptr<Texture> picture() { return Texture::fromBitmap(platform::Bitmap(2, 2)); }
}  // namespace

TEST(TextureCache, ShownTexturesStayWhateverTheCapacity) {
    TextureCache cache(1);
    auto a = picture(), b = picture(), c = picture();
    cache.retain("a", a);
    cache.retain("b", b);
    cache.retain("c", c);
    EXPECT_EQ(cache.find("a"), a);
    EXPECT_EQ(cache.find("c"), c);
    EXPECT_EQ(cache.unshownCount(), 0u);
}

TEST(TextureCache, UnshownTexturesGoOldestFirst) {
    TextureCache cache(2);
    for (const char* name : {"a", "b", "c"}) cache.retain(name, picture());
    for (const char* name : {"a", "b", "c"}) cache.release(name);
    EXPECT_FALSE(cache.has("a")) << "the oldest unshown goes first";
    EXPECT_TRUE(cache.has("b"));
    EXPECT_TRUE(cache.has("c"));
    EXPECT_EQ(cache.unshownCount(), 2u);

    // Shown again, a kept picture is not fetched again and leaves the unshown list.
    auto b = cache.find("b");
    cache.retain("b", nullptr);
    EXPECT_EQ(cache.find("b"), b);
    EXPECT_EQ(cache.unshownCount(), 1u);
    cache.retain("d", picture());
    cache.release("d");
    cache.retain("e", picture());
    cache.release("e");
    EXPECT_FALSE(cache.has("c"));
    EXPECT_TRUE(cache.has("b")) << "shown, so it stays";
}

TEST(TextureCache, TwoLoadersShowingOnePictureBothLetGoFirst) {
    TextureCache cache(0);
    cache.retain("a", picture());
    cache.retain("a", nullptr);
    cache.release("a");
    EXPECT_TRUE(cache.has("a"));
    cache.release("a");
    EXPECT_FALSE(cache.has("a"));
    cache.release("a");  // one release too many does nothing
    cache.release("never");
    EXPECT_EQ(cache.unshownCount(), 0u);
}
