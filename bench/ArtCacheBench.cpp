// Times the start-up art cache: eighteen pieces of stand-in art, as complex as the game's backgrounds,
// characters and race-scene pieces, each fitted to its box on a 1280 x 720 stage and rasterised once.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "platform/art/CairoPixels.h"
#include "platform/art/VectorArt.h"

using platform::VectorArt;

namespace {

// Builds one SVG picture as text: the constructor writes the opening tag and four gradients, each
// drawing method appends elements to svg_, and finish() closes the root. SVG paints in document
// order, so the order of calls decides what covers what. The random shapes share one generator, so
// an extra draw early on changes those that come after it.
class Drawing {
public:
    Drawing(int width, int height, unsigned seed) : width_(width), height_(height), random_(seed) {
        // The viewBox repeats the width and height, so one drawing unit is one unit of the
        // picture's own size. The shapes find the gradients by id, so renaming one here means
        // changing its url(#...) fills too.
        svg_ = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
            std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) +
            "\"><defs>"
            "<linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" "
            "stop-color=\"#7fb7e0\"/><stop offset=\"1\" stop-color=\"#cfe6f5\"/></linearGradient>"
            "<linearGradient id=\"wood\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"><stop offset=\"0\" "
            "stop-color=\"#c98b3c\"/><stop offset=\"1\" stop-color=\"#7a4e2a\"/></linearGradient>"
            "<radialGradient id=\"leaf\" cx=\"0.35\" cy=\"0.3\" r=\"0.7\"><stop offset=\"0\" "
            "stop-color=\"#6e9b3e\"/><stop offset=\"1\" stop-color=\"#4f7a2e\"/></radialGradient>"
            "<linearGradient id=\"shade\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"><stop offset=\"0\" "
            "stop-color=\"#ffffff\" stop-opacity=\"0.3\"/><stop offset=\"1\" stop-color=\"#000000\" "
            "stop-opacity=\"0.3\"/></linearGradient>"
            "</defs>";
    }
    double r(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
    // One decimal keeps the markup short but also rounds scales: a tree scale drawn as 0.87 is
    // written as 0.9, so trees come in steps of a tenth.
    std::string n(double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.1f", v);
        return b;
    }
    void add(const std::string& s) { svg_ += s; }

    void sky() { add("<rect width=\"" + n(width_) + "\" height=\"" + n(height_) + "\" fill=\"url(#sky)\"/>"); }
    void hills(int layers) {
        const char* fills[] = {"#4f7a2e", "#6e9b3e", "#b08a5a", "#8c6a43"};
        for (int l = 0; l < layers; ++l) {
            // Each layer starts a tenth of the height lower than the one before and is painted
            // over it: at height 480 the bases are 264, 312 and 360.
            double base = height_ * (0.55 + 0.1 * l);
            std::string d = "M0 " + n(base);
            // Twelve curves span the width, each with its control point halfway along. At width
            // 800 the first bends at x 33.3 and ends at 66.7. The control points swing by up to 40
            // and the joints by up to 15, so the ridge rolls without large jumps.
            for (int i = 1; i <= 12; ++i)
                d += " Q" + n(width_ * (i - 0.5) / 12) + " " + n(base + r(-40, 40)) + " " + n(width_ * i / 12.0) + " " +
                    n(base + r(-15, 15));
            // Runs down to the bottom corners and closes, which makes the ridge line a filled
            // area.
            d += " L" + n(width_) + " " + n(height_) + " L0 " + n(height_) + " Z";
            add("<path d=\"" + d + "\" fill=\"" + fills[l % 4] +
                "\" stroke=\"#29241e\" stroke-width=\"3\" stroke-opacity=\"0.5\"/>");
        }
    }
    void trees(int count) {
        for (int i = 0; i < count; ++i) {
            double x = r(0, width_), y = r(height_ * 0.45, height_ * 0.7), s = r(0.6, 1.4);
            // The parts are placed around the group's own origin, so the scale resizes a tree
            // about its foot point (x, y) instead of moving it across the picture.
            add("<g transform=\"translate(" + n(x) + " " + n(y) + ") scale(" + n(s) +
                ")\">"
                "<rect x=\"-5\" y=\"0\" width=\"10\" height=\"40\" fill=\"url(#wood)\" stroke=\"#5b3a1e\" "
                "stroke-width=\"2\"/>"
                "<circle cx=\"0\" cy=\"-10\" r=\"24\" fill=\"url(#leaf)\" stroke=\"#29241e\" stroke-width=\"2\"/>"
                "<circle cx=\"-16\" cy=\"4\" r=\"16\" fill=\"url(#leaf)\" stroke=\"#29241e\" stroke-width=\"2\"/>"
                "<circle cx=\"15\" cy=\"2\" r=\"17\" fill=\"url(#leaf)\" stroke=\"#29241e\" stroke-width=\"2\"/>"
                "<ellipse cx=\"-6\" cy=\"-18\" rx=\"9\" ry=\"6\" fill=\"#ffffff\" fill-opacity=\"0.2\"/></g>");
        }
    }
    void building(double x, double y, double w, double h, int windows) {
        // The roof is a triangle standing on the wall's top edge, so y is the eaves and the peak
        // lies 0.35 h above it.
        add("<g><path d=\"M" + n(x) + " " + n(y) + " L" + n(x + w / 2) + " " + n(y - h * 0.35) + " L" + n(x + w) + " " +
            n(y) + " Z\" fill=\"#8b3417\" stroke=\"#29241e\" stroke-width=\"3\"/>");
        add("<rect x=\"" + n(x) + "\" y=\"" + n(y) + "\" width=\"" + n(w) + "\" height=\"" + n(h) +
            "\" rx=\"6\" fill=\"url(#wood)\" stroke=\"#5b3a1e\" stroke-width=\"3\"/>");
        // The grid is square, and one more than the whole root leaves room for every window. 24
        // windows give 4 + 1 = 5 columns and a last row of four; 12 give 4 columns and three
        // filled rows, with the fourth row's space left bare.
        int columns = int(std::sqrt(double(windows))) + 1;
        for (int i = 0; i < windows; ++i) {
            int row = i / columns, column = i % columns;
            // The margins of 10 and 12 are taken off both sides before the wall is divided. A 260
            // wide wall with 5 columns has cells of 48, and each window fills 0.6 of its cell,
            // 28.8.
            double wx = x + 10 + column * (w - 20) / columns, wy = y + 12 + row * (h - 24) / columns;
            add("<rect x=\"" + n(wx) + "\" y=\"" + n(wy) + "\" width=\"" + n((w - 20) / columns * 0.6) +
                "\" height=\"" + n((h - 24) / columns * 0.6) +
                "\" rx=\"2\" fill=\"#f9f49b\" stroke=\"#5b3a1e\" stroke-width=\"2\"/>");
        }
        // Painted last so that the light-to-dark gradient lies over walls and windows alike; the
        // roof is outside this rectangle.
        add("<rect x=\"" + n(x) + "\" y=\"" + n(y) + "\" width=\"" + n(w) + "\" height=\"" + n(h) +
            "\" fill=\"url(#shade)\"/></g>");
    }
    void fence(int posts) {
        double y = height_ * 0.78;
        // Rails and posts name no colours of their own and inherit these from the group.
        add("<g stroke=\"#5b3a1e\" stroke-width=\"3\" fill=\"#c98b3c\">");
        add("<rect x=\"0\" y=\"" + n(y) + "\" width=\"" + n(width_) + "\" height=\"8\"/>");
        add("<rect x=\"0\" y=\"" + n(y + 26) + "\" width=\"" + n(width_) + "\" height=\"8\"/>");
        // Posts stand width / posts apart, 20 units for 40 posts on 800, starting at the left
        // edge. Each begins 10 above the upper rail and ends 12 below the lower one.
        for (int i = 0; i < posts; ++i)
            add("<rect x=\"" + n(i * width_ / double(posts)) + "\" y=\"" + n(y - 10) +
                "\" width=\"9\" height=\"56\" rx=\"2\"/>");
        add("</g>");
    }
    void clouds(int count) {
        for (int i = 0; i < count; ++i) {
            double x = r(0, width_), y = r(20, height_ * 0.3);
            // The fill opacity is inherited by each ellipse separately, so the overlaps come out
            // denser than the rest and give the renderer real blending to do.
            add("<g fill=\"#ffffff\" fill-opacity=\"0.85\"><ellipse cx=\"" + n(x) + "\" cy=\"" + n(y) +
                "\" rx=\"50\" ry=\"18\"/>"
                "<ellipse cx=\"" +
                n(x + 30) + "\" cy=\"" + n(y - 10) +
                "\" rx=\"30\" ry=\"16\"/>"
                "<ellipse cx=\"" +
                n(x - 28) + "\" cy=\"" + n(y - 6) + "\" rx=\"26\" ry=\"12\"/></g>");
        }
    }
    void figure(double cx, double cy, double s) {
        // All the coordinates below are relative to (cx, cy) and scaled by s. With 140 and 1.2,
        // the hem at 200 lands at 140 + 240 = 380.
        add("<g transform=\"translate(" + n(cx) + " " + n(cy) + ") scale(" + n(s) + ")\">");
        add("<path d=\"M-60 200 Q-70 80 0 70 Q70 80 60 200 Z\" fill=\"#8b3417\" stroke=\"#29241e\" "
            "stroke-width=\"3\"/>");
        add("<circle cx=\"0\" cy=\"20\" r=\"45\" fill=\"#e2d5b8\" stroke=\"#5b3a1e\" stroke-width=\"3\"/>");
        add("<path d=\"M-48 10 Q-40 -40 0 -38 Q40 -40 48 10 Q20 -10 -48 10 Z\" fill=\"#5b3a1e\"/>");
        // Only these 24 strokes depend on the seed, six random numbers each. The lower-case q
        // makes the last four relative to the stroke's start, so a stroke stays short wherever it
        // begins.
        for (int i = 0; i < 24; ++i)
            add("<path d=\"M" + n(r(-40, 40)) + " " + n(r(90, 190)) + " q" + n(r(-12, 12)) + " " + n(r(-12, 12)) + " " +
                n(r(-20, 20)) + " " + n(r(5, 20)) +
                "\" fill=\"none\" stroke=\"#29241e\" stroke-opacity=\"0.4\" stroke-width=\"2\"/>");
        add("<circle cx=\"-15\" cy=\"15\" r=\"5\" fill=\"#29241e\"/><circle cx=\"15\" cy=\"15\" r=\"5\" "
            "fill=\"#29241e\"/>");
        add("<path d=\"M-14 40 Q0 52 14 40\" fill=\"none\" stroke=\"#29241e\" stroke-width=\"3\"/>");
        add("<text x=\"0\" y=\"150\" text-anchor=\"middle\" font-family=\"sans-serif\" font-weight=\"bold\" "
            "font-size=\"26\" fill=\"#edd56a\">1</text>");
        // Repeats the body path from above so that the shading covers strokes and number too.
        // Change both paths together, or the shade no longer matches the body.
        add("<path d=\"M-60 200 Q-70 80 0 70 Q70 80 60 200 Z\" fill=\"url(#shade)\"/></g>");
    }
    void signText(double x, double y, const std::string& text) {
        // The text goes into the markup unescaped, so it must not hold characters such as & or <.
        // It is centred on the board, whose width is fixed at 180, so a long text would run over
        // the edges.
        add("<g><rect x=\"" + n(x) + "\" y=\"" + n(y) +
            "\" width=\"180\" height=\"50\" rx=\"8\" fill=\"#efe6d2\" stroke=\"#7a4e2a\" stroke-width=\"3\"/>"
            "<text x=\"" +
            n(x + 90) + "\" y=\"" + n(y + 34) +
            "\" text-anchor=\"middle\" font-family=\"serif\" font-weight=\"bold\" font-size=\"26\" fill=\"#333333\">" +
            text + "</text></g>");
    }
    void lattice(int bars) {
        add("<g stroke=\"#29241e\" stroke-width=\"3\">");
        for (int i = 0; i < bars; ++i) {
            // Dividing as double keeps the spacing even when the bars don't divide the width: 14
            // bars on 300 stand 21.4 apart. Each bar fills 0.4 of that, and a slanting line leads
            // on to the next bar's edge.
            double x = i * width_ / double(bars);
            add("<rect x=\"" + n(x) + "\" y=\"0\" width=\"" + n(width_ / double(bars) * 0.4) + "\" height=\"" +
                n(height_) + "\" fill=\"url(#wood)\"/>");
            add("<line x1=\"" + n(x) + "\" y1=\"" + n(height_ * 0.2) + "\" x2=\"" + n(x + width_ / double(bars)) +
                "\" y2=\"" + n(height_ * 0.8) + "\"/>");
        }
        add("</g>");
    }
    // Returns a closed copy and leaves svg_ open, so further shapes could still be added.
    std::string finish() { return svg_ + "</svg>"; }

private:
    int width_, height_;
    std::mt19937 random_;
    std::string svg_;
};

std::string background(unsigned seed) {
    Drawing d(800, 480, seed);
    // Painted from back to front: trees may cover the buildings, the fence crosses the trees, and
    // the sign lies over the fence.
    d.sky();
    d.clouds(6);
    d.hills(3);
    d.building(d.r(80, 200), 200, 260, 150, 24);
    d.building(d.r(500, 560), 230, 180, 120, 12);
    d.trees(30);
    d.fence(40);
    d.signText(300, 400, "SENDRIX");
    return d.finish();
}

std::string avatar(unsigned seed) {
    Drawing d(320, 480, seed);
    d.figure(160, 140, 1.2);
    return d.finish();
}

std::string racePiece(int width, int height, int bars, unsigned seed) {
    Drawing d(width, height, seed);
    // The lattice draws no random numbers, so for these pieces the seed changes nothing.
    d.lattice(bars);
    return d.finish();
}

// The fit rules of the art cache: each side rounded up on its own, plus a unit or two of overlap (backgrounds
// take two, pieces one).
void fitHeight(VectorArt& a, double h, double overlap = 2) {
    // Only the derived side is rounded up; the given side keeps its fraction. An 800 x 480 drawing
    // at h = 720 becomes 1202 x 722, while a 300 x 260 piece at 390.375 with overlap 1 becomes 452
    // x 391.375.
    a.setWidth(std::ceil(a.naturalWidth() * h / a.naturalHeight()) + overlap);
    a.setHeight(h + overlap);
}
// The height may pass the stage: 800 x 480 at w = 1280 gives 1282 x 770.
void fitWidth(VectorArt& a, double w, double overlap = 2) {
    a.setHeight(std::ceil(a.naturalHeight() * w / a.naturalWidth()) + overlap);
    a.setWidth(w + overlap);
}
void fitHeightTo(VectorArt& a, double h) { fitHeight(a, h, 1); }
void fitWidthTo(VectorArt& a, double w) { fitWidth(a, w, 1); }
// Covers the box instead of fitting inside it, and takes the height first. For 800 x 480 at height
// 720 the width would be 1200: enough for 857.6, so the height decides, but short of 1280, where
// the width decides and gives 1281 x 769.
void fitTo(VectorArt& a, double h, double w) {
    if (a.naturalWidth() * h / a.naturalHeight() < w)
        fitWidthTo(a, w);
    else
        fitHeightTo(a, h);
}

}  // namespace

