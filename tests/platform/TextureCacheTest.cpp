/*
 * Checks when TextureCache keeps a picture and when it drops it. Each addAndRetain or retain
 * counts one showing and each release ends one; the capacity limits only pictures with no showing
 * left.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/TextureCache.h"

using platform::Texture;
using platform::TextureCache;

namespace {
// Each call makes a new texture, so comparing pointers proves that the cache returned the same
// object.
std::shared_ptr<Texture> picture() { return Texture::fromBitmap(platform::Bitmap(2, 2)); }
}  // namespace

TEST(TextureCache, ShownTexturesStayWhateverTheCapacity) {
    TextureCache cache(1);
    auto a = picture(), c = picture();
    cache.addAndRetain("a", a);
    cache.addAndRetain("b", picture());
    cache.addAndRetain("c", c);
    EXPECT_EQ(cache.retain("a"), a);
    EXPECT_EQ(cache.retain("c"), c);
    EXPECT_EQ(cache.size(), 3u);
}

TEST(TextureCache, UnshownTexturesGoOldestFirst) {
    TextureCache cache(2);
    for (const char* name : {"a", "b", "c"}) cache.addAndRetain(name, picture());
    // The third release leaves three unshown pictures against a capacity of two, so a, released
    // first, is dropped.
    for (const char* name : {"a", "b", "c"}) cache.release(name);
    EXPECT_FALSE(cache.has("a")) << "the oldest unshown goes first";
    EXPECT_TRUE(cache.has("b"));
    EXPECT_TRUE(cache.has("c"));

    // Shown again, a kept picture is not fetched again and leaves the unshown ones.
    auto b = cache.retain("b");
    ASSERT_TRUE(b);
    // With b shown again, only c is unshown. Releasing d fills the capacity, and releasing e
    // pushes out c.
    for (const char* name : {"d", "e"}) {
        cache.addAndRetain(name, picture());
        cache.release(name);
    }
    EXPECT_FALSE(cache.has("c"));
    EXPECT_TRUE(cache.has("b")) << "shown, so it stays";
    EXPECT_EQ(cache.retain("b"), b);
}

TEST(TextureCache, TwoLoadersShowingOnePictureBothLetGoFirst) {
    // With capacity 0 a picture goes at its last release, which makes the count of showings
    // visible.
    TextureCache cache(0);
    cache.addAndRetain("a", picture());
    cache.retain("a");
    cache.release("a");
    EXPECT_TRUE(cache.has("a"));
    cache.release("a");
    EXPECT_FALSE(cache.has("a"));
    cache.release("a");  // one release too many does nothing
    cache.release("never");
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.retain("never"), nullptr);
}
