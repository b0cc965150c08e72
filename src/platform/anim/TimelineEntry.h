#pragma once

#include <functional>
#include <memory>

namespace platform {

// What the tween service and timelines run: a tween, a delayed call or a timeline. A tween names its target (for
// kills by target); any entry may carry an owner key (for kills by owner, e.g. the screen that started it) and
// watch a life: once that life has ended the entry never runs again and fires none of its callbacks.
class TimelineEntry {
public:
    virtual ~TimelineEntry() = default;

    // Stops the entry for good where it stands; it fires nothing more (no completion either).
    virtual void kill() {
        killed_ = true;
        dropCallbacks();
    }
    bool isKilled() const { return killed_; }
    // Ran to its end, was killed, or found its watched life ended.
    bool isFinished() const { return finished_ || killed_; }

    const void* target() const { return target_; }
    const void* owner() const { return owner_; }

protected:
    TimelineEntry(const void* target, std::weak_ptr<void> life, bool watched)
        : target_(target), life_(std::move(life)), watched_(watched) {}

    // Brings the entry to `time` seconds after its placement; time never goes back.
    virtual void advanceTo(double time) = 0;
    // Kills this entry, or for a timeline also what it holds, where match says so.
    virtual void killWhere(const std::function<bool(const TimelineEntry&)>& match);

    // Lets go of what the callbacks captured once they can no longer fire, so a callback that holds its own
    // entry does not keep both alive. Callbacks always run from copies, so this is safe inside one of them.
    virtual void dropCallbacks() {}

    bool lifeEnded() const { return watched_ && life_.expired(); }
    void markFinished() {
        finished_ = true;
        dropCallbacks();
    }
    void setOwner(const void* owner) { owner_ = owner; }
    // Runs a callback so that what it throws reaches the error handler and the frame goes on.
    static void fire(const std::function<void()>& callback);

    // Hand-advanced clocks sum steps like 0.1 + 0.1 + 0.1: a moment counts as reached within this much.
    static constexpr double TimeSlack = 1e-9;

private:
    friend class Timeline;
    friend class Tweens;

    const void* target_;
    const void* owner_ = nullptr;
    std::weak_ptr<void> life_;
    bool watched_;
    bool killed_ = false;
    bool finished_ = false;
};

}  // namespace platform
