/*
 * Inspects the asset folder that the build has produced, rather than any code's behaviour on
 * made-up data. Fonts and sounds are recognised by their leading bytes, and launch images by their
 * pixel sizes. The font lookup and the atlas go through the platform's own classes, so the files
 * are also proven loadable by them. Files are found relative to one folder constant, except for
 * the list of required atlas names, which is read from the source tree.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/text/Fonts.h"

#include "platform/art/AtlasPacker.h"
#include "platform/art/CairoPixels.h"
#include "platform/render/TextureAtlas.h"

namespace fs = std::filesystem;

namespace {

const fs::path AssetDir = SENDRIX_TEST_ASSET_DIR;

std::string readFile(const fs::path& path) {
    // Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string
    // instead of an error, which is why callers check for existence or for empty content.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(BuiltAssets, FontsArePackagedUnderTheirRoleNames) {
    for (const char* font :
         {"Carton.otf", "Avenir_Black.ttf", "Avenir_Book.ttf", "Avenir_Book_Oblique.ttf", "DeviceFont.ttf"}) {
        fs::path path = AssetDir / "fonts" / font;
        ASSERT_TRUE(fs::exists(path)) << path;
        // A font file opens with a four byte tag: 00 01 00 00 for TrueType outlines, OTTO for
        // OpenType with CFF outlines. The explicit length 4 below is needed, as a string built
        // from the bare literal would end at its first zero byte.
        std::string head = readFile(path).substr(0, 4);
        EXPECT_TRUE(head == std::string("\0\1\0\0", 4) || head == "OTTO") << font << " is no font file";
    }
}

TEST(BuiltAssets, EveryFontRoleFindsItsPackagedFace) {
    // A face that fell back to the system's font folder would be missing on a device.
    platform::Fonts::setAssetDir(AssetDir.string());
    for (const char* role :
         {"Carton", "Avenir_Black", "Avenir_Book", "Avenir_Book_Oblique", platform::Fonts::DeviceFont})
        EXPECT_EQ(fs::path(platform::Fonts::fileFor(role)).parent_path(), AssetDir / "fonts") << role;
    // The folder is set without any object, so it outlives this test. The loop uses EXPECT, which
    // does not return early, so this line runs even when a role fails.
    platform::Fonts::setAssetDir("");
}

TEST(BuiltAssets, EverySoundEffectIsACompressedClip) {
    std::vector<std::string> names = {
        "soundAchieve",    "soundBonus",      "soundWin",       "soundAnvil",        "soundApple",  "soundBrush",
        "soundCameraSnap", "soundSpentMoney", "soundClick3",    "soundClick2",       "soundClose",  "soundMadeMoney",
        "soundDied",       "soundFeed",       "soundGatesOpen", "soundGroupRunning", "soundHammer", "soundMessage",
        "soundClick",      "soundScissors",   "soundWaterDrop", "soundWhip"};
    // Appends soundNeigh1 to soundNeigh6.
    for (int i = 1; i <= 6; ++i) names.push_back("soundNeigh" + std::to_string(i));
    for (const auto& name : names) {
        fs::path path = AssetDir / "sounds" / (name + ".ogg");
        ASSERT_TRUE(fs::exists(path)) << path;
        std::string data = readFile(path);
        // An Ogg page starts with OggS, and the Vorbis headers carry the codec's name in plain
        // text. Searching a std::string passes over zero bytes, so binary data is no obstacle.
        EXPECT_EQ(data.substr(0, 4), "OggS") << name;
        EXPECT_NE(data.find("vorbis"), std::string::npos) << name;
        EXPECT_GT(data.size(), 500u) << name << " is silent";
        EXPECT_LT(data.size(), 80000u) << name << " is not short";
    }
}

TEST(BuiltAssets, AtlasHoldsEveryRequiredNameInsideItsImage) {
    platform::Bitmap image = platform::CairoPixels::readPng((AssetDir / "atlas/sendrix.png").string());
    ASSERT_FALSE(image.empty());
    // The size is saved here because the image is moved into the texture next, yet the bounds
    // checks below still need it.
    int width = image.width, height = image.height;
    std::vector<std::string> errors;
    platform::TextureAtlas atlas(platform::Texture::fromBitmap(std::move(image)),
                                 readFile(AssetDir / "atlas/sendrix.txt"), &errors);
    EXPECT_TRUE(errors.empty());
    auto required =
        platform::AtlasPacker::readNameList(readFile(fs::path(SENDRIX_TEST_SOURCE_DIR) / "assets/atlas/required.txt"));
    // An unreadable list would come back empty and let the loop pass without checking a name.
    ASSERT_FALSE(required.empty());
    for (const auto& name : required) {
        const auto* e = atlas.entry(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_LE(e->region.x + e->region.width, float(width)) << name;
        EXPECT_LE(e->region.y + e->region.height, float(height)) << name;
    }
}

TEST(BuiltAssets, LaunchImagesHaveTheirScreenSizes) {
    struct Case {
        const char* file;
        int width, height;
    };
    const Case cases[] = {
        {"launch-image.png", 624, 982},
        {"ios/Default-414w-736h@3x-iphone.png", 2208, 1242},  // shown as it is: landscape
        {"ios/Default-LandscapeLeft@2x~ipad.png", 2048, 1536},
        {"ios/Default-Landscape~ipad.png", 1024, 768},
        {"ios/Default-375w-667h@2x~iphone.png", 750, 1334},
        {"ios/Default-568h@2x~iphone.png", 640, 1136},
        {"ios/Default@2x~iphone.png", 640, 960},
        {"ios/Default~iphone.png", 320, 480},
    };
    for (const Case& c : cases) {
        platform::Bitmap image = platform::CairoPixels::readPng((AssetDir / c.file).string());
        EXPECT_EQ(image.width, c.width) << c.file;
        EXPECT_EQ(image.height, c.height) << c.file;
        if (!image.empty()) {
            // Alpha is the top byte of a pixel, so 0xFF102030 shifted right by 24 gives 255. Only
            // the top left pixel is sampled, and the guard avoids reading it from an image without
            // pixels.
            EXPECT_EQ(image.at(0, 0) >> 24, 255u) << c.file << " is opaque";
        }
    }
}
