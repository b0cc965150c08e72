#pragma once

namespace sendrix {

// What the theme takes from the screen, measured once at start-up: the factor of every text size, the
// factor of skins, icons and layout numbers, and the font-size steps (points before scaling). All follow
// from two numbers, the short side in pixels and the density.
struct ScreenMetrics {
    // The density our base art and text sizes were made for.
    static constexpr double ReferenceDpi = 326;

    double shortSideInches = 0;
    double textScale = 1;
    double textureScale = 1;
    double fontSize1 = 20, fontSize2 = 25, fontSize3 = 30, fontSize4 = 40, fontSize5 = 50, fontSize6 = 60,
           fontSize8 = 80;

    // shortSide in whole pixels; a density of 0, below 0 or not a number stands for an unknown one and
    // counts as the device layer's default, so texts never shrink to nothing.
    static ScreenMetrics measure(int shortSide, double dpi);
};

}  // namespace sendrix
