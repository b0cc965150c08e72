/*
 * Checks the Utils helpers that draw and fit art, empty containers, join network addresses and
 * keep the time log. wideArt supplies the drawing for the texture tests, while fakeNow and
 * fakeClock stand in for real time in the log test. The log's clock and switch are shared by the
 * whole process, so that test has to put them back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/scene/Container.h"
#include "platform/app/Device.h"
#include "platform/scene/Quad.h"
#include "platform/render/Texture.h"
#include "platform/art/VectorArt.h"
#include "shell/Utils.h"

using platform::VectorArt;
using sendrix::Utils;

namespace {

// A 40 x 20 drawing: wide enough that fitting by width and by height give different scales.
VectorArt wideArt() {
    auto art = VectorArt::fromSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' viewBox='0 0 40 20'>"
        "<rect width='40' height='20' fill='#ff0000'/></svg>");
    EXPECT_TRUE(art);
    return *art;
}

// What fakeClock reports; the test moves it by hand, so elapsed times come out exact.
double fakeNow = 0;
double fakeClock() { return fakeNow; }

}  // namespace

// One factor serves both axes, the smaller of the two ratios: 80 x 10 for 40 x 20 art gives 2 and
// 0.5, so 0.5 wins and the texture is 20 x 10.
TEST(UtilsArt, DrawToTextureFitsTheBoxUniformly) {
    struct Case {
        double width, height;
        int pixelWidth, pixelHeight;
    };
    const Case cases[] = {
        {0, 0, 40, 20},  // no box: the art's own size
        {80, 0, 80, 40},  // a width alone scales to it
        {0, 10, 40, 20},  // a height alone is not applied
        {80, 10, 20, 10},  // the height is the tighter side
        {20, 100, 20, 10},  // the width is the tighter side
        {30, 0, 30, 15},   {25, 0, 25, 12},  // 12.5 pixels are cut to 12
    };
    // The same art goes through every row, so a scale left behind by one call would spoil the
    // next.
    VectorArt art = wideArt();
    for (const auto& c : cases) {
        auto texture = Utils::drawToTexture(art, c.width, c.height);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->pixelWidth(), c.pixelWidth) << c.width << " x " << c.height;
        EXPECT_EQ(texture->pixelHeight(), c.pixelHeight) << c.width << " x " << c.height;
        EXPECT_TRUE(texture->source().empty()) << "the pixels are released once uploaded";
    }
    EXPECT_EQ(art.width(), 40) << "the caller's art keeps its own scale";
}

// A box is measured against the scaled size. At scale 2 the art is 80 wide, so a width of 40 means
// a factor of 0.5 and gives 40 x 20; measured against the unscaled 40 it would stay at 80.
TEST(UtilsArt, DrawToTextureStartsFromTheArtsCurrentScale) {
    VectorArt art = wideArt();
    art.setScale(2);
    auto own = Utils::drawToTexture(art);
    EXPECT_EQ(own->pixelWidth(), 80);
    auto fitted = Utils::drawToTexture(art, 40);
    EXPECT_EQ(fitted->pixelWidth(), 40);
    EXPECT_EQ(fitted->pixelHeight(), 20);
}

TEST(UtilsArt, FitTextShrinksOnlyWhatIsTooWide) {
    struct Case {
        float labelWidth;
        double width;
        float expectedWidth;
    };
    const Case cases[] = {
        {200, 100, 95},  // shrunk to 95 % of the width
        {95, 100, 95},  // exactly 95 %: left alone
        {50, 100, 50},  // fits
        {120, 0, 120},  // no room to fit into: left alone rather than vanishing
    };
    for (const auto& c : cases) {
        platform::Quad label(c.labelWidth, 20);
        Utils::fitText(label, c.width);
        EXPECT_NEAR(label.width(), c.expectedWidth, 1e-3) << c.labelWidth << " in " << c.width;
        EXPECT_FLOAT_EQ(label.scaleX(), label.scaleY()) << "both axes alike";
        // This width includes the scale just set, so the second call sees 95 in 100 and finds
        // nothing to shrink.
        float once = label.width();
        Utils::fitText(label, c.width);
        EXPECT_FLOAT_EQ(label.width(), once) << "a second call changes nothing";
    }
}

// Only the addresses are joined, not the names, and a skipped interface leaves no stray comma.
TEST(UtilsArt, MacAddressesSkipInterfacesWithoutOne) {
    using platform::NetworkInterface;
    EXPECT_EQ(Utils::getMacAddresses(std::vector<NetworkInterface>{}), "");
    EXPECT_EQ(Utils::getMacAddresses(
                  {{"lo", ""}, {"eth0", "aa:bb:cc:dd:ee:ff"}, {"tun0", ""}, {"wlan0", "11:22:33:44:55:66"}}),
              "aa:bb:cc:dd:ee:ff,11:22:33:44:55:66");
    EXPECT_EQ(Utils::getMacAddresses({{"lo", ""}}), "");
    // The device's own list goes through the same joining, in the system's order.
    EXPECT_EQ(Utils::getMacAddresses(), Utils::getMacAddresses(platform::Device::networkInterfaces()));
}

// Children are detached, not disposed, so a caller can go on using them. A null container is
// accepted.
TEST(UtilsArt, RemoveChildrenKeepsThemAlive) {
    Utils::removeChildren(nullptr);
    auto box = std::make_shared<platform::Container>();
    auto a = box->make<platform::Quad>(1, 1);
    auto b = box->make<platform::Quad>(1, 1);
    Utils::removeChildren(box.get());
    EXPECT_EQ(box->numChildren(), 0);
    EXPECT_FALSE(a->isDisposed());
    EXPECT_FALSE(b->isDisposed());
    EXPECT_EQ(a->parent(), nullptr);
}

// Each update adds its label and the time since the previous mark, not since the start: 1250 -
// 1000 = 250, then 1300 - 1250 = 50. While the log is switched off, the same calls leave no text.
TEST(UtilsArt, TimeLogOnlyOnDeveloperBuilds) {
    Utils::setTimeLogClock(fakeClock);
    Utils::setTimeLogEnabled(false);
    Utils::timeLogStart();
    Utils::timeLogUpdate("draw");
    EXPECT_EQ(Utils::timeLogOutput(), "");

    Utils::setTimeLogEnabled(true);
    fakeNow = 1000;
    Utils::timeLogStart();
    fakeNow = 1250;
    Utils::timeLogUpdate("track");
    fakeNow = 1300;
    Utils::timeLogUpdate("runners");
    EXPECT_EQ(Utils::timeLogOutput(), "Begintrack 250\nrunners 50\n");
    // A new start throws the earlier entries away.
    Utils::timeLogStart();
    EXPECT_EQ(Utils::timeLogOutput(), "Begin");

    // Without this, later tests in the process would log against fakeNow.
    Utils::setTimeLogEnabled(false);
    Utils::setTimeLogClock(nullptr);
}

// Holds only as long as nothing run earlier in the same process has set the root.
TEST(UtilsArt, GameRootIsEmptyUntilStartUpSetsIt) { EXPECT_EQ(Utils::getGameRoot(), nullptr); }
