#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/anim/Easing.h"
#include "platform/anim/MotionCurve.h"
#include "platform/anim/TimelineEntry.h"
#include "platform/anim/TweenProperty.h"
#include "platform/base/LiveCount.h"

namespace platform {

// A tween: after its delay, moves float properties of one target over its duration, each from its value at that
// moment to an end value (to) or along a smooth curve through points (along), eased (quad out unless told).
// Made with Tween::make (for a timeline) or Tweens::tween (runs at once); life is the target's Lifetime::watch().
// A tween without properties is a plain timer that still fires its callbacks.
class Tween : public TimelineEntry {
public:
    static std::shared_ptr<Tween> make(const void* target, std::weak_ptr<void> life, double duration);
    Tween(const void* target, std::weak_ptr<void> life, double duration);

    Tween& to(TweenProperty property, float end);
    // Passes points[k - 1] at exactly k / n of the eased progress, n = points.size(), never backwards between
    // rising points; an even pace needs easing::linear.
    Tween& along(TweenProperty property, std::vector<float> points);
    Tween& delay(double seconds);
    Tween& ease(Easing easing);
    Tween& ownedBy(const void* owner);

    std::function<void()> onStart;  // once the delay is over; start values are read right after it
    std::function<void()> onUpdate;  // after every change
    std::function<void()> onComplete;  // once, after the last change

    double delay() const { return delay_; }
    double duration() const { return duration_; }
    // Tweens alive now, running or held by someone (a leak shows as a count that keeps growing).
    static std::int64_t alive() { return LiveCount<Tween>::alive(); }

protected:
    void advanceTo(double time) override;
    void dropCallbacks() override;

private:
    struct Channel {
        TweenProperty property;
        float end = 0;
        std::vector<float> points;
        bool isPath = false;
        float from = 0;
        std::optional<MotionCurve> curve;
    };
    void begin();
    void apply(double eased, bool atEnd);

    double duration_;
    double delay_ = 0;
    Easing ease_ = easing::quadOut;
    std::vector<Channel> channels_;
    bool started_ = false;
    [[no_unique_address]] LiveCount<Tween> counted_;
};

}  // namespace platform