// bench_art_cache [DIR]: with a folder, also writes each piece there as PNG to look at.
int main(int argc, char** argv) {
    // H is a double, so race is 1.5 and scales the race pieces from a 480 high scene.
    const double W = 1280, H = 720, race = H / 480;
    struct Piece {
        const char* name;
        std::string svg;
        std::function<void(VectorArt&)> fit;
    };
    Piece pieces[] = {
        {"StudBG", background(1), [&](VectorArt& a) { fitHeight(a, H); }},
        {"TitleBG", background(2), [&](VectorArt& a) { fitHeight(a, H); }},
        {"AirportBG", background(3), [&](VectorArt& a) { fitHeight(a, H); }},
        {"HallBG", background(4), [&](VectorArt& a) { fitHeight(a, H); }},
        {"ScienceBG", background(5), [&](VectorArt& a) { fitHeight(a, H); }},
        {"LeaderboardBG", background(6), [&](VectorArt& a) { fitTo(a, H, 0.67 * W); }},
        {"StableBG", background(7), [&](VectorArt& a) { fitWidth(a, W); }},
        {"MarketBG", background(8), [&](VectorArt& a) { fitTo(a, H, 0.67 * W); }},
        {"ShopBG", background(9), [&](VectorArt& a) { fitTo(a, H, W); }},
        {"StudAvatar", avatar(10), [&](VectorArt& a) { fitHeightTo(a, 0.5 * H); }},
        {"HallAvatar", avatar(11), [&](VectorArt& a) { fitHeightTo(a, 0.5 * H); }},
        {"mcBarrierFrame6", racePiece(300, 260, 14, 12), [&](VectorArt& a) { fitHeightTo(a, 260.25 * race); }},
        {"mcBarrier", racePiece(40, 162, 3, 13), [&](VectorArt& a) { fitHeightTo(a, 162.3 * race); }},
        {"mcFinishLine", racePiece(60, 374, 4, 14), [&](VectorArt& a) { fitHeightTo(a, 374 * race); }},
        {"mcSign", racePiece(50, 50, 2, 15), [&](VectorArt& a) { fitHeightTo(a, 50.25 * race); }},
        {"StrengthAvatar", avatar(16), [&](VectorArt& a) { fitWidthTo(a, 0.3 * W); }},
        {"EnduranceAvatar", avatar(17), [&](VectorArt& a) { fitWidthTo(a, 0.3 * W); }},
        {"ResultsBG", background(18), [&](VectorArt& a) { fitWidthTo(a, 0.9 * W); }},
    };
    // Making and fitting the symbols is not timed, as at start-up; only the rasterising is.
    std::vector<VectorArt> arts;
    // The arts are kept in table order, since the timing loop pairs arts[i] with pieces[i].name. A
    // piece that fails to load ends the run instead of being skipped, which would shift the names.
    for (auto& p : pieces) {
        auto art = VectorArt::fromSvg(p.svg);
        if (!art) {
            std::fprintf(stderr, "stand-in %s is broken\n", p.name);
            return 1;
        }
        // Fitting has to come before the move below, which leaves *art emptied.
        p.fit(*art);
        arts.push_back(std::move(*art));
    }
    double total = 0;
    long long pixels = 0;
    for (std::size_t i = 0; i < arts.size(); ++i) {
        auto start = std::chrono::steady_clock::now();
        platform::Bitmap b = arts[i].rasterize();
        // The clock stops before printing and PNG writing, so neither counts. The bitmap is freed
        // at the end of each turn, so one is held at a time.
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        total += ms;
        // Widened before multiplying, so the product is not computed in int.
        pixels += (long long)b.width * b.height;
        std::printf("%-16s %5d x %-4d %7.1f ms\n", pieces[i].name, b.width, b.height, ms);
        // The folder is not created here.
        if (argc > 1) platform::CairoPixels::writePng(b, std::string(argv[1]) + "/" + pieces[i].name + ".png");
    }
    // The 18 is plain text; change it along with the table.
    std::printf("art cache: 18 pieces, %.1f megapixels, %.0f ms in all\n", pixels / 1e6, total);
    return 0;
}
