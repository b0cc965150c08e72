/*
 * Checks how ImageLoader fetches, shows and drops pictures, and which textures TextureCache keeps,
 * with no network involved. FakeFetcher takes the place of the loader's static fetcher and holds
 * each callback until the test calls answer(), so a test decides when and in what order replies
 * arrive. pngBytes() supplies real encoded data for the replies that should succeed. The cache
 * test at the end needs no stage and works on the keys alone.
 */
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "TempFolder.h"
#include "platform/kit/ImageLoader.h"
#include "platform/render/TextureCache.h"

namespace platform {
namespace {

// PNG bytes of a plain picture.
std::vector<std::uint8_t> pngBytes(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF3366CC);
    TempFolder folder;  // a name of its own: the tests beside this one write the same picture at the same time
    auto path = folder / "kit-picture.png";
    IMG_SavePNG(s, path.string().c_str());
    SDL_FreeSurface(s);
    // Binary mode keeps the bytes unchanged on platforms that translate line ends. The stream is
    // declared after the folder, so it is closed before the folder object is destroyed.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Holds every request until the test answers it, as the network would.
struct FakeFetcher {
    // Keyed by address, with a list for each, because several loaders may ask for one address
    // before it is answered.
    std::map<std::string, std::vector<ImageLoader::Done>> waiting;
    int requests = 0;
    FakeFetcher() {
        // The fetcher captures this, so the destructor has to unset it before the object goes.
        ImageLoader::setFetcher([this](const std::string& url, ImageLoader::Done done) {
            ++requests;
            waiting[url].push_back(std::move(done));
        });
    }
    ~FakeFetcher() { ImageLoader::setFetcher(nullptr); }
    void answer(const std::string& url, bool ok, const std::vector<std::uint8_t>& bytes) {
        // The callbacks are moved out and their entry erased before any of them runs, so one that
        // asks for the same address again starts a new entry and does not change the list being
        // walked. An address nobody asked for gives an empty list and calls nothing.
        auto calls = std::move(waiting[url]);
        waiting.erase(url);
        for (auto& done : calls) done(ok, bytes);
    }
};

using KitImageLoader = KitTest;

TEST_F(KitImageLoader, LoadsByAddressSharesThroughTheCacheAndFailsToEmpty) {
    FakeFetcher net;
    auto cache = std::make_shared<TextureCache>();
    auto first = std::make_shared<ImageLoader>();
    first->setTextureCache(cache);
    first->setTextureScale(0.5f);
    first->setMinWidth(50);
    stage().add(first);
    first->setSource("http://127.0.0.1/avatar/1.png");
    settle();
    EXPECT_FALSE(first->isLoaded());
    EXPECT_EQ(first->actualWidth(), 50) << "the picture's place keeps its minimum width while loading";
    net.answer("http://127.0.0.1/avatar/1.png", true, pngBytes(80, 40));
    settle();
    ASSERT_TRUE(first->isLoaded());
    // The scaled picture is 40x20. The minimum lifts the width to 50 and leaves the height alone.
    EXPECT_EQ(first->actualWidth(), 50);
    EXPECT_EQ(first->actualHeight(), 20) << "80x40 at texture scale 0.5";

    auto second = std::make_shared<ImageLoader>();
    second->setTextureCache(cache);
    stage().add(second);
    second->setSource("http://127.0.0.1/avatar/1.png");
    // Read without settle() or answer(): the cache hit is taken inside setSource().
    EXPECT_TRUE(second->isLoaded()) << "a cached picture shows at once";
    EXPECT_EQ(second->texture(), first->texture());
    EXPECT_EQ(net.requests, 1);
    EXPECT_EQ(cache->retainCount("http://127.0.0.1/avatar/1.png"), 2);

    int errors = 0;
    auto broken = std::make_shared<ImageLoader>();
    broken->onError.connect([&] { ++errors; });
    stage().add(broken);
    // Two ways to fail: a fetch that reports failure, and one that succeeds with bytes that are no
    // picture. Both must raise onError once and leave the loader empty.
    for (auto [ok, bytes] :
         {std::pair{false, std::vector<std::uint8_t>{}}, {true, std::vector<std::uint8_t>{'n', 'o', 'p', 'e'}}}) {
        broken->setSource("http://127.0.0.1/missing.png");
        net.answer("http://127.0.0.1/missing.png", ok, bytes);
        EXPECT_FALSE(broken->isLoaded());
        broken->clearSource();
    }
    EXPECT_EQ(errors, 2);
}

TEST_F(KitImageLoader, LateAnswersForAGoneOrChangedLoaderAreIgnored) {
    FakeFetcher net;
    auto png = pngBytes(10, 10);
    auto loader = std::make_shared<ImageLoader>();
    stage().add(loader);
    loader->setSource("http://127.0.0.1/a.png");
    loader->setSource("http://127.0.0.1/b.png");
    net.answer("http://127.0.0.1/a.png", true, png);
    EXPECT_FALSE(loader->isLoaded()) << "it moved on to another picture";
    net.answer("http://127.0.0.1/b.png", true, png);
    EXPECT_TRUE(loader->isLoaded());

    loader->setSource("http://127.0.0.1/c.png");
    // After this and the reset below, neither the stage nor the test holds the loader, while its
    // callback still waits in the fake. There is nothing left to expect on, so the test passes if
    // calling it does no harm.
    loader->removeFromParent(true);
    loader.reset();
    net.answer("http://127.0.0.1/c.png", true, png);  // the row that asked has gone: nothing happens
}

TEST(KitTextureCache, KeepsEveryShownTextureAndTheThirtyMostRecentUnshown) {
    TextureCache cache;
    auto texture = Texture::fromBitmap(Bitmap(1, 1));
    cache.addAndRetain("shown", texture);
    for (int i = 0; i < 40; ++i) cache.add("picture" + std::to_string(i), texture);
    // The 30 newest unshown, picture10 to picture39, and the retained one make 31.
    EXPECT_EQ(cache.size(), 31u);
    EXPECT_TRUE(cache.has("shown"));
    EXPECT_FALSE(cache.has("picture9"));
    EXPECT_TRUE(cache.has("picture10"));
    cache.release("shown");
    EXPECT_TRUE(cache.has("shown")) << "a texture no longer shown is now the most recent unshown";
    // Releasing "shown" made 31 unshown textures, so the oldest of them, picture10, was dropped.
    EXPECT_FALSE(cache.has("picture10"));
    // Retaining takes picture39 out of the unshown ones, so the 40 additions below cannot push it
    // out, while the released "shown" does go.
    cache.retain("picture39");
    for (int i = 0; i < 40; ++i) cache.add("more" + std::to_string(i), texture);
    EXPECT_TRUE(cache.has("picture39"));
    EXPECT_FALSE(cache.has("shown"));
}

}  // namespace
}  // namespace platform
