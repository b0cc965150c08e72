/*
 * These tests load small SVG symbols, change their parts through handles, rasterise them and check
 * single pixels of the bitmap. A handle from part() acts on the art it came from, so a change made
 * through it shows in the next rasterize() and lasts until it is cleared. Most tests share one
 * symbol whose shapes lie at known places, which is why bare pixel coordinates can say which part
 * is being probed. The library tests cover loading files and folders and handing out independent
 * copies. Drawing is tied to the first thread that rasterises the art.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "support/HeadlessTest.h"
#include "platform/art/CairoPixels.h"
#include "platform/base/Errors.h"
#include "platform/art/VectorArt.h"
#include "platform/art/VectorLibrary.h"

using platform::Bitmap;
using platform::Glow;
using platform::VectorArt;

namespace {

// A 100 x 50 symbol: a half-transparent red square "body", a clip "eyes" of two keyframes nested in a
// group, a text part, and a square "window" that can be masked by the circle "hole".
constexpr const char* TestSymbol =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 200 100">
  <rect id="body" x="0" y="0" width="40" height="40" fill="#ff0000" fill-opacity="0.5"/>
  <g id="head" transform="translate(100 0)">
    <g id="eyes">
      <g id="eyes_1"><rect x="0" y="0" width="20" height="20" fill="#00ff00"/></g>
      <g id="eyes_41"><rect x="0" y="0" width="20" height="20" fill="#0000ff"/></g>
    </g>
  </g>
  <text id="label" x="0" y="95" font-family="sans-serif" font-size="40" font-weight="bold" fill="#000000">MMMM</text>
  <rect id="window" x="140" y="40" width="60" height="60" fill="#ffff00"/>
  <circle id="hole" cx="170" cy="70" r="12" fill="#000000"/>
</svg>)svg";

// The view box of 200 x 100 is drawn into 100 x 50, so file coordinates halve at scale 1: the body
// covers pixels 0..20 x 0..20, the eyes 50..60 x 0..10 (moved by their head), and the label sits
// at the lower left with its baseline at 47.5. Each call parses afresh, so no test sees another's
// changes.
VectorArt testArt() {
    std::string error;
    auto art = VectorArt::fromSvg(TestSymbol, &error);
    EXPECT_TRUE(art) << error;
    return *art;
}

// Pixels are 32-bit with alpha in the top byte, then red, green and blue: 0xFF0040FF gives 255, 0,
// 64 and 255. The shift binds tighter than the mask, so no brackets are needed. The results are
// signed so that differences can go below zero.
int alpha(std::uint32_t p) { return int(p >> 24); }
int red(std::uint32_t p) { return int(p >> 16 & 255); }
int green(std::uint32_t p) { return int(p >> 8 & 255); }
int blue(std::uint32_t p) { return int(p & 255); }

}  // namespace

TEST(VectorArt, RasterisesToRoundedUpSizesAtAnyScale) {
    struct Case {
        double scaleX, scaleY;
        int width, height;
    };
    // The expected size is the natural 100 x 50 times the scale. A product such as 100 x 12.02 can
    // land a hair above the whole number in floating point, and plain rounding up would then add a
    // stray pixel row or column.
    const Case cases[] = {
        {1, 1, 100, 50},
        {0.505, 0.505, 51, 26},  // 50.5 x 25.25 round up
        {12.02, 14.44, 1202, 722},  // a size hit exactly stays exact
        {3.85, 4.64, 385, 232},
    };
    VectorArt art = testArt();
    for (const Case& c : cases) {
        art.setScale(c.scaleX, c.scaleY);
        Bitmap b = art.rasterize();
        EXPECT_EQ(b.width, c.width) << c.scaleX;
        EXPECT_EQ(b.height, c.height) << c.scaleY;
    }
    art.setWidth(385);
    art.setHeight(232);
    EXPECT_EQ(art.rasterize().width, 385);
}

TEST(VectorArt, DrawsAtScaleWithStraightAlpha) {
    VectorArt art = testArt();
    art.setScale(2);
    Bitmap b = art.rasterize();
    // body covers units 0..20 (view box halves the drawing), so pixels 0..40 at scale 2
    std::uint32_t p = b.at(30, 30);
    // Half opacity gives 255 x 0.5 = 127.5. Were the colour stored premultiplied, red would be
    // near 128 as well, so a full 255 tells the two apart.
    EXPECT_NEAR(alpha(p), 128, 2);
    EXPECT_EQ(red(p), 255);  // not premultiplied
    EXPECT_EQ(alpha(b.at(45, 30)), 0);
}

TEST(VectorArt, HiddenPartIsNotDrawn) {
    VectorArt art = testArt();
    ASSERT_TRUE(art.part("body"));
    // Each part() call makes a new handle, yet the later ones see the change: visibility is kept
    // by the art, not by the handle.
    art.part("body").setVisible(false);
    EXPECT_FALSE(art.part("body").visible());
    EXPECT_EQ(alpha(art.rasterize().at(10, 10)), 0);
    art.part("body").setVisible(true);
    EXPECT_GT(alpha(art.rasterize().at(10, 10)), 0);
}

// The eyes drawn alone stand where they stand in the whole, through their group's move, with the frame their
// clip shows and their glow; the rest of the symbol is left out.
TEST(VectorArt, IsolatedPartDrawsAloneWhereItStands) {
    VectorArt art = testArt();
    art.part("eyes").setGlow(Glow{0x00FF00, 1, 4, 4, 2, 1});
    // Taken with the glow set but before isolating, so both pictures differ in nothing but the
    // isolation.
    Bitmap whole = art.rasterize();
    art.part("eyes").isolate();
    Bitmap alone = art.rasterize();
    for (auto [x, y] : {std::pair{10, 10}, {72, 22}, {85, 35}, {5, 45}})
        EXPECT_EQ(alpha(alone.at(x, y)), 0) << "body, window, hole and label are left out at " << x << "," << y;
    // (55, 5) is inside the eyes and (61, 5) just past their right edge at 60, where the glow
    // alone reaches. No other part covers either point, so the two pictures must agree exactly.
    EXPECT_EQ(alone.at(55, 5), whole.at(55, 5)) << "the eyes, moved by their head";
    EXPECT_EQ(alone.at(61, 5), whole.at(61, 5)) << "their glow";
    // Without this, two empty pixels would pass the comparison above.
    EXPECT_GT(alpha(alone.at(61, 5)), 0);
    // Isolating must not be done by changing the part's own visible state.
    EXPECT_TRUE(art.part("eyes").visible());
}

// A piece of the art, moved to a small picture of its own, is those pixels of the whole picture: glows, tints,
// masks and clips land where they land in the whole.
TEST(VectorArt, APieceIsThosePixelsOfTheWhole) {
    VectorArt art = testArt();
    art.part("body").setGlow(Glow{0x00FF00, 1, 8, 8, 2, 2});
    art.part("eyes").tint(0x123456);
    art.part("window").setMask(art.part("hole"));
    for (double scale : {1.0, 1.5}) {
        art.setScale(scale);
        Bitmap whole = art.rasterize();
        struct Piece {
            int x, y, w, h;
        };
        // At scale 1 these take in the body, a cut across its right edge and halo, the eyes, and
        // the masked window. Places and sizes are in pixels of the scaled picture.
        for (const Piece& p :
             {Piece{0, 0, 30, 20}, Piece{15, 5, 20, 20}, Piece{45, 0, 30, 15}, Piece{70, 25, 40, 30}}) {
            // The offset is given in units before scaling, so pixels are divided by the scale: at
            // 1.5, a piece starting at x 15 needs -10, which is drawn as -15 pixels.
            Bitmap piece = art.rasterize(p.w, p.h, -p.x / scale, -p.y / scale);
            ASSERT_EQ(piece.width, p.w);
            int worst = 0;
            // A piece may run past the whole: at scale 1 the last one reaches x 110 and y 55 of a
            // 100 x 50 picture. The part outside has nothing to be compared with.
            for (int y = 0; y < p.h && p.y + y < whole.height; ++y)
                for (int x = 0; x < p.w && p.x + x < whole.width; ++x)
                    for (int shift : {0, 8, 16, 24})
                        worst = std::max(worst,
                                         std::abs(int(piece.at(x, y) >> shift & 255) -
                                                  int(whole.at(p.x + x, p.y + y) >> shift & 255)));
            // One step in a channel is allowed for rounding; a shift by a pixel would show as a
            // far larger difference at the edges.
            EXPECT_LE(worst, 1) << "piece at " << p.x << "," << p.y << " scale " << scale;
        }
    }
}

TEST(VectorArt, TintReplacesColourAndKeepsAlpha) {
    VectorArt art = testArt();
    // The top byte is dropped and not taken as opacity, so the body keeps its own half opacity of
    // 128.
    art.part("body").tint(0xFF0040FF);  // only the low 24 bits count
    std::uint32_t p = art.rasterize().at(10, 10);
    EXPECT_NEAR(alpha(p), 128, 2);
    EXPECT_NEAR(red(p), 0x00, 1);
    EXPECT_NEAR(green(p), 0x40, 1);
    EXPECT_NEAR(blue(p), 0xFF, 1);
    art.part("body").clearTint();
    EXPECT_EQ(red(art.rasterize().at(10, 10)), 255);
}

TEST(VectorArt, MaskShowsOnlyWhatLiesUnderTheMaskShape) {
    VectorArt art = testArt();
    // window spans pixels 70..100 x 20..50; the hole is a circle of radius 6 about (85, 35)
    Bitmap before = art.rasterize();
    EXPECT_EQ(red(before.at(85, 35)), 0) << "the hole is drawn black over the window";
    EXPECT_EQ(alpha(before.at(72, 22)), 255);
    art.part("window").setMask(art.part("hole"));
    Bitmap masked = art.rasterize();
    // The hole is filled black, yet the window keeps its yellow: the mask gives its shape and not
    // its colour.
    EXPECT_EQ(masked.at(85, 35), 0xFFFFFF00u) << "window shows through, the mask itself is not drawn";
    EXPECT_EQ(alpha(masked.at(72, 22)), 0);
    // Ten pixels above the centre is inside the window but beyond the radius of 6.
    EXPECT_EQ(alpha(masked.at(85, 25)), 0);
    art.part("window").clearMask();
    EXPECT_EQ(alpha(art.rasterize().at(72, 22)), 255);
}

TEST(VectorArt, GlowSpreadsAroundAPartOrTheWholeSymbol) {
    VectorArt art = testArt();
    // Just right of the body (which ends at x 20) nothing is drawn until the body glows.
    EXPECT_EQ(alpha(art.rasterize().at(23, 10)), 0);
    art.part("body").setGlow(Glow{0x00FF00, 1, 8, 8, 2, 2});
    Bitmap lit = art.rasterize();
    // Three pixels outside the body, so this is halo alone. It must carry the green of the glow,
    // not the red of the part that casts it.
    std::uint32_t halo = lit.at(23, 10);
    EXPECT_GT(alpha(halo), 20);
    EXPECT_GT(green(halo), 200);
    EXPECT_GT(red(lit.at(10, 10)), 100) << "the part stays drawn over its glow";
    EXPECT_EQ(alpha(lit.at(23, 45)), alpha(art.rasterize().at(23, 45)));

    // Strength and opacity scale the halo; a wider blur reaches further.
    auto haloAt = [](Glow g, int x) {
        // A fresh symbol for each probe keeps one glow from adding to another. Row 10 is the
        // middle of the body, which ends at x 20, so x 23 lies 3 pixels out and x 27 lies 7: too
        // far for a blur of 4, within reach of one of 16.
        VectorArt a = testArt();
        a.part("body").setGlow(g);
        return alpha(a.rasterize().at(x, 10));
    };
    EXPECT_GT(haloAt({0x00FF00, 1, 8, 8, 4, 2}, 23), haloAt({0x00FF00, 1, 8, 8, 1, 2}, 23));
    EXPECT_EQ(haloAt({0x00FF00, 0, 8, 8, 4, 2}, 23), 0);
    EXPECT_EQ(haloAt({0x00FF00, 1, 4, 4, 2, 1}, 27), 0);
    EXPECT_GT(haloAt({0x00FF00, 1, 16, 16, 2, 1}, 27), 0);

    VectorArt whole = testArt();
    // The glow follows the outlines of the drawn shapes and not the symbol's bounding box, so it
    // shows in the gaps between parts, here two pixels from the window and two from the eyes.
    whole.whole().setGlow(Glow{0xFF0000, 1, 6, 6, 1, 1});
    Bitmap all = whole.rasterize();
    EXPECT_GT(alpha(all.at(68, 30)), 4) << "left of the window";
    EXPECT_GT(alpha(all.at(62, 5)), 4) << "right of the eyes";
}

TEST(VectorArt, NestedClipShowsTheLatestKeyframeAtOrBeforeItsFrame) {
    VectorArt art = testArt();
    auto eyes = art.part("head").part("eyes");
    ASSERT_TRUE(eyes);
    // The length comes from the highest keyframe number, 41, not from the count of keyframes,
    // which is 2.
    EXPECT_EQ(eyes.totalFrames(), 41);
    struct Case {
        int frame;
        std::uint32_t color;
    };
    // Frame 40 still shows keyframe 1, since 41 has not been reached. Numbers outside the clip are
    // held to its ends: 0 shows the first keyframe and 60 the last.
    const Case cases[] = {{1, 0xFF00FF00}, {40, 0xFF00FF00}, {41, 0xFF0000FF}, {60, 0xFF0000FF}, {0, 0xFF00FF00}};
    for (const Case& c : cases) {
        eyes.gotoAndStop(c.frame);
        EXPECT_EQ(art.rasterize().at(55, 5), c.color) << "frame " << c.frame;
    }
}

TEST(VectorArt, TextPartTakesNewWordsAndColour) {
    VectorArt art = testArt();
    auto label = art.part("label");
    label.setText("WW & <MM>");
    // Callers pass plain words and the art stores them as markup, so & and < cannot break the SVG.
    // Reading the text back gives the escaped form, which is not equal to what was set.
    EXPECT_EQ(label.text(), "WW &amp; &lt;MM&gt;");
    label.setTextColor(0x00AA00);
    Bitmap b = art.rasterize();
    int colored = 0, black = 0;
    // This area holds the label alone: the body ends at row 20 and the window starts at column 70.
    for (int y = 28; y < 50; ++y)
        for (int x = 0; x < 70; ++x) {
            std::uint32_t p = b.at(x, y);
            // Soft glyph edges are skipped, so the counts rest on solid pixels whose colour is
            // plain. Finding no black shows that the file's fill was replaced and not drawn over.
            if (alpha(p) < 250) continue;
            if (green(p) > 150 && red(p) < 30) ++colored;
            if (green(p) < 30 && red(p) < 30 && blue(p) < 30) ++black;
        }
    EXPECT_GT(colored, 20);
    EXPECT_EQ(black, 0);
}

TEST(VectorArt, BadInputAndMissingPartsNeverCrash) {
    // In turn: nothing at all, a cut-off tag, an unclosed group, a root that is not svg, an svg
    // with neither size nor view box, and a second root element. Every one must give no art and a
    // reason.
    const char* broken[] = {"",
                            "<svg",
                            "<svg width='10' height='10'><g></svg>",
                            "<html/>",
                            "<svg xmlns='http://www.w3.org/2000/svg'/>",
                            "<svg width='5' height='5'></svg><svg/>"};
    for (const char* text : broken) {
        std::string error;
        EXPECT_FALSE(VectorArt::fromSvg(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    VectorArt art = testArt();
    // A part that is not found gives an empty handle, and asking that for a part gives another, so
    // chains need no check at each step. The calls below do nothing on it, and the art still draws
    // afterwards.
    auto missing = art.part("nothing").part("deeper");
    EXPECT_FALSE(missing);
    missing.tint(0xFF);
    missing.setVisible(false);
    missing.setText("x");
    missing.gotoAndStop(3);
    art.part("body").setMask(missing);
    EXPECT_EQ(art.rasterize().width, 100);
    // A zero scale yields an empty bitmap, so callers have to be ready for one without pixels.
    art.setScale(0);
    EXPECT_TRUE(art.rasterize().empty());
}

TEST(VectorLibrary, SymbolsOfOneFileAreSeparateFreshCopies) {
    const char* file = R"svg(<svg xmlns="http://www.w3.org/2000/svg">
      <defs><linearGradient id="shade"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#000000"/></linearGradient></defs>
      <symbol id="mcIcon1" width="10" height="10" viewBox="0 0 10 10"><rect id="tile" width="10" height="10" fill="url(#shade)"/></symbol>
      <symbol id="mcIcon2" viewBox="0 0 20 8"><rect id="tile" width="20" height="8" fill="#000080"/></symbol>
    </svg>)svg";
    platform::VectorLibrary library;
    std::string error;
    ASSERT_TRUE(library.loadSvg("icons", file, &error)) << error;
    EXPECT_EQ(library.names(), (std::vector<std::string>{"mcIcon1", "mcIcon2"}));
    auto second = library.create("mcIcon2");
    ASSERT_TRUE(second);
    // mcIcon2 states no width or height, so its size is taken from its view box.
    EXPECT_EQ(second->naturalWidth(), 20);
    EXPECT_EQ(second->naturalHeight(), 8);

    auto first = library.create("mcIcon1");
    ASSERT_TRUE(first);
    // The gradient is defined outside the symbol, so creating a symbol must bring the shared
    // definitions along. It runs from white at the left to black at the right by default: near x
    // 1.5 of 10 that is about 85 percent white, or 217.
    EXPECT_GT(red(first->rasterize().at(1, 5)), 200) << "the shared gradient reaches the symbol";
    first->part("tile").tint(0x00FF00);
    // The comparison is with a newly created copy, which would be green too if the tint had
    // reached the library's own symbol.
    EXPECT_NE(first->rasterize().at(1, 5), library.create("mcIcon1")->rasterize().at(1, 5)) << "tint stays on its copy";
    EXPECT_FALSE(library.create("mcIcon3"));
}

TEST(VectorLibrary, ABrokenFileInAFolderSpoilsOnlyItself) {
    TempFolder folder;  // of its own: another run of the suite may write the same files at the same time
    const std::filesystem::path& dir = folder.path();
    auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
    write("mcSign.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='50'/>");
    write("broken.svg", "<svg width='5' height='5'><g></svg>");
    // A file that is not SVG is passed over without an error, as the single error below shows.
    write("notes.txt", "not art");
    platform::VectorLibrary library;
    std::vector<std::string> errors;
    EXPECT_EQ(library.loadFolder(dir.string(), &errors), 1);
    // Stops the test here if the count is wrong, since the next line reads the first entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.svg"), std::string::npos);
    // The file holds no symbol elements, so the drawing goes by its file name without the
    // extension.
    EXPECT_EQ(library.names(), std::vector<std::string>{"mcSign"});
    EXPECT_EQ(library.loadFolder((dir / "missing").string()), 1);
    std::string error;
    EXPECT_FALSE(library.loadFile((dir / "absent.svg").string(), &error));
    EXPECT_FALSE(error.empty());
}

TEST(VectorArt, RasterisingOffTheArtThreadIsRefused) {
    VectorArt art = testArt();
    ASSERT_GT(alpha(art.rasterize().at(10, 10)), 0);  // this thread now owns the art
    std::string reported;
    // The handler refers to a local string, so it has to be taken away before this function
    // returns. That is done ahead of the ASSERT below, which would leave early on failure.
    platform::setErrorHandler([&](const std::string& what) { reported = what; });
    Bitmap fromOther;
    // The join comes before anything is read: both the message and the bitmap are written on the
    // other thread, and waiting for it makes them visible here without a lock.
    std::thread([&] { fromOther = art.rasterize(); }).join();
    platform::setErrorHandler(nullptr);
    EXPECT_NE(reported.find("thread"), std::string::npos);
    ASSERT_EQ(fromOther.width, 100) << "a blank bitmap of the asked size instead";
    EXPECT_EQ(alpha(fromOther.at(10, 10)), 0);
}

TEST(VectorArt, ScreenshotOfOneSymbolTintedThreeWays) {
    std::string error;
    auto art =
        VectorArt::fromSvg(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="100" viewBox="0 0 120 100">
      <defs><radialGradient id="light" cx="0.3" cy="0.3" r="0.8"><stop offset="0" stop-color="#ffffff" stop-opacity="0.45"/><stop offset="1" stop-color="#000000" stop-opacity="0.25"/></radialGradient></defs>
      <ellipse id="mcBody" cx="60" cy="60" rx="48" ry="30" fill="#a1671d" stroke="#5b3a1e" stroke-width="3"/>
      <path id="mcHair" d="M20 45 Q30 10 60 22 Q90 10 100 45 Q80 30 60 36 Q40 30 20 45 Z" fill="#29241e"/>
      <ellipse id="shade" cx="60" cy="60" rx="48" ry="30" fill="url(#light)"/>
      <circle cx="42" cy="58" r="5" fill="#29241e"/><circle cx="78" cy="58" r="5" fill="#29241e"/>
    </svg>)svg",
                           &error);
    ASSERT_TRUE(art) << error;
    const std::uint32_t bodies[] = {0xC98B3C, 0xEFE6D2, 0x404040};
    const std::uint32_t hairs[] = {0xFBB040, 0x8B3417, 0xEDD56A};
    Bitmap sheet(3 * 240, 200, 0xFF7FB7E0);
    art->setScale(2);
    // One art object serves all three pictures, each tint replacing the one before. The glow is
    // set in the last round alone, so it cannot carry over to the other two.
    for (int i = 0; i < 3; ++i) {
        art->part("mcBody").tint(bodies[i]);
        art->part("mcHair").tint(hairs[i]);
        if (i == 2) art->part("mcHair").setGlow(Glow{0xFFFF88, 1, 12, 12, 2, 2});
        Bitmap one = art->rasterize();
        for (int y = 0; y < one.height; ++y)
            for (int x = 0; x < one.width; ++x) {
                std::uint32_t p = one.at(x, y);
                std::uint32_t& d = sheet.at(i * 240 + x, y);
                // The art has straight alpha, so each channel is weighted here before it is laid
                // over the opaque backdrop. A black pixel of alpha 128 over red 127 gives 127 x (1
                // - 128/255) = 63.25, stored as 63.
                double a = alpha(p) / 255.0;
                auto mix = [&](int shift) {
                    return std::uint32_t(std::lround((p >> shift & 255) * a + (d >> shift & 255) * (1 - a))) << shift;
                };
                // The three mixes are worked out before the assignment, which matters because they
                // read the old value of this same pixel.
                d = 0xFF000000u | mix(16) | mix(8) | mix(0);
            }
        // At scale 2 this is point (30, 80) of the drawing, on the body and clear of hair and
        // eyes. The shade lies over it and shifts the colour, hence the wide margin; the first
        // body's red, for instance, is 0xC9, or 201.
        EXPECT_NEAR(red(one.at(60, 160)), int(bodies[i] >> 16), 60) << "the body takes its tint under the shade";
    }
    EXPECT_TRUE(
        platform::CairoPixels::writePng(sheet, (platform::testShotsFolder() / "vector-art-tinted.png").string()));
}

// Our art's own conventions: frames named "<clip>_f<n>" and hidden in the file, parts hidden in the file that
// the game shows, and scoped ids ("left_eyes") reached by the class that keeps the plain name.
TEST(VectorArt, ShowsWhatTheFileHidesWhenTheGameAsks) {
    constexpr const char* Svg =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">
  <g id="left"><g id="left_eyes" class="eyes">
    <g id="left_eyes_f1"><rect width="10" height="10" fill="#00ff00"/></g>
    <g id="left_eyes_f2" display="none"><rect width="10" height="10" fill="#0000ff"/></g>
  </g></g>
  <g id="extra" style="fill:#ff0000;display:none"><rect x="20" width="10" height="10"/></g>
</svg>)svg";
    auto art = VectorArt::fromSvg(Svg);
    ASSERT_TRUE(art);
    auto eyes = art->part("left").part("eyes");
    ASSERT_TRUE(eyes) << "found by its class inside its parent";
    // Frames named with _f count by their number just as the plain numbered ones do, and a frame
    // hidden in the file still counts.
    EXPECT_EQ(eyes.totalFrames(), 2);
    EXPECT_EQ(art->rasterize().at(5, 5), 0xFF00FF00u);
    eyes.gotoAndStop(2);
    EXPECT_EQ(art->rasterize().at(5, 5), 0xFF0000FFu) << "the stopped frame shows though the file hides it";

    auto extra = art->part("extra");
    EXPECT_FALSE(extra.visible());
    EXPECT_EQ(alpha(art->rasterize().at(25, 5)), 0);
    // The file hides this part inside a style list that also holds its fill, so showing it must
    // change the display entry alone; losing the list would turn the square black, the SVG
    // default.
    extra.setVisible(true);
    EXPECT_TRUE(extra.visible());
    EXPECT_EQ(art->rasterize().at(25, 5), 0xFFFF0000u) << "its other style properties stay";
    // Hiding has to work again after the file's own display entry was overridden.
    extra.setVisible(false);
    EXPECT_EQ(alpha(art->rasterize().at(25, 5)), 0);
}
