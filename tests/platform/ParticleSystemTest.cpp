#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/CairoPixels.h"
#include "platform/FrameClock.h"
#include "platform/ParticleSystem.h"
#include "platform/VectorLibrary.h"

using platform::ParticleDescription;
using platform::ParticleSystem;

namespace {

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
)", &error);
    EXPECT_TRUE(d) << error;
    return *d;
}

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
    const char* bad[] = {"speed fast", "colour #FFF", "startColor #GG0000", "life", "maxParticles -3",
                         "speed 1 2"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(ParticleDescription::parse(text, &error)) << text;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}

TEST(ParticleSystem, EmitsForItsDurationOnTheClockThenEnds) {
    platform::FrameClock clock;
    ParticleSystem rain(steadyRain(), 7);
    rain.setEmitterPosition(100, 50);
    int completions = 0;
    rain.onComplete = [&] { ++completions; };
    rain.attach(clock);
    rain.start(2);
    clock.advance(0.3);
    EXPECT_EQ(rain.particles().size(), 3u);
    EXPECT_TRUE(rain.isEmitting());

    const auto& first = rain.particles().front();
    EXPECT_DOUBLE_EQ(first.x, 100);
    EXPECT_GT(first.y, 50) << "gravity pulls it down";
    EXPECT_LT(first.size, 10);
    EXPECT_GT(first.alpha, 0);
    EXPECT_LT(first.alpha, 1);
    EXPECT_GT(first.color & 0xFF, 0u) << "its colour moves toward the end colour";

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

TEST(ParticleSystem, KeepsToItsLimitAndLeavesTheClockWhenDestroyed) {
    platform::FrameClock clock;
    ParticleDescription d = steadyRain();
    d.maxParticles = 4;
    d.rate = 100;
    auto burst = std::make_unique<ParticleSystem>(d, 3);
    burst->attach(clock);
    burst->start();
    clock.advance(0.3);
    EXPECT_EQ(burst->particles().size(), 4u);
    burst->clear();
    EXPECT_TRUE(burst->isComplete());
    EXPECT_EQ(clock.listenerCount(), 1u);
    burst.reset();
    clock.advance(0.1);
    EXPECT_EQ(clock.listenerCount(), 0u);
}

TEST(ParticleSystem, ScreenshotOfTheAchievementStarBurst) {
    std::string error;
    auto stars = ParticleDescription::parse(readFile(std::filesystem::path(SENDRIX_TEST_SOURCE_DIR) /
                                                     "assets/particles/achieve-star.txt"), &error);
    ASSERT_TRUE(stars) << error;
    platform::VectorLibrary library;
    ASSERT_TRUE(library.loadFile(std::string(SENDRIX_TEST_SOURCE_DIR) + "/assets/atlas/" + stars->texture + ".svg",
                                 &error)) << error;
    platform::Bitmap star = library.create(stars->texture)->rasterize();

    platform::FrameClock clock;
    ParticleSystem burst(*stars, 11);
    burst.setEmitterPosition(320, 240);
    burst.attach(clock);
    burst.start(2);
    clock.advance(0.9);
    ASSERT_GT(burst.particles().size(), 20u);

    // A plain software splat of each particle's texture, scaled to its size and tinted by its colour.
    platform::Bitmap frame(640, 480, 0xFF29241E);
    for (const auto& p : burst.particles()) {
        int size = std::max(1, int(p.size));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                int tx = int(p.x) - size / 2 + x, ty = int(p.y) - size / 2 + y;
                if (tx < 0 || ty < 0 || tx >= frame.width || ty >= frame.height) continue;
                std::uint32_t s = star.at(x * star.width / size, y * star.height / size);
                double a = (s >> 24) / 255.0 * p.alpha;
                std::uint32_t& d = frame.at(tx, ty);
                auto mix = [&](int shift) {
                    double tinted = (s >> shift & 255) * (p.color >> shift & 255) / 255.0;
                    return std::uint32_t(std::lround(tinted * a + (d >> shift & 255) * (1 - a))) << shift;
                };
                d = 0xFF000000u | mix(16) | mix(8) | mix(0);
            }
    }
    auto dir = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(platform::CairoPixels::writePng(frame, (dir / "particle-burst.png").string()));
}
