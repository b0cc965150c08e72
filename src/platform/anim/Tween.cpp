/*
 * Moves each channel's property from the value it has when the delay ends, towards an end value or
 * along a curve. advanceTo() calls begin() once, turns the time into eased progress, hands that to
 * apply() and then fires the callbacks. Callbacks and setters can kill the tween or end its life,
 * so both are checked again after each of those steps.
 */
#include "platform/anim/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Errors.h"

namespace platform {
namespace {
// Bad times (negative, not a number) from a caller's arithmetic mean "now", never a stuck or endless tween.
double sanitized(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }
}  // namespace

std::shared_ptr<Tween> Tween::make(const void* target, std::weak_ptr<void> life, double duration) {
    return std::make_shared<Tween>(target, std::move(life), duration);
}

Tween::Tween(const void* target, std::weak_ptr<void> life, double duration)
    : TimelineEntry(target, std::move(life), true), duration_(sanitized(duration)) {}

Tween& Tween::to(TweenProperty property, float end) {
    channels_.push_back({std::move(property), end, {}, false, 0, std::nullopt});
    return *this;
}

Tween& Tween::along(TweenProperty property, std::vector<float> points) {
    float end = points.empty() ? 0 : points.back();
    channels_.push_back({std::move(property), end, std::move(points), true, 0, std::nullopt});
    return *this;
}

Tween& Tween::delay(double seconds) {
    delay_ = sanitized(seconds);
    return *this;
}

Tween& Tween::ease(Easing easing) {
    ease_ = easing ? easing : easing::linear;
    return *this;
}

Tween& Tween::ownedBy(const void* owner) {
    setOwner(owner);
    return *this;
}

void Tween::begin() {
    started_ = true;
    fire(onStart);
    if (isKilled() || lifeEnded()) return;
    runGuarded([&] {
        for (auto& c : channels_) {
            c.from = c.property.get();
            if (!c.isPath) continue;
            // The curve starts where the property stands, so its first point is reached at 1 / n.
            std::vector<double> values{double(c.from)};
            // From 0 through points 10 and 30 the curve holds 0, 10, 30, so 10 falls at eased
            // progress 0.5.
            values.insert(values.end(), c.points.begin(), c.points.end());
            c.curve.emplace(std::move(values));
        }
    });
}

void Tween::apply(double eased, bool atEnd) {
    // One guard spans the whole loop, so a setter that throws also skips the channels after it for
    // this step.
    runGuarded([&] {
        for (auto& c : channels_) {
            if (lifeEnded()) return;  // a setter may have ended its own target
            if (c.curve)
                c.property.set(float(c.curve->at(eased)));
            else if (atEnd)
                c.property.set(c.end);  // exactly, not within rounding
            else
                c.property.set(float(c.from + (double(c.end) - c.from) * eased));
        }
    });
}

void Tween::advanceTo(double time) {
    if (isFinished()) return;
    if (lifeEnded()) {
        markFinished();
        return;
    }
    if (time < delay_ - TimeSlack) return;
    if (!started_) {
        begin();
        if (isKilled() || lifeEnded()) return markFinished();
    }
    double elapsed = time - delay_;
    // A duration of 0 is at its end as soon as the delay is over, which keeps the division below
    // from dividing by zero.
    bool atEnd = elapsed >= duration_ - TimeSlack;
    double progress = atEnd ? 1 : std::clamp(elapsed / duration_, 0.0, 1.0);
    // With delay 0.2, duration 0.5 and time 0.45, progress is 0.5; quadOut makes that 0.75, so a
    // move from 10 to 20 stands at 17.5.
    apply(atEnd ? 1 : ease_(progress), atEnd);
    if (isKilled() || lifeEnded()) return markFinished();
    fire(onUpdate);
    if (!atEnd || isFinished()) return;
    // Moved out because markFinished() clears it; the tween already counts as finished when the
    // callback runs.
    auto complete = std::move(onComplete);
    markFinished();
    if (!lifeEnded()) fire(complete);
}

void Tween::dropCallbacks() {
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
}

}  // namespace platform
