#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/base/Bitmap.h"
#include "platform/store/Files.h"
#include "platform/render/ImageFile.h"
#include "support/HeadlessTest.h"

// The packaged art as the built client reads it.
class PictureTest : public ::testing::Test {
protected:
    // Runs before the test body, so tables that draw while they are built already find the art.
    PictureTest() { platform::Files::setAppFolder(SENDRIX_TEST_ASSET_DIR); }

    // Alpha is the top byte, then red, green and blue: 0xFFC98B3C has alpha 255 and red 0xC9.
    static int alpha(std::uint32_t p) { return int(p >> 24); }
    static int red(std::uint32_t p) { return int(p >> 16 & 255); }
    static int green(std::uint32_t p) { return int(p >> 8 & 255); }
    static int blue(std::uint32_t p) { return int(p & 255); }

    // Pixels whose colour is the given one within a small tolerance, fully opaque.
    static int countColour(const platform::Bitmap& b, std::uint32_t rgb, int tolerance = 3) {
        int n = 0;
        for (std::uint32_t p : b.pixels)
            if (alpha(p) == 255 && std::abs(red(p) - int(rgb >> 16 & 255)) <= tolerance &&
                std::abs(green(p) - int(rgb >> 8 & 255)) <= tolerance &&
                std::abs(blue(p) - int(rgb & 255)) <= tolerance)
                ++n;
        return n;
    }
    static bool sameAlpha(const platform::Bitmap& a, const platform::Bitmap& b) {
        if (a.width != b.width || a.height != b.height) return false;
        for (std::size_t i = 0; i < a.pixels.size(); ++i)
            if (alpha(a.pixels[i]) != alpha(b.pixels[i])) return false;
        return true;
    }
    // Kept for a look, in SENDRIX_SHOTS or the temporary folder.
    static void keep(const platform::Bitmap& b, const std::string& name) {
        platform::savePng(b, (platform::testShotsFolder() / (name + ".png")).string());
    }
};
