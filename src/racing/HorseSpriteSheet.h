#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/art/SpriteSheet.h"
#include "platform/base/Bitmap.h"
#include "platform/scene/Glow.h"

namespace platform {
class FrameClip;
class Texture;
class VectorArt;
}  // namespace platform

namespace sendrix {

class HorseData;

// One runner's pictures: the runner art recoloured in one horse's colours and saddle, marked with its saddle
// number, rasterised once into one texture and cut into two standing and eleven running frames.
class HorseSpriteSheet {
public:
    // The runner art at scale 1 and the thirteen poses on it.
    static constexpr double ArtWidth = 798, ArtHeight = 513;
    static const std::vector<platform::SpriteRegion>& regions();

    // What a sheet was dressed with: the number holder shown, the pattern layer (0 none) and the glows.
    struct Look {
        int number = 0;
        int pattern = 0;
        platform::Glow numberGlow;
        std::optional<platform::Glow> boosterGlow;
    };

    std::shared_ptr<platform::Texture> texture;
    std::shared_ptr<platform::FrameClip> runFrames;  // run_00 .. run_10, 21 a second, looping
    std::shared_ptr<platform::FrameClip> standFrames;  // stand_0 eyes open, stand_1 shut; set by hand
    double scale = 1;  // pixels per unit of the art
    Look look;

    // Where saddle number 0 draws its chance from: a number in [0, 1). Tests fix it.
    static inline std::function<double()> random;
    // The stage height the runners are drawn for and the device's texture limit; the race screen sets both.
    static inline double stageHeight = 480;
    static inline int maxTextureSize = 4096;

    // The scale for a stage height: stage height / 480, held below the device's texture limit (2040 or 4080
    // pixels wide).
    static double sheetScale(double height, int textureLimit);
    // A new sheet for the horse with saddle number 1 to 6 (0: one of them at random), from the one runner art.
    static std::shared_ptr<HorseSpriteSheet> createSpriteSheet(platform::VectorArt& art, const HorseData& horse,
                                                               int number = 0);
    // Dresses the art for the horse, as every sheet does before rasterising.
    static Look dress(platform::VectorArt& art, const HorseData& horse, int number);
    // The art dressed with that look, at its scale, as the sheet's one picture of width x height pixels.
    static platform::Bitmap picture(platform::VectorArt& art, const HorseData& horse, const Look& look, int width,
                                    int height);

    ~HorseSpriteSheet();
    // Both clips off the frame clock and disposed, then the texture.
    void dispose();
};

}  // namespace sendrix
