#include "racing/HorseSpriteSheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "horses/HorseArt.h"
#include "horses/Saddle.h"
#include "platform/art/VectorArt.h"
#include "platform/render/Texture.h"
#include "platform/scene/GlowFilter.h"
#include "platform/scene/FrameClip.h"
#include "records/HorseData.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

constexpr float RunFps = 21, StandFps = 17;

double drawChance() {
    if (HorseSpriteSheet::random) return HorseSpriteSheet::random();
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<double>(0, 1)(generator);
}

// The box (x0, y0, x1, y1) round the drawn pixels of one cell of the picture; x1 < 0 when it has none.
std::array<int, 4> drawnIn(const platform::Bitmap& picture, int cx, int cy, int cell) {
    std::array<int, 4> box{picture.width, picture.height, -1, -1};
    for (int y = cy; y < std::min(cy + cell, picture.height); ++y)
        for (int x = cx; x < std::min(cx + cell, picture.width); ++x)
            if (picture.at(x, y) >> 24)
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1), std::max(box[3], y + 1)};
    return box;
}

// Merges one pair of overlapping boxes; false when no two overlap.
bool mergeOnePair(std::vector<std::array<int, 4>>& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            auto &a = boxes[i], &b = boxes[j];
            if (a[0] >= b[2] || b[0] >= a[2] || a[1] >= b[3] || b[1] >= a[3]) continue;
            a = {std::min(a[0], b[0]), std::min(a[1], b[1]), std::max(a[2], b[2]), std::max(a[3], b[3])};
            boxes.erase(boxes.begin() + std::ptrdiff_t(j));
            return true;
        }
    return false;
}

// Boxes (x0, y0, x1, y1 in pixels) around the drawn pixels of a picture, each grown by margin and clipped to
// the picture, overlapping ones merged: every pixel drawn lies in one box, farther than margin from its edge
// (unless at the picture's edge), and no box meets another.
std::vector<std::array<int, 4>> boxesAround(const platform::Bitmap& picture, int margin) {
    constexpr int Cell = 16;
    std::vector<std::array<int, 4>> boxes;
    for (int cy = 0; cy < picture.height; cy += Cell)
        for (int cx = 0; cx < picture.width; cx += Cell) {
            auto box = drawnIn(picture, cx, cy, Cell);
            if (box[2] < 0) continue;
            boxes.push_back({std::max(0, box[0] - margin), std::max(0, box[1] - margin),
                             std::min(picture.width, box[2] + margin), std::min(picture.height, box[3] + margin)});
        }
    while (mergeOnePair(boxes)) {}
    return boxes;
}

}  // namespace

const std::vector<platform::SpriteRegion>& HorseSpriteSheet::regions() {
    // Every running frame shares one 229 x 135 frame, so the runner's reference point stays put.
    static const std::vector<platform::SpriteRegion> table = {
        {"stand_0", {1, 0, 178, 134}, std::nullopt},
        {"stand_1", {181, 0, 178, 134}, std::nullopt},
        {"run_00", {359, 0, 229, 130}, platform::SpriteRect{0, -5, 229, 135}},
        {"run_01", {588, 0, 210, 135}, platform::SpriteRect{-9, 0, 229, 135}},
        {"run_02", {1, 133, 209, 123}, platform::SpriteRect{-10, -5, 229, 135}},
        {"run_03", {213, 133, 206, 126}, platform::SpriteRect{-12, -6, 229, 135}},
        {"run_04", {419, 133, 208, 126}, platform::SpriteRect{-11, -6, 229, 135}},
        {"run_05", {1, 258, 205, 130}, platform::SpriteRect{-12, -5, 229, 135}},
        {"run_06", {208, 259, 211, 128}, platform::SpriteRect{-8, -7, 229, 135}},
        {"run_07", {419, 259, 210, 124}, platform::SpriteRect{-9, -11, 229, 135}},
        {"run_08", {1, 387, 210, 126}, platform::SpriteRect{-9, -9, 229, 135}},
        {"run_09", {213, 387, 216, 126}, platform::SpriteRect{-7, -9, 229, 135}},
        {"run_10", {433, 386, 225, 126}, platform::SpriteRect{-2, -9, 229, 135}},
    };
    return table;
}

double HorseSpriteSheet::sheetScale(double height, int textureLimit) {
    double s = height / 480;
    if (!(s > 0)) s = 1;
    // A sheet wider than the device takes cannot be drawn: the runners then come out a little smaller.
    if (textureLimit >= 4096) {
        if (s * ArtWidth >= 4096) s = 4080 / ArtWidth;
    } else if (s * ArtWidth >= 2048) {
        s = 2040 / ArtWidth;
    }
    return s;
}

