/*
 * Runs the life of a control from set-up to validation. Changes gather as flags, and a control
 * that is set up puts itself once into a queue shared by all controls. validateAll empties that
 * queue in rounds, parents first, and validate hands the gathered flags to update. Layout code can
 * also validate a child early through itemWidth and itemHeight, so a control may be up to date
 * before its turn in the queue comes.
 */
#include "platform/kit/Control.h"

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/layout/LayoutData.h"
#include "platform/kit/PopUpManager.h"
#include "platform/scene/Stage.h"
#include "platform/kit/Theme.h"

namespace platform {

namespace {

// Controls waiting for validation. Weak: a control may go away while queued.
std::vector<std::weak_ptr<DisplayObject>>& queue() {
    static std::vector<std::weak_ptr<DisplayObject>> q;
    return q;
}
// Makes a validateAll called from inside an update return at once instead of starting a nested
// pass.
bool validatingAll = false;

// Counts the object itself, so one without a parent has depth 1.
int depthOf(const DisplayObject* o) {
    int d = 0;
    for (; o; o = o->parent()) ++d;
    return d;
}

}  // namespace

Control::Control() {
    onAddedToStage.connect([this] { firstAdded(); }, life());
}

Control::~Control() = default;

// Runs on every addition to the stage, though the set-up block runs once.
void Control::firstAdded() {
    if (!PopUpManager::root())
        if (Stage* s = stage()) PopUpManager::setRoot(std::static_pointer_cast<Container>(s->shared_from_this()));
    if (!initialized_) {
        // Set before initialize, so a validate or another call of firstAdded during set-up does
        // not start it again.
        initialized_ = true;
        runGuarded([this] { initialize(); });
        // Parts made before or during set-up take their own look first, so the style function of the
        // control that holds them has the last word (a slider's thumb is a plain button, then the
        // slider's look).
        initializeChildren(*this);
        if (Theme* theme = Theme::current()) theme->styleControl(*this);
        flags_ = Invalid::All;
        onInitialize.emit();
    }
    // Flags raised while the control was off the stage are still here, as validateAll drops such
    // controls from the queue without clearing them.
    if (flags_) enqueue();
}

void Control::initializeChildren(Container& box) {
    // A copy, since setting up a child may change the box's list.
    auto children = box.children();
    for (auto& child : children) {
        if (auto* c = dynamic_cast<Control*>(child.get())) {
            if (!c->initialized_ && c->onStage()) c->firstAdded();
        } else if (auto* inner = dynamic_cast<Container*>(child.get())) {
            // A plain container has no set-up of its own, so the search goes through it to the
            // controls inside.
            initializeChildren(*inner);
        }
    }
}

void Control::addStyleName(const std::string& name) {
    if (name.empty() || hasStyleName(name)) return;
    styleNames_.push_back(name);
}

bool Control::hasStyleName(const std::string& name) const {
    return std::find(styleNames_.begin(), styleNames_.end(), name) != styleNames_.end();
}

void Control::setWidth(float w) {
    // NaN never equals itself, so without the second test setting Unset on an unset width would
    // invalidate every time.
    if (explicitWidth_ == w || (std::isnan(w) && std::isnan(explicitWidth_))) return;
    explicitWidth_ = w;
    invalidate(Invalid::Size);
}

void Control::setHeight(float h) {
    if (explicitHeight_ == h || (std::isnan(h) && std::isnan(explicitHeight_))) return;
    explicitHeight_ = h;
    invalidate(Invalid::Size);
}

void Control::setSize(float w, float h) {
    setWidth(w);
    setHeight(h);
}

void Control::setMinWidth(float v) {
    if (v == minWidth_) return;
    minWidth_ = v;
    invalidate(Invalid::Size);
}
void Control::setMinHeight(float v) {
    if (v == minHeight_) return;
    minHeight_ = v;
    invalidate(Invalid::Size);
}
void Control::setMaxWidth(float v) {
    if (v == maxWidth_) return;
    maxWidth_ = v;
    invalidate(Invalid::Size);
}
void Control::setMaxHeight(float v) {
    if (v == maxHeight_) return;
    maxHeight_ = v;
    invalidate(Invalid::Size);
}

void Control::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    invalidate(Invalid::State);
}

void Control::setLayoutData(std::shared_ptr<LayoutData> data) {
    // Without this the control would go on reacting to data it no longer uses.
    if (layoutData_ && layoutDataListener_) layoutData_->onChange.disconnect(layoutDataListener_);
    layoutData_ = std::move(data);
    layoutDataListener_ = 0;
    if (layoutData_)
        layoutDataListener_ = layoutData_->onChange.connect(
            [this] {
                // The parent is looked up when the data changes, so the listener still works after
                // the control moves to another parent.
                if (auto* p = dynamic_cast<Control*>(parent())) p->invalidate(Invalid::Layout);
            },
            life());
    if (auto* p = dynamic_cast<Control*>(parent())) p->invalidate(Invalid::Layout);
}

void Control::invalidate(unsigned flags) {
    // Flags add up: Layout (2) and Size (16) reach update together as 18. Before set-up they are
    // only kept, and firstAdded does the queueing.
    flags_ |= flags;
    markChanged();
    if (initialized_) enqueue();
}

void Control::enqueue() {
    if (queued_) return;
    queued_ = true;
    queue().push_back(weak_from_this());
}

