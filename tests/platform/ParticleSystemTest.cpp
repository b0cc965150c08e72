/*
 * These tests drive a particle effect by hand: text is parsed into a description, a ParticleSystem
 * built from it listens to a FrameClock, and clock.advance moves time on before the particles are
 * inspected. Timing, the particle limit and leaving the clock are checked with a null texture,
 * since no drawing is needed there. The last test draws for real, with a texture from the atlas,
 * and reads pixels back from a screenshot. An effect must be started before an advance shows
 * anything, and it completes when emission has ended and the last particle has died.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/art/CairoPixels.h"
#include "platform/scene/Container.h"
#include "platform/anim/FrameClock.h"
#include "support/HeadlessTest.h"
#include "platform/art/ParticleSystem.h"
#include "platform/scene/Quad.h"
#include "platform/render/TextureAtlas.h"

using platform::HeadlessTest;
using platform::ParticleDescription;
using platform::ParticleSystem;

namespace {

// Ten a second living half a second each means about five particles out at once, far below the
// limit of 50, so the limit plays no part unless a test lowers it. A # opens a remark at the start
// of a line, yet begins a colour when it stands in a value.
ParticleDescription steadyRain() {
    std::string error;
    auto d = ParticleDescription::parse(R"(# ten a second, each living half a second, falling
texture drop
maxParticles 50
rate 10
life 0.5
speed 0
gravityY 100
startSize 10
endSize 2
startColor #FF0000
endColor #0000FF
startAlpha 1
endAlpha 0
)",
                                        &error);
    EXPECT_TRUE(d) << error;
    return *d;
}

// A file that cannot be opened gives an empty string, not an error, so a wrong path shows up
// later, in whatever takes the text.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(ParticleDescription, ReadsKeysAndRejectsWhatItCannotRead) {
    ParticleDescription d = steadyRain();
    EXPECT_EQ(d.texture, "drop");
    EXPECT_EQ(d.maxParticles, 50);
    EXPECT_EQ(d.startColor, 0xFF0000u);
    EXPECT_DOUBLE_EQ(d.gravityY, 100);
    const char* bad[] = {"speed fast", "colour #FFF", "startColor #GG0000", "life", "maxParticles -3", "speed 1 2"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(ParticleDescription::parse(text, &error)) << text;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}

TEST(ParticleSystem, EmitsForItsDurationOnTheClockThenEnds) {
    platform::FrameClock clock;
    auto shared = std::make_shared<ParticleSystem>(steadyRain(), nullptr, clock, 7);
    ParticleSystem& rain = *shared;
    rain.setEmitterPosition(100, 50);
    int completions = 0;
    rain.onComplete.connect([&] { ++completions; });
    rain.start(2);
    clock.advance(0.3);
    EXPECT_EQ(rain.particles().size(), 3u);
    EXPECT_TRUE(rain.isEmitting());

    const auto& first = rain.particles().front();
    // With speed 0 and gravity set on y alone, x stays exactly at the emitter while y grows.
    EXPECT_DOUBLE_EQ(first.x, 100);
    EXPECT_GT(first.y, 50) << "gravity pulls it down";
    EXPECT_LT(first.size, 10);
    EXPECT_GT(first.alpha, 0);
    EXPECT_LT(first.alpha, 1);
    // The start colour FF0000 has no blue at all, so any blue here comes from the blend.
    EXPECT_GT(first.color & 0xFF, 0u) << "its colour moves toward the end colour";

    // This brings the time to 2.0, the end of emission; drops let out in the last half second are
    // still alive.
    clock.advance(1.7);
    EXPECT_FALSE(rain.isEmitting());
    EXPECT_EQ(completions, 0) << "the last particles are still out";
    EXPECT_FALSE(rain.particles().empty());
    clock.advance(0.6);
    EXPECT_TRUE(rain.isComplete());
    EXPECT_EQ(completions, 1);
    clock.advance(1);
    EXPECT_EQ(completions, 1);

    clock.stop();
    rain.start(1);
    clock.advance(1);
    EXPECT_TRUE(rain.particles().empty()) << "a stopped clock freezes the effect";
}

TEST(ParticleSystem, KeepsToItsLimitAndLeavesTheClockWithItsParent) {
    platform::FrameClock clock;
    ParticleDescription d = steadyRain();
    d.maxParticles = 4;
    d.rate = 100;
    auto dialog = std::make_shared<platform::Container>();
    dialog->add(std::make_shared<platform::Quad>(50, 50, 0x404040));
    auto burst = dialog->addAt(std::make_shared<ParticleSystem>(d, nullptr, clock, 3), 0);
    EXPECT_EQ(dialog->childAt(0), burst.get()) << "behind everything else in the dialog";
    EXPECT_FALSE(burst->touchable());
    burst->start();
    // At 100 a second, 0.3 seconds would let out about 30, and none dies before 0.5, so the limit
    // of 4 is what holds the count.
    clock.advance(0.3);
    EXPECT_EQ(burst->particles().size(), 4u);
    EXPECT_GT(burst->localBounds().height, 0);
    burst->clear();
    EXPECT_TRUE(burst->isComplete());
    burst->start();
    EXPECT_EQ(clock.listenerCount(), 1u);
    dialog->dispose();
    // The test still holds burst, so the listener has to leave because of the dispose and not
    // because the effect was destroyed.
    clock.advance(0.1);
    EXPECT_EQ(clock.listenerCount(), 0u);
    EXPECT_TRUE(burst->particles().empty()) << "a disposed effect no longer moves";
}

TEST(ParticleSystem, AListenerMayDropTheEffectWhenItCompletes) {
    platform::FrameClock clock;
    auto dialog = std::make_shared<platform::Container>();
    auto burst = dialog->add(std::make_shared<ParticleSystem>(steadyRain(), nullptr, clock, 5));
    std::weak_ptr<ParticleSystem> watch = burst;
    // The listener captures the dialog and not burst: a shared pointer to the effect kept in its
    // own signal would be a cycle, and watch could not expire.
    burst->onComplete.connect([&] { dialog->removeAll(true); });
    burst->start(0.2);
    // From here the dialog holds the last strong reference, so removeAll destroys the effect while
    // the clock is still being advanced.
    burst.reset();
    clock.advance(1);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(dialog->numChildren(), 0);
}

TEST_F(HeadlessTest, ScreenshotOfTheAchievementStarBurst) {
    std::string error;
    auto stars = ParticleDescription::parse(
        readFile(std::filesystem::path(SENDRIX_TEST_SOURCE_DIR) / "assets/particles/achieve-star.txt"), &error);
    ASSERT_TRUE(stars) << error;
    const std::filesystem::path assets = SENDRIX_TEST_ASSET_DIR;
    platform::TextureAtlas atlas(
        platform::Texture::fromBitmap(platform::CairoPixels::readPng((assets / "atlas/sendrix.png").string())),
        readFile(assets / "atlas/sendrix.txt"));
    auto star = atlas.getTexture(stars->texture);
    ASSERT_TRUE(star);

    stage().add(std::make_shared<platform::Quad>(1280, 720, 0x29241E));
    auto panel = stage().add(std::make_shared<platform::Container>());
    panel->add(std::make_shared<platform::Quad>(400, 160, 0xEFE6D2))->setPosition(440, 280);
    auto burst = panel->addAt(std::make_shared<ParticleSystem>(*stars, star), 0);
    // This is the middle of the panel, which spans 440 to 840 by 280 to 440, so stars must fly out
    // from behind it to be seen.
    burst->setEmitterPosition(640, 360);
    burst->start(2);
    driver.advance(0.9);
    ASSERT_GT(burst->particles().size(), 20u);
    platform::Bitmap shot = driver.app().screenshot();
    ASSERT_EQ(shot.width, 1280);
    int starPixels = 0;
    // Every fourth pixel each way is enough. The stage has red 0x29, or 41, well under 120, and
    // the bright panel is left out by its bounds, so what counts is a star.
    for (int y = 0; y < 720; y += 4)
        for (int x = 0; x < 1280; x += 4)
            if ((shot.at(x, y) >> 16 & 255) > 120 && (x < 440 || x >= 840 || y < 280 || y >= 440)) ++starPixels;
    EXPECT_GT(starPixels, 50) << "stars show on the dark stage around the panel";

    EXPECT_TRUE(platform::CairoPixels::writePng(shot, (platform::testShotsFolder() / "particle-burst.png").string()));
    driver.advance(4);
    EXPECT_TRUE(burst->isComplete());
}
