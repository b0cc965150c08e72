#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/TimelineEntry.h"

namespace platform {

// A timeline: tweens, delayed calls and child timelines, each placed at a time from the timeline's start, run
// together as one entry. Entries at the same time run in the order added, so a tween placed where another ends
// starts from that one's end value. It ends once everything it holds has ended; kill() kills all it holds.
// Made with Timeline::make, run by Tweens::add or placed in another timeline.
class Timeline : public TimelineEntry {
public:
    static std::shared_ptr<Timeline> make();
    // With a life: the timeline and its update callback stop once that life ended.
    static std::shared_ptr<Timeline> make(std::weak_ptr<void> life);
    Timeline(std::weak_ptr<void> life, bool watched);

    Timeline& add(std::shared_ptr<TimelineEntry> entry, double position);
    Timeline& ownedBy(const void* owner);

    std::function<void()> onUpdate;  // after its entries moved, on every step from its start to its end

    void kill() override;

protected:
    void advanceTo(double time) override;
    void killWhere(const std::function<bool(const TimelineEntry&)>& match) override;
    void dropCallbacks() override { onUpdate = nullptr; }

private:
    struct Placed {
        std::shared_ptr<TimelineEntry> entry;
        double position;
    };
    void insert(Placed placed);

    std::vector<Placed> entries_;  // by position
    std::vector<Placed> added_;  // placed while the timeline was stepping, sorted in after the step
    bool stepping_ = false;
};

}  // namespace platform
