#include "platform/anim/Tweens.h"

#include <algorithm>

namespace platform {

Tweens::Tweens(FrameClock& clock) {
    clock.onAdvance(life_.watch(), [this](double dt) { step(dt); });
}

Tweens& Tweens::main() {
    static Tweens tweens(FrameClock::main());
    return tweens;
}

std::shared_ptr<Tween> Tweens::tween(const void* target, std::weak_ptr<void> life, double duration) {
    auto tween = Tween::make(target, std::move(life), duration);
    add(tween);
    return tween;
}

std::shared_ptr<DelayedCall> Tweens::delayedCall(double seconds, std::function<void()> fn) {
    auto call = DelayedCall::make(seconds, std::move(fn));
    add(call);
    return call;
}

std::shared_ptr<DelayedCall> Tweens::delayedCall(double seconds, std::function<void()> fn, std::weak_ptr<void> life) {
    auto call = DelayedCall::make(seconds, std::move(fn), std::move(life));
    add(call);
    return call;
}

void Tweens::add(std::shared_ptr<TimelineEntry> entry) {
    if (entry && !entry->isFinished()) running_.push_back({std::move(entry), 0});
}

void Tweens::step(double dt) {
    // Index loop over what ran before this step: callbacks may add entries, which wait for the next step.
    std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        running_[i].elapsed += dt;
        auto entry = running_[i].entry;  // running_ may grow (and move) while the entry runs
        entry->advanceTo(running_[i].elapsed);
    }
    std::erase_if(running_, [](const Running& r) { return r.entry->isFinished(); });
}

void Tweens::killWhere(const std::function<bool(const TimelineEntry&)>& match) {
    // Killed entries are only marked: a kill may come from a callback while step() walks the list.
    for (auto& r : running_) r.entry->killWhere(match);
}

void Tweens::killTweensOf(const void* target) {
    if (!target) return;
    killWhere([target](const TimelineEntry& e) { return e.target() == target; });
}

void Tweens::killOwner(const void* owner) {
    if (!owner) return;
    killWhere([owner](const TimelineEntry& e) { return e.owner() == owner; });
}

void Tweens::killAll() {
    killWhere([](const TimelineEntry&) { return true; });
}

}  // namespace platform
