// Rasterises one SVG into PNGs of given pixel sizes: the art fits inside each size, centred, and the rest
// is filled with a background colour, so one drawing serves portrait and landscape screens alike.
// A size ending in "t" is a turned file: the picture is drawn for the landscape screen (HEIGHTxWIDTH) and
// stored a quarter turn clockwise in a portrait file, which the game turns back as it shows it.
// sendrix-render SVG BACKGROUND(#rrggbb) OUT.png WIDTHxHEIGHT[t] [OUT.png WIDTHxHEIGHT[t]]...
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>

#include "platform/art/CairoPixels.h"
#include "platform/base/Errors.h"
#include "platform/art/VectorLibrary.h"

using namespace platform;

namespace {

// Launch images are opaque: lays the art over the background.
void layOver(Bitmap& picture, std::uint32_t background) {
    for (auto& p : picture.pixels) {
        double a = (p >> 24) / 255.0;
        auto mix = [&](int shift) {
            return std::uint32_t(std::lround((p >> shift & 255) * a + (background >> shift & 255) * (1 - a))) << shift;
        };
        p = 0xFF000000u | mix(16) | mix(8) | mix(0);
    }
}

// A quarter turn clockwise: the landscape picture's left edge becomes the file's top.
Bitmap turnedClockwise(const Bitmap& picture) {
    Bitmap portrait(picture.height, picture.width);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) portrait.at(picture.height - 1 - y, x) = picture.at(x, y);
    return portrait;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || (argc - 3) % 2 != 0) {
        std::cerr << "usage: sendrix-render SVG BACKGROUND OUT.png WIDTHxHEIGHT...\n";
        return 2;
    }
    bool failed = false;
    setErrorHandler([&](const std::string& what) {
        std::cerr << "sendrix-render: " << what << "\n";
        failed = true;
    });
    VectorLibrary library;
    std::string error;
    if (!library.loadFile(argv[1], &error) || library.names().size() != 1) {
        std::cerr << "sendrix-render: " << argv[1] << ": " << (error.empty() ? "not one symbol" : error) << "\n";
        return 1;
    }
    std::uint32_t background = 0xFF000000u | std::uint32_t(std::strtoul(argv[2] + (argv[2][0] == '#'), nullptr, 16));
    for (int i = 3; i + 1 < argc; i += 2) {
        int width = 0, height = 0;
        char turn = 0;
        int fields = std::sscanf(argv[i + 1], "%dx%d%c", &width, &height, &turn);
        if (fields < 2 || (fields == 3 && turn != 't') || width <= 0 || height <= 0) {
            std::cerr << "sendrix-render: bad size " << argv[i + 1] << "\n";
            return 2;
        }
        const bool turned = fields == 3;
        if (turned) std::swap(width, height);
        auto art = library.create(library.names().front());
        double scale = std::min(width / art->naturalWidth(), height / art->naturalHeight());
        art->setScale(scale);
        double moveX = (width - art->width()) / 2 / scale, moveY = (height - art->height()) / 2 / scale;
        Bitmap picture = art->rasterize(width, height, moveX, moveY);
        layOver(picture, background);
        if (turned) picture = turnedClockwise(picture);
        if (failed || !CairoPixels::writePng(picture, argv[i])) {
            std::cerr << "sendrix-render: cannot make " << argv[i] << "\n";
            return 1;
        }
    }
    return 0;
}
