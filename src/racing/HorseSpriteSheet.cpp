#include "racing/HorseSpriteSheet.h"

#include <cmath>
#include <random>
#include <string>

#include "horses/HorseArt.h"
#include "horses/Saddle.h"
#include "platform/art/VectorArt.h"
#include "platform/render/Texture.h"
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

std::shared_ptr<HorseSpriteSheet> HorseSpriteSheet::createSpriteSheet(platform::VectorArt& art, const HorseData& horse,
                                                                      int number) {
    auto sheet = std::make_shared<HorseSpriteSheet>();
    sheet->look = dress(art, horse, number);
    sheet->scale = sheetScale(stageHeight, maxTextureSize);
    art.setScale(sheet->scale);
    int width = int(std::ceil(ArtWidth * sheet->scale - 1e-7)) + 1;
    int height = int(std::ceil(ArtHeight * sheet->scale - 1e-7));
    platform::SpriteSheet cuts(art.rasterize(width, height), regions(), sheet->scale);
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
