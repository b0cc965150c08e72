/*
 * Checks the cache of drawn art: when it is built, when it is built again, what its files hold and
 * what happens when they are damaged or cannot be written. start gives Assets its settings with a
 * false clock, init runs the start-up step, and the tests then look at the files, their time
 * stamps, the performance factor and the number of clock reads. AssetCache and Assets keep static
 * state, so SetUp and TearDown both reset it, and a test calls start again to change the version,
 * the stage size or the developer flag.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "platform/store/FileReader.h"
#include "platform/store/Files.h"
#include "platform/store/KeyValueStore.h"
#include "platform/TempFolder.h"
#include "shell/AssetCache.h"
#include "shell/Assets.h"

namespace fs = std::filesystem;
using sendrix::AssetCache;
using sendrix::Assets;

namespace {

// Equality and the stream operator below let EXPECT_EQ compare sizes and print them when they
// differ.
struct Size {
    int width, height;
    bool operator==(const Size&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Size& s) { return out << s.width << " x " << s.height; }

// Width and height as the file's header tells them, when its size matches them.
std::optional<Size> fileSize(const fs::path& file) {
    platform::FileReader reader(file);
    if (!reader.isOpen()) return std::nullopt;
    // Braces fix the order of the two reads, width first; as arguments in parentheses they could
    // run in either order.
    Size s{reader.readInt(), reader.readInt()};
    // Four bytes a pixel must follow the header exactly: 162 x 92 needs 59616. The sides are
    // widened before multiplying so that large ones do not overflow an int.
    if (reader.remaining() != std::size_t(s.width) * std::size_t(s.height) * 4) return std::nullopt;
    return s;
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// Eight bytes, highest byte first: 5 becomes 00 00 00 05. The cast to unsigned lets a negative
// side through as its two's complement, so -92 ends in FF A4.
std::string header(std::int32_t width, std::int32_t height) {
    std::string out;
    for (std::int32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) out += char((std::uint32_t(v) >> shift) & 0xFF);
    return out;
}

}  // namespace

// A fresh storage folder per test, the built art, and a clock that says how long each run took.
class AssetCacheTest : public ::testing::Test {
protected:
    // The folders are set before anything is cached. The empty working directory brings back the
    // default, artCache inside this test's data folder.
    void SetUp() override {
        platform::Files::setAppFolder(SENDRIX_TEST_ASSET_DIR);
        platform::Files::setDataFolder(storage.path());
        AssetCache::reset();
        AssetCache::setWorkingDirectory({});
        start("2.802", 160, 90);
    }
    void TearDown() override {
        AssetCache::reset();
        AssetCache::setWorkingDirectory({});
        // Drops the settings whose callbacks hold this fixture's pointer, which would dangle in
        // the next test.
        Assets::configure({});
    }

    // Settings as start-up gives them; every run "takes" runMs on the clock.
    void start(std::string version, double width, double height, bool isDev = false) {
        sendrix::AssetSettings s;
        s.version = std::move(version);
        s.isDev = isDev;
        s.stageWidth = width;
        s.stageHeight = height;
        s.setPerformance = [this](double p) { performance = p; };
        // Gives the present time, then moves the clock on by runMs, so the two reads around a run
        // differ by just that: 1,000,000 and then 1,001,000 make 1000 ms.
        s.nowMs = [this] {
            ++clockReads;
            double t = clockMs;
            clockMs += runMs;
            return t;
        };
        Assets::configure(std::move(s));
    }
    void init() {
        Assets::init([this] { ++stepsRun; });
    }
    std::map<std::string, fs::file_time_type> stampAllOld() {
        std::map<std::string, fs::file_time_type> stamps;
        // A day back, so that a file written during the test gets a different stamp even where the
        // file system keeps coarse times.
        auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
        for (const auto& name : Assets::pieceNames()) {
            fs::last_write_time(AssetCache::fileOf(name), old);
            stamps[name] = old;
        }
        return stamps;
    }
    // A missing file counts as changed, just like one with another stamp.
    int rewrittenSince(const std::map<std::string, fs::file_time_type>& stamps) {
        int count = 0;
        for (const auto& [name, stamp] : stamps)
            if (!fs::exists(AssetCache::fileOf(name)) || fs::last_write_time(AssetCache::fileOf(name)) != stamp)
                ++count;
        return count;
    }

    TempFolder storage;
    double performance = 0.5;  // neither value a run sets
    double clockMs = 1'000'000;
    double runMs = 1000;
    int clockReads = 0;
    int stepsRun = 0;
};

TEST_F(AssetCacheTest, FirstStartWritesEveryPieceAtItsBox) {
    start("2.802", 1280, 720);
    runMs = 1500;
    init();
    EXPECT_EQ(stepsRun, 1);
    EXPECT_EQ(performance, 0.25);
    EXPECT_TRUE(AssetCache::cacheExists("2.802", "1280x720"));
    EXPECT_EQ(AssetCache::workingDirectory(), storage.path() / "artCache");

    // Pixel sizes for a 1280 x 720 stage. Pieces go slightly past what they cover, as TitleBG does
    // with 1282 x 722.
    const std::pair<const char*, Size> boxes[] = {
        {"StudBG", {1202, 722}},        {"TitleBG", {1282, 722}},        {"AirportBG", {1202, 722}},
        {"HallBG", {1202, 722}},        {"ScienceBG", {1202, 722}},      {"LeaderboardBG", {865, 721}},
        {"StableBG", {1282, 962}},      {"MarketBG", {865, 721}},        {"ShopBG", {1281, 721}},
        {"StudAvatar", {271, 361}},     {"HallAvatar", {271, 361}},      {"mcBarrierFrame6", {391, 392}},
        {"mcBarrier", {205, 245}},      {"mcFinishLine", {301, 562}},    {"mcSign", {37, 77}},
        {"StrengthAvatar", {385, 481}}, {"EnduranceAvatar", {385, 481}}, {"ResultsBG", {1153, 833}},
    };
    // Equal counts make the table complete, so a new piece needs its box here.
    ASSERT_EQ(Assets::pieceNames().size(), std::size(boxes));
    for (const auto& [name, size] : boxes) EXPECT_EQ(fileSize(AssetCache::fileOf(name)), size) << name;
}

TEST_F(AssetCacheTest, PerformanceFollowsTheTimeTaken) {
    // Under 2000 ms gives 0.25 and over 4000 gives 1. Both limits belong to the middle, where the
    // factor is still the 0.5 set before the run.
    const std::pair<double, double> cases[] = {{1999, 0.25}, {2000, 0.5}, {3000, 0.5},
                                               {4000, 0.5},  {4001, 1},   {0, 0.25}};
    for (auto [ms, expected] : cases) {
        // The developer flag forces a rebuild in each round; with the version unchanged there
        // would otherwise be nothing to time.
        start("2.802", 160, 90, true);
        performance = 0.5;
        runMs = ms;
        init();
        EXPECT_EQ(performance, expected) << ms << " ms";
    }
    EXPECT_EQ(stepsRun, int(std::size(cases)));
}

TEST_F(AssetCacheTest, SecondStartWithTheSameVersionWritesNothing) {
    init();
    auto stamps = stampAllOld();
    performance = 0.5;
    clockReads = 0;
    // Forgets what is held in memory, as a new process would, while the files and the recorded
    // version stay.
    AssetCache::reset();
    init();
    EXPECT_EQ(stepsRun, 2) << "the step runs at once";
    EXPECT_EQ(clockReads, 0) << "nothing is timed";
    EXPECT_EQ(performance, 0.5) << "the stored factor stays";
    EXPECT_EQ(rewrittenSince(stamps), 0);
}

TEST_F(AssetCacheTest, NewVersionOrDeveloperBuildRebuildsAll) {
    init();
    struct Case {
        const char* version;
        bool isDev;
    };
    // The second case keeps the first one's version, so the developer flag alone must cause its
    // rebuild.
    for (const Case& c : {Case{"2.803", false}, Case{"2.803", true}}) {
        auto stamps = stampAllOld();
        start(c.version, 160, 90, c.isDev);
        init();
        EXPECT_EQ(rewrittenSince(stamps), int(stamps.size())) << c.version << (c.isDev ? " dev" : "");
        EXPECT_TRUE(AssetCache::cacheExists(c.version, "160x90"));
        EXPECT_FALSE(AssetCache::cacheExists("2.802", "160x90"));
    }
}

TEST_F(AssetCacheTest, AStartAtAnotherStageSizeRebuildsOnceAndIsTimed) {
    // A cache recorded before the stage size was kept counts as made for another stage.
    platform::KeyValueStore::named(AssetCache::versionCacheName)->set("sVersion", "2.802");
    EXPECT_FALSE(AssetCache::cacheExists("2.802", "160x90"));
    init();
    EXPECT_EQ(fileSize(AssetCache::fileOf("TitleBG")), (Size{162, 92}));
    // The window was made larger between runs: the pieces are fitted to the new stage, not stretched.
    start("2.802", 320, 180);
    performance = 0.5;
    runMs = 4500;
    init();
    EXPECT_EQ(stepsRun, 2);
    EXPECT_EQ(performance, 1) << "the rebuild is timed like any other";
    EXPECT_EQ(fileSize(AssetCache::fileOf("TitleBG")), (Size{322, 182}));
    // The picture handed out must be the new one too, not a copy kept from the smaller stage.
    EXPECT_EQ(Assets::getAsset("TitleBG")->texture()->pixelWidth(), 322);
    EXPECT_TRUE(AssetCache::cacheExists("2.802", "320x180"));
    EXPECT_FALSE(AssetCache::cacheExists("2.802", "160x90"));

    // Once rebuilt, the next start at that size writes nothing.
    auto stamps = stampAllOld();
    clockReads = 0;
    init();
    EXPECT_EQ(stepsRun, 3);
    EXPECT_EQ(clockReads, 0);
    EXPECT_EQ(rewrittenSince(stamps), 0);
}

TEST_F(AssetCacheTest, DamagedOrMissingFileIsRebuiltOnceWhenAskedByName) {
    init();
    const Size title = *fileSize(AssetCache::fileOf("TitleBG"));
    const std::string pixels(std::size_t(title.width) * std::size_t(title.height) * 4, '\x7f');
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // none: the file is deleted
    };
    // The files spoil the size check in different ways. "Shorter" lacks one pixel of four bytes.
    // "Zero width" has a length that agrees with its header, 0 bytes for 0 pixels, so the length
    // alone cannot reject it. "Absurdly large" claims 2^62 bytes, which 32-bit arithmetic would
    // wrap to 0. "Half a header" stops two bytes into the height.
    const Case cases[] = {
        {"deleted", std::nullopt},
        {"empty", std::string()},
        {"header only", header(title.width, title.height)},
        {"shorter than its header says", header(title.width, title.height) + pixels.substr(4)},
        {"longer than its header says", header(title.width, title.height) + pixels + "xx"},
        {"zero width", header(0, title.height)},
        {"negative height", header(title.width, -title.height)},
        {"absurdly large", header(1 << 30, 1 << 30) + pixels},
        {"half a header", header(title.width, title.height).substr(0, 6)},
    };
    for (const auto& c : cases) {
        // Stamped before the damage, so the spoiled file counts among the rewritten ones as well.
        auto stamps = stampAllOld();
        if (c.bytes)
            writeBytes(AssetCache::fileOf("TitleBG"), *c.bytes);
        else
            fs::remove(AssetCache::fileOf("TitleBG"));
        auto image = Assets::getAsset("TitleBG");
        ASSERT_TRUE(image && image->texture()) << c.what;
        EXPECT_EQ(image->texture()->pixelWidth(), title.width) << c.what;
        EXPECT_EQ(image->texture()->pixelHeight(), title.height) << c.what;
        EXPECT_EQ(fileSize(AssetCache::fileOf("TitleBG")), title) << c.what;
        EXPECT_EQ(rewrittenSince(stamps), int(stamps.size())) << c.what << ": every piece is made again";
    }
}

TEST_F(AssetCacheTest, RebuildDuringTheRunSetsTheFactorOnlyWhenStartUpListened) {
    init();  // timed, so start-up listens for the end of every run
    fs::remove(AssetCache::fileOf("TitleBG"));
    performance = 0.5;
    // 5000 ms is over the 4000 limit, so the factor must become 1 if the rebuild is timed.
    runMs = 5000;
    Assets::getAsset("TitleBG");
    EXPECT_EQ(performance, 1);
    EXPECT_EQ(stepsRun, 1) << "no start-up step to run again";
}

TEST_F(AssetCacheTest, MissingRacePiecesGiveOneWhitePixelWithoutRebuilding) {
    init();
    auto stamps = stampAllOld();
    fs::remove(AssetCache::fileOf("mcSign"));
    // The header promises 5 x 5 x 4 = 100 bytes and five follow.
    writeBytes(AssetCache::fileOf("mcBarrier"), header(5, 5) + "short");
    for (const char* name : {"mcSign", "mcBarrier"}) {
        // Unlike getAsset, getTexture does not start a rebuild for a spoiled file; it answers with
        // one opaque white pixel.
        auto texture = AssetCache::getTexture(name);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->pixelWidth(), 1) << name;
        EXPECT_EQ(texture->pixelHeight(), 1) << name;
        EXPECT_EQ(texture->source().at(0, 0), 0xFFFFFFFFu) << name;
    }
    EXPECT_EQ(rewrittenSince(stamps), 2) << "only the two spoiled files changed; nothing was made";
}

TEST_F(AssetCacheTest, FileHoldsStraightArgbBytesRowByRow) {
    platform::Bitmap bitmap(2, 2);
    bitmap.at(0, 0) = 0x80FF0000;  // half-transparent red stays red, not premultiplied
    bitmap.at(1, 0) = 0xFF00FF00;
    bitmap.at(0, 1) = 0x00000000;
    bitmap.at(1, 1) = 0x40123456;
    ASSERT_TRUE(AssetCache::cacheBitmapData(bitmap, "probe"));
    auto bytes = platform::Files::read(AssetCache::fileOf("probe"));
    ASSERT_TRUE(bytes);
    // Alpha comes first in each pixel, and x runs before y: (0,0), (1,0), (0,1), (1,1). The length
    // 16 is given because the text holds zero bytes, at the first of which a plain literal would
    // end.
    EXPECT_EQ(*bytes,
              header(2, 2) + std::string("\x80\xFF\x00\x00\xFF\x00\xFF\x00\x00\x00\x00\x00\x40\x12\x34\x56", 16));
    auto back = AssetCache::getBitmapDataFromCache("probe");
    EXPECT_EQ(back.width, 2);
    EXPECT_EQ(back.pixels, bitmap.pixels);
}

TEST_F(AssetCacheTest, CachedPicturesMatchTheArtDrawnDirectly) {
    init();
    auto art = Assets::library().create("mcFinishLine");
    ASSERT_TRUE(art);
    // The same share of the stage height as in the build: 561 of 720 there, 70.125 of 90 here.
    Assets::fitHeightTo(*art, 374.0 / 480 * 90);
    auto drawn = AssetCache::rasterize(*art);
    auto cached = AssetCache::getBitmapDataFromCache("mcFinishLine");
    EXPECT_EQ(cached.width, drawn.width);
    EXPECT_EQ(cached.height, drawn.height);
    EXPECT_EQ(cached.pixels, drawn.pixels);
    // Two blank pictures would match as well, so some fully opaque pixels must be found.
    int opaque = 0;
    for (auto p : cached.pixels) opaque += (p >> 24) == 0xFF;
    EXPECT_GT(opaque, 0) << "the art was drawn";
}

TEST_F(AssetCacheTest, UnwritableFolderKeepsTheArtInMemoryForTheRun) {
    // A plain file stands where the parent folder should be, so artCache cannot be created beneath
    // it.
    writeBytes(storage / "blocker", "a file where the folder would go");
    AssetCache::setWorkingDirectory(storage / "blocker" / "artCache");
    runMs = 100;
    init();
    EXPECT_EQ(stepsRun, 1) << "start-up goes on";
    EXPECT_EQ(performance, 0.25);
    EXPECT_FALSE(AssetCache::cacheExists("2.802", "160x90")) << "the next start tries again";
    clockReads = 0;
    auto title = Assets::getAsset("TitleBG");
    // Wider than the single white pixel, so this is the real art.
    EXPECT_GT(title->texture()->pixelWidth(), 1);
    EXPECT_EQ(clockReads, 0) << "read from memory, not made again";
    EXPECT_GT(AssetCache::getTexture("mcSign")->pixelWidth(), 1);
}

TEST_F(AssetCacheTest, FitRulesRoundEachSideUpAndOverlap) {
    auto art = platform::VectorArt::fromSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' width='800' height='480' viewBox='0 0 800 480'/>");
    ASSERT_TRUE(art);
    start("2.802", 1280, 720);
    struct Case {
        const char* rule;
        std::function<void(platform::VectorArt&)> fit;
        double width, height;
    };
    // The 800 x 480 art keeps its shape, and each side is rounded up and made larger by 1, or by 2
    // when fitted to the stage. At height 100 the width is 166.67, which becomes 167 and then 168.
    // fitTo takes the height before the width and uses the larger scale, so the box is covered:
    // for 100 by 400 the width decides and gives 400 x 240, for 300 by 400 the height gives 500 x
    // 300.
    const Case cases[] = {
        {"fitHeight", [](auto& a) { Assets::fitHeight(a); }, 1202, 722},
        {"fitWidth", [](auto& a) { Assets::fitWidth(a); }, 1282, 770},
        {"fitHeightTo", [](auto& a) { Assets::fitHeightTo(a, 100); }, 168, 101},
        {"fitWidthTo", [](auto& a) { Assets::fitWidthTo(a, 384); }, 385, 232},
        {"fitTo, wide box", [](auto& a) { Assets::fitTo(a, 100, 400); }, 401, 241},
        {"fitTo, tall box", [](auto& a) { Assets::fitTo(a, 300, 400); }, 501, 301},
    };
    for (const auto& c : cases) {
        // A fresh copy for each rule, so that one fit does not start from the result of another.
        platform::VectorArt fitted = *art;
        c.fit(fitted);
        EXPECT_DOUBLE_EQ(fitted.width(), c.width) << c.rule;
        EXPECT_DOUBLE_EQ(fitted.height(), c.height) << c.rule;
    }
}
