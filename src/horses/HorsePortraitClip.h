#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Bitmap.h"

namespace platform {
class DelayedCall;
class FrameClip;
}  // namespace platform

namespace sendrix {

// The stall portrait that blinks: the horse's portrait as a two-frame clip (eyes open, eyes shut), frames set
// by hand on the frame clock's delayed calls. The eyes stay open 3 to 6 s, then shut for 0.3 s.
class HorsePortraitClip : public std::enable_shared_from_this<HorsePortraitClip> {
public:
    // What the frame clip shows: frame 1 (index 0) eyes open, frame 2 eyes shut. The screen puts it on stage.
    std::shared_ptr<platform::FrameClip> frameClip;
    bool bRemoved = false;

    // Where the blink gaps draw their chance from: a number in [0, 1). Tests fix it.
    static inline std::function<double()> random;

    // A portrait nWidth pixels wide, its bottom strip of art cut off, drawn without texture smoothing. With
    // boosters the whole picture glows red. It shows frame 1 and does not blink until startBlinking.
    static std::shared_ptr<HorsePortraitClip> draw(int nWidth, int nGender, double nHairColor, double nBodyColor,
                                                   bool bBackground = true, bool bMask = true, int nBoosters = 0);

    // The two frames' pixels (eyes open, eyes shut); empty when the art is missing.
    static std::vector<platform::Bitmap> drawFrames(int nWidth, int nGender, double nHairColor, double nBodyColor,
                                                    bool bBackground = true, bool bMask = true, int nBoosters = 0);

    // Starts the cycle with the eyes open; a second call starts it afresh rather than running two at once.
    void startBlinking();
    void eyesOpen();
    void blink();
    // Ends the cycle for good, takes the clip off the screen and disposes it.
    void remove();

private:
    void schedule(double seconds, void (HorsePortraitClip::*step)());

    std::shared_ptr<platform::DelayedCall> next_;
};

}  // namespace sendrix