void Control::replaceChild(std::shared_ptr<DisplayObject>& slot, std::shared_ptr<DisplayObject> next, int index) {
    if (slot == next) return;
    if (slot) remove(slot.get());
    slot = std::move(next);
    // Naming Container goes straight to its addAt, past one that a derived class may define.
    if (slot) Container::addAt(slot, index);
    invalidate(Invalid::Styles);
}

float Control::clampWidth(float w) const {
    if (isSet(explicitWidth_)) return explicitWidth_;
    // The minimum is applied last and so wins a conflict: minimum 50, maximum 30 and width 40 give
    // 50. An explicit width skips both limits.
    return std::max(minWidth_, std::min(maxWidth_, w));
}

float Control::clampHeight(float h) const {
    if (isSet(explicitHeight_)) return explicitHeight_;
    return std::max(minHeight_, std::min(maxHeight_, h));
}

// A measurement that is not finite counts as 0 before the limits apply. An unchanged size returns
// early, which stops layouts from setting each other off. A parent that is validating is not
// invalidated, as it is reading this size itself.
bool Control::saveMeasurements(float w, float h) {
    w = clampWidth(std::isfinite(w) ? w : 0);
    h = clampHeight(std::isfinite(h) ? h : 0);
    if (w == actualWidth_ && h == actualHeight_) return false;
    actualWidth_ = w;
    actualHeight_ = h;
    markChanged();
    onResize.emit();
    // The parent's layout depends on our size.
    if (auto* p = dynamic_cast<Control*>(parent()); p && !p->validating_) p->invalidate(Invalid::Layout);
    return true;
}

void Control::validate() {
    if (isDisposed() || validating_) return;
    if (!initialized_) {
        if (!onStage()) return;
        firstAdded();
    }
    // A control validated early is still in the queue; when its turn comes it has no flags left
    // and stops here.
    if (!flags_) return;
    validating_ = true;
    unsigned f = flags_;
    // Cleared before update runs, so that flags raised during it survive for the next pass.
    flags_ = 0;
    runGuarded([&] { update(f); });
    validating_ = false;
    // Size and layout changes raised while we ran wait for the next pass.
    if (flags_) enqueue();
}

void Control::validateAll() {
    if (validatingAll) return;
    validatingAll = true;
    // A few rounds settle sizes that depend on children laid out in the round before; the cap keeps a
    // control that always invalidates itself from hanging the frame.
    for (int round = 0; round < 8 && !queue().empty(); ++round) {
        // Controls queued during this round land in the emptied queue and wait for the next round.
        // What is left after the last round waits for the next call.
        auto batch = std::move(queue());
        queue().clear();
        std::vector<std::shared_ptr<Control>> controls;
        for (auto& w : batch)
            if (auto o = w.lock())
                if (auto c = std::dynamic_pointer_cast<Control>(o)) {
                    // Reset before validating, or an invalidation raised during this round could
                    // not queue the control again.
                    c->queued_ = false;
                    controls.push_back(c);
                }
        // A parent's layout may resize its children, so going first lets each child take its new
        // size in the same round. Equal depths keep their queue order.
        std::stable_sort(controls.begin(), controls.end(),
                         [](const auto& a, const auto& b) { return depthOf(a.get()) < depthOf(b.get()); });
        for (auto& c : controls) {
            // An earlier control in the batch may have disposed this one.
            if (c->isDisposed()) continue;
            if (!c->onStage()) {
                // Off the stage: it validates when it comes back.
                continue;
            }
            c->validate();
        }
    }
    validatingAll = false;
}

void Control::cancelTouchesUnder(DisplayObject& root, long long id) {
    if (auto* c = dynamic_cast<Control*>(&root)) c->cancelTouch(id);
    if (auto* box = dynamic_cast<Container*>(&root)) {
        // A copy, so that a cancelTouch which changes the tree does not disturb the loop.
        auto children = box->children();
        for (auto& child : children) cancelTouchesUnder(*child, id);
    }
}

DisplayObject* Control::hitTest(Point local) {
    if (isDisposed() || !visible() || !touchable()) return nullptr;
    // Children come first, so the control's own rectangle catches only what they let through, and
    // only inside the clip.
    if (DisplayObject* hit = Container::hitTest(local)) return hit;
    if (clipRect() && !clipRect()->contains(local)) return nullptr;
    if (hitsOwnArea_ && localBounds().contains(local)) return this;
    return nullptr;
}

void Control::draw(Renderer& renderer, const Matrix& toTarget, float alpha) {
    // The queue is shared, so the first control drawn brings the waiting ones up to date before
    // anything below it is painted.
    if (!queue().empty()) validateAll();
    Container::draw(renderer, toTarget, alpha);
}

float itemWidth(DisplayObject& o) {
    if (auto* c = dynamic_cast<Control*>(&o)) {
        c->validate();
        // A mirrored control still takes up room: 100 wide with a scaleX of -0.5 counts as 50.
        return c->actualWidth() * std::fabs(c->scaleX());
    }
    return o.width();
}

float itemHeight(DisplayObject& o) {
    if (auto* c = dynamic_cast<Control*>(&o)) {
        // Validating here lets a layout set a size and read the resulting height straight away, as
        // the button group's column does.
        c->validate();
        return c->actualHeight() * std::fabs(c->scaleY());
    }
    return o.height();
}

}  // namespace platform
