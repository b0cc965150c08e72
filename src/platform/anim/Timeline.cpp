/*
 * Passes its own time on to the entries it holds, each shifted by its position, and finishes when
 * all of them have. Entries stay sorted by position, and those added in the middle of a step wait
 * in added_ until the walk is over. A kill reaches both lists.
 */
#include "platform/anim/Timeline.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::shared_ptr<Timeline> Timeline::make() { return std::make_shared<Timeline>(std::weak_ptr<void>(), false); }

std::shared_ptr<Timeline> Timeline::make(std::weak_ptr<void> life) {
    return std::make_shared<Timeline>(std::move(life), true);
}

Timeline::Timeline(std::weak_ptr<void> life, bool watched) : TimelineEntry(nullptr, std::move(life), watched) {}

Timeline& Timeline::add(std::shared_ptr<TimelineEntry> entry, double position) {
    if (!entry || entry.get() == this) return *this;
    Placed placed{std::move(entry), std::isfinite(position) && position > 0 ? position : 0};
    if (stepping_)
        added_.push_back(std::move(placed));
    else
        insert(std::move(placed));
    return *this;
}

void Timeline::insert(Placed placed) {
    // upper_bound lands after entries of equal position, which keeps them in the order they were
    // added.
    auto at = std::upper_bound(entries_.begin(), entries_.end(), placed.position,
                               [](double position, const Placed& p) { return position < p.position; });
    entries_.insert(at, std::move(placed));
}

Timeline& Timeline::ownedBy(const void* owner) {
    setOwner(owner);
    return *this;
}

void Timeline::kill() {
    // Marks the timeline first, so a walk under way in advanceTo() stops before its next entry.
    TimelineEntry::kill();
    for (auto& p : entries_) p.entry->kill();
    for (auto& p : added_) p.entry->kill();
}

void Timeline::killWhere(const std::function<bool(const TimelineEntry&)>& match) {
    if (isFinished()) return;
    if (match(*this)) return kill();
    for (auto& p : entries_) p.entry->killWhere(match);
    for (auto& p : added_) p.entry->killWhere(match);
}

void Timeline::advanceTo(double time) {
    if (isFinished()) return;
    if (lifeEnded()) return markFinished();
    if (time < -TimeSlack) return;  // placed later in its parent
    stepping_ = true;
    for (auto& p : entries_) {
        if (isKilled()) break;
        // At time 2.5 an entry placed at 2 gets 0.5, while one placed at 3 gets -0.5 and keeps
        // waiting.
        p.entry->advanceTo(time - p.position);
    }
    stepping_ = false;
    for (auto& p : added_) insert(std::move(p));
    added_.clear();
    if (isKilled() || lifeEnded()) return markFinished();
    fire(onUpdate);
    // Entries just sorted in count here too, so they keep the timeline going; an empty timeline
    // finishes on its first step.
    bool allDone = std::all_of(entries_.begin(), entries_.end(), [](const Placed& p) { return p.entry->isFinished(); });
    if (allDone) markFinished();
}

}  // namespace platform