HorseSpriteSheet::Look HorseSpriteSheet::dress(platform::VectorArt& art, const HorseData& horse, int number) {
    Look look;
    for (int layer = 1; layer <= 9; ++layer) art.part("saddle" + std::to_string(layer)).setVisible(false);
    for (int n = 1; n <= 6; ++n) art.part("num" + std::to_string(n)).setVisible(false);
    if (number < 1 || number > 6) number = std::clamp(int(std::ceil(drawChance() * 6)), 1, 6);
    look.number = number;
    auto holder = art.part("num" + std::to_string(number));
    holder.setVisible(true);

    art.part("hair").tint(HorseArt::tint(horse.nCol1));
    art.part("body").tint(HorseArt::tint(horse.nCol2));
    art.part("saddle").tint(HorseArt::tint(horse.nCol3));
    holder.part("num" + std::to_string(number)).tint(HorseArt::tint(horse.nCol4));

    look.pattern = Saddle::saddleType(horse.nSaddleType);
    if (look.pattern > 0) {
        auto pattern = art.part("saddle" + std::to_string(look.pattern));
        pattern.tint(HorseArt::tint(horse.nCol5));
        pattern.setVisible(true);
    }

    look.numberGlow = HorseArt::numberGlow(horse.nCol4, horse.nCol3);
    holder.setGlow(look.numberGlow);
    if (horse.nBoosters > 0) {
        double blur = 7 * SendrixTheme::assetScale;
        look.boosterGlow = platform::Glow{0xFF0000, 1, blur, blur, 1, 1};
        art.whole().setGlow(*look.boosterGlow);
    } else {
        art.whole().clearGlow();
    }
    return look;
}

// The number holder is drawn last, over everything else, and its glow spreads only a few pixels: the rest of
// the art is drawn without it, then the number with its glow in small boxes around each of its thirteen copies,
// laid over that. Blurring the whole sheet for the glow cost about a tenth of a second a runner. A glow around
// the whole runner (boosters) takes the number in: then the art is drawn as one picture.
platform::Bitmap HorseSpriteSheet::picture(platform::VectorArt& art, const HorseData& horse, const Look& look,
                                           int width, int height) {
    double scale = art.scaleX();
    auto holder = art.part("num" + std::to_string(look.number));
    if (look.boosterGlow || !holder) return art.rasterize(width, height);

    platform::VectorArt number = art;
    auto alone = number.part("num" + std::to_string(look.number));
    alone.isolate();
    alone.clearGlow();
    auto glyph = alone.part("num" + std::to_string(look.number));
    glyph.clearTint();
    const platform::Glow& glow = look.numberGlow;
    int reach = int(std::ceil(3 * std::max(glow.blurX, glow.blurY) * std::max(1, glow.quality))) + 4;
    // Where the number lies is found on a picture a quarter the size (a sixteenth of the pixels to make), the
    // boxes then grown by a pixel of it to make up for the coarser grid.
    constexpr int Coarse = 4;
    number.setScale(scale / Coarse);
    auto boxes = boxesAround(number.rasterize((width + Coarse - 1) / Coarse, (height + Coarse - 1) / Coarse),
                             (reach + Coarse - 1) / Coarse + 1);
    number.setScale(scale);
    for (auto& box : boxes)
        box = {box[0] * Coarse, box[1] * Coarse, std::min(width, box[2] * Coarse), std::min(height, box[3] * Coarse)};
    glyph.tint(HorseArt::tint(horse.nCol4));
    alone.setGlow(glow);

    holder.setVisible(false);
    platform::Bitmap picture = art.rasterize(width, height);
    holder.setVisible(true);
    for (const auto& [x0, y0, x1, y1] : boxes)
        platform::composeOver(picture, number.rasterize(x1 - x0, y1 - y0, -x0 / scale, -y0 / scale), x0, y0);
    return picture;
}

std::shared_ptr<HorseSpriteSheet> HorseSpriteSheet::createSpriteSheet(platform::VectorArt& art, const HorseData& horse,
                                                                      int number) {
    auto sheet = std::make_shared<HorseSpriteSheet>();
    sheet->look = dress(art, horse, number);
    sheet->scale = sheetScale(stageHeight, maxTextureSize);
    art.setScale(sheet->scale);
    int width = int(std::ceil(ArtWidth * sheet->scale - 1e-7)) + 1;
    int height = int(std::ceil(ArtHeight * sheet->scale - 1e-7));
    platform::SpriteSheet cuts(picture(art, horse, sheet->look, width, height), regions(), sheet->scale);
    // The pixels go to the device once; the sheet is not remade after a lost context (the race screen closes).
    sheet->texture = platform::Texture::fromBitmap(cuts.takeBitmap(), 1, false);

    sheet->runFrames = std::make_shared<platform::FrameClip>(cuts.textures(sheet->texture, "run_"), RunFps);
    sheet->runFrames->setLoop(true);
    sheet->standFrames = std::make_shared<platform::FrameClip>(cuts.textures(sheet->texture, "stand_"), StandFps);
    sheet->standFrames->pause();
    return sheet;
}

HorseSpriteSheet::~HorseSpriteSheet() { dispose(); }

void HorseSpriteSheet::dispose() {
    for (auto* clip : {&runFrames, &standFrames}) {
        if (!*clip) continue;
        (*clip)->pause();
        (*clip)->removeFromParent(true);
        clip->reset();
    }
    texture.reset();
}

}  // namespace sendrix
