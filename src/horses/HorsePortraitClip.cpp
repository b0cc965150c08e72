/*
 * Renders a horse portrait twice, eyes open and eyes shut, and swaps the two pictures on delayed
 * calls so that the horse blinks. The bitmaps from drawFrames become the two textures of a paused
 * frame clip in draw. After startBlinking, eyesOpen schedules blink and blink schedules eyesOpen,
 * so the loop feeds itself through the single pending call in next_. Once remove has set bRemoved,
 * the steps return at once and nothing is scheduled again.
 */
#include "horses/HorsePortraitClip.h"

#include <random>
#include <vector>

#include "horses/HorseArt.h"
#include "platform/scene/FrameClip.h"
#include "platform/render/Texture.h"
#include "platform/anim/Tweens.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

// The art's bottom strip holds only neck and background; the stall's half door covers that line anyway.
constexpr double CutUnits = 5;
constexpr double OpenSeconds = 3, OpenSpread = 3, ShutSeconds = 0.3;
// The art's eyes clip: its first frame has the eyes open, frame 41 shut.
constexpr int OpenFrame = 1, ShutFrame = 41;

// The generator is seeded once, on the first draw made without an override, and then shared by all
// clips.
double drawChance() {
    if (HorsePortraitClip::random) return HorsePortraitClip::random();
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<double>(0, 1)(generator);
}

}  // namespace

std::vector<platform::Bitmap> HorsePortraitClip::drawFrames(int nWidth, int nGender, double nHairColor,
                                                            double nBodyColor, bool bBackground, bool bMask,
                                                            int nBoosters) {
    auto art = HorseArt::symbol("HorsePortrait");
    if (!art || nWidth <= 0) return {};
    auto eyes = HorseArt::dressPortrait(*art, nGender, nHairColor, nBodyColor, bMask).part("mcEyes");
    if (nBoosters > 0) art->whole().setGlow(HorseArt::boosterGlow());
    art->part("mcBackground").setVisible(bBackground);
    art->part("mcBackgroundAlt").setVisible(false);

    double scale = nWidth / art->naturalWidth();
    art->setScale(scale);
    int width = HorseArt::pixels(art->naturalWidth() * scale);
    // The cut is taken off the art's own height before scaling, so it grows and shrinks with the
    // portrait.
    int height = HorseArt::pixels((art->naturalHeight() - CutUnits * SendrixTheme::assetScale) * scale);
    std::vector<platform::Bitmap> frames;
    // The order matters: eyesOpen shows index 0 and blink index 1. Both pictures come from the
    // same dressed art at the same size, so only the eyes change.
    for (int frame : {OpenFrame, ShutFrame}) {
        eyes.gotoAndStop(frame);
        frames.push_back(art->rasterize(width, height));
    }
    return frames;
}

std::shared_ptr<HorsePortraitClip> HorsePortraitClip::draw(int nWidth, int nGender, double nHairColor,
                                                           double nBodyColor, bool bBackground, bool bMask,
                                                           int nBoosters) {
    std::vector<std::shared_ptr<platform::Texture>> textures;
    for (auto& frame : drawFrames(nWidth, nGender, nHairColor, nBodyColor, bBackground, bMask, nBoosters))
        textures.push_back(platform::Texture::fromBitmap(std::move(frame), 1, false));
    // Two placeholders, not one, so that index 1 still exists when blink asks for it.
    if (textures.empty()) textures = {HorseArt::missingTexture(), HorseArt::missingTexture()};
    auto clip = std::make_shared<HorsePortraitClip>();
    clip->frameClip = std::make_shared<platform::FrameClip>(std::move(textures), 1.f);
    clip->frameClip->setSmoothing(false);
    clip->frameClip->pause();
    clip->frameClip->setCurrentFrame(0);
    return clip;
}

void HorsePortraitClip::startBlinking() {
    if (bRemoved) return;
    // schedule overwrites next_ without killing the old call, so a pending step has to be killed
    // here or it would go on beside the new cycle.
    if (next_) next_->kill();
    eyesOpen();
}

void HorsePortraitClip::eyesOpen() {
    if (bRemoved) return;
    frameClip->setCurrentFrame(0);
    frameClip->pause();
    // A chance of 0.5 gives 3 + 0.5 * 3 = 4.5 s.
    schedule(OpenSeconds + drawChance() * OpenSpread, &HorsePortraitClip::blink);
}

void HorsePortraitClip::blink() {
    if (bRemoved) return;
    frameClip->setCurrentFrame(1);
    frameClip->pause();
    schedule(ShutSeconds, &HorsePortraitClip::eyesOpen);
}

void HorsePortraitClip::remove() {
    if (bRemoved) return;
    bRemoved = true;
    if (next_) next_->kill();
    next_.reset();
    frameClip->pause();
    frameClip->removeFromParent(true);
}

void HorsePortraitClip::schedule(double seconds, void (HorsePortraitClip::*step)()) {
    // The clip holds next_, so a strong pointer in the callback could keep the clip alive through
    // its own pending call. The clip must be owned by a shared_ptr, as draw arranges; otherwise
    // the lock fails and the step never runs.
    std::weak_ptr<HorsePortraitClip> self = weak_from_this();
    // Bound to the clip's life as well: a portrait dropped without remove() stops blinking by itself.
    next_ = platform::Tweens::main().delayedCall(
        seconds,
        [self, step] {
            if (auto clip = self.lock()) (clip.get()->*step)();
        },
        frameClip->life());
}

}  // namespace sendrix
