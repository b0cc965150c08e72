/*
 * Exercises loading pictures by name and reading the particle settings, both out of a folder the
 * tests choose. The load helper starts a load, confirms that nothing has arrived yet, then drains
 * the main queue so the callback can run. The application folder is shared by the whole process,
 * so each test sets the one it needs and TearDown points it back at the test assets, leaving no
 * later test on a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/art/CairoPixels.h"
#include "platform/store/Files.h"
#include "platform/net/MainQueue.h"
#include "platform/TempFolder.h"
#include "shell/Assets.h"

namespace fs = std::filesystem;
using sendrix::Assets;

class AssetsTest : public ::testing::Test {
protected:
    void TearDown() override { platform::Files::setAppFolder(SENDRIX_TEST_ASSET_DIR); }

    std::optional<platform::Bitmap> load(const std::string& name) {
        std::optional<platform::Bitmap> got;
        // The callback writes to a local by reference, so the drain has to come before the return.
        // An empty result means the callback was not called.
        Assets::loadExternalAsset(name, [&](const platform::Bitmap& b) { got = b; });
        EXPECT_FALSE(got) << "the picture arrives later, from the main queue";
        platform::MainQueue::instance().drain();
        return got;
    }

    TempFolder app;
};

TEST_F(AssetsTest, IncImagesComeFromTheirPngOrElseTheirDrawing) {
    platform::Files::setAppFolder(app.path());
    fs::create_directories(app / "inc");
    fs::create_directories(app / "art" / "inc");
    ASSERT_TRUE(
        platform::CairoPixels::writePng(platform::Bitmap(3, 2, 0xFF102030), (app / "inc" / "made.png").string()));
    fs::copy_file(fs::path(SENDRIX_TEST_SOURCE_DIR) / "assets" / "art" / "inc" / "raceBG1.svg",
                  app / "art" / "inc" / "raceBG1.svg");

    auto made = load("made.png");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->width, 3);
    EXPECT_EQ(made->at(2, 1), 0xFF102030u);

    // The name asks for a PNG, but the folder holds just raceBG1.svg under art/inc, so the picture
    // has to come from the drawing.
    auto ground = load("raceBG1.png");
    ASSERT_TRUE(ground) << "drawn from the track ground's vector art";
    EXPECT_EQ(ground->width, 1120);
    EXPECT_EQ(ground->height, 480);
    EXPECT_EQ(Assets::bitmapData.width, 1120) << "the last loaded image is kept";
    // Alpha is the top byte of a pixel: 0xFF102030 shifted right by 24 gives 0xFF, fully opaque.
    EXPECT_EQ(ground->at(0, 470) >> 24, 0xFFu) << "the track is opaque to its edge";

    EXPECT_FALSE(load("missing.png")) << "a failure calls nothing";
    std::FILE* broken = std::fopen((app / "inc" / "broken.png").c_str(), "wb");
    std::fputs("not a picture", broken);
    std::fclose(broken);
    EXPECT_FALSE(load("broken.png"));
}

TEST_F(AssetsTest, StarConfigIsThePackagedBurst) {
    platform::Files::setAppFolder(SENDRIX_TEST_ASSET_DIR);
    const auto& stars = Assets::StarConfig();
    EXPECT_EQ(stars.texture, "achieve-star");
    EXPECT_EQ(stars.maxParticles, 140);
    EXPECT_EQ(stars.endAlpha, 0);
}
