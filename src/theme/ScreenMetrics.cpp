#include "theme/ScreenMetrics.h"

#include <cmath>

#include "platform/app/Device.h"

namespace sendrix {

namespace {

// Coarse density bands keep skins on a few sharp scales. The top band drops back to 1: such screens
// are small phones where the larger skins would crowd the layout.
double densityBand(double dpi) {
    if (dpi < 200) return 0.5;
    if (dpi < 300) return 0.75;
    if (dpi < 400) return 1;
    if (dpi < 500) return 1.25;
    return 1;
}

void setLadder(ScreenMetrics& m, double inches) {
    struct Row {
        double s1, s2, s3, s4, s5, s6, s8;
    };
    Row row{20, 25, 30, 40, 50, 60, 80};
    if (inches < 2)
        row = {20, 22, 24, 33, 41, 47, 54};
    else if (inches < 2.1)
        row = {20, 24, 28, 36, 42, 48, 56};
    else if (inches > 3.1)
        row = {22, 27, 34, 43, 55, 70, 90};
    else if (inches > 2.5)
        row = {21, 26, 32, 42, 53, 66, 83};
    m.fontSize1 = row.s1;
    m.fontSize2 = row.s2;
    m.fontSize3 = row.s3;
    m.fontSize4 = row.s4;
    m.fontSize5 = row.s5;
    m.fontSize6 = row.s6;
    m.fontSize8 = row.s8;
}

// Larger screens are held further away and have room to spare: skins and texts grow with the short side.
void multipliers(double inches, double& texture, double& text) {
    if (inches < 2.3)
        texture = text = 1;
    else if (inches < 2.4)
        texture = text = 1.15;
    else if (inches < 2.6)
        texture = text = 1.25;
    else if (inches < 2.7)
        texture = text = 1.35;
    else if (inches < 3.1)
        texture = text = 1.5;
    else if (inches > 5)
        texture = 2.25, text = 2;
    else if (inches > 4)
        texture = 2.1, text = 1.9;
    else
        texture = 1.75, text = 1.7;
}

}  // namespace

ScreenMetrics ScreenMetrics::measure(int shortSide, double dpi) {
    if (!std::isfinite(dpi) || dpi <= 0) dpi = platform::Device::DefaultDpi;
    ScreenMetrics m;
    m.shortSideInches = shortSide > 0 ? shortSide / dpi : 0;
    double textureMul = 1, textMul = 1;
    multipliers(m.shortSideInches, textureMul, textMul);
    m.textScale = dpi / ReferenceDpi * textMul;
    m.textureScale = densityBand(dpi) * textureMul;
    setLadder(m, m.shortSideInches);
    return m;
}

}  // namespace sendrix
