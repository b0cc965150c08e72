/*
 * Holds an ordered list of children and keeps each child's parent_ in step with it. A change edits
 * the list and the parent link first, then marks the change up the tree, and only then tells
 * listeners, so handlers see a finished tree. Drawing walks the list forwards and hit testing
 * walks it backwards, so the child drawn last is the first to be asked.
 */
#include "platform/scene/Container.h"

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Stage.h"

namespace platform {

namespace {

// Tells the object first, then its whole subtree, since everything below it enters or leaves the
// stage with it.
void announce(DisplayObject& object, bool added) {
    if (added)
        object.onAddedToStage.emit();
    else
        object.onRemovedFromStage.emit();
    if (auto* c = dynamic_cast<Container*>(&object)) {
        // A copy: handlers may change the children while we walk.
        auto children = c->children();
        for (auto& child : children) announce(*child, added);
    }
}

}  // namespace

Container::~Container() {
    // Children may outlive the container through other shared pointers, and parent_ is a raw
    // pointer that would dangle.
    for (auto& child : children_) child->parent_ = nullptr;
}

void Container::addChildAt(const std::shared_ptr<DisplayObject>& child, int index) {
    if (!child || isDisposed()) return;
    if (child->isDisposed()) {
        reportError("a disposed display object cannot be added");
        return;
    }
    // True when the child is this container or one of its ancestors. Such a loop would make each
    // walk up parent_ endless.
    if (auto* c = dynamic_cast<Container*>(child.get()); c && c->contains(this)) {
        reportError("a display object cannot be added inside itself");
        return;
    }
    // A move within the same parent is only a reorder, so no stage signals are sent.
    if (child->parent_ == this) {
        setChildIndex(child.get(), index);
        return;
    }
    if (child->parent_) child->parent_->remove(child.get());
    // Clamped after the child has left its old parent, because listeners run by that removal may
    // have changed this list.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    markChanged();
    if (onStage()) announce(*child, true);
}

std::shared_ptr<DisplayObject> Container::remove(DisplayObject* child, bool dispose) {
    int index = getChildIndex(child);
    if (index < 0) return nullptr;
    return removeAt(index, dispose);
}

std::shared_ptr<DisplayObject> Container::removeAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) return nullptr;
    // This copy keeps the child alive once the list lets go of it.
    auto child = children_[std::size_t(index)];
    bool wasOnStage = onStage();
    children_.erase(children_.begin() + index);
    child->parent_ = nullptr;
    markChanged();
    if (wasOnStage) announce(*child, false);
    if (dispose) child->dispose();
    return child;
}

void Container::removeAll(bool dispose) {
    while (!children_.empty()) removeAt(numChildren() - 1, dispose);
}

DisplayObject* Container::childAt(int index) const { return sharedChildAt(index).get(); }

std::shared_ptr<DisplayObject> Container::sharedChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[std::size_t(index)];
}

DisplayObject* Container::childByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name() == name) return c.get();
    return nullptr;
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return int(i);
    return -1;
}

void Container::setChildIndex(DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) return;
    // The index is the final position, counted after the child is taken out: moving A to 2 in A B
    // C leaves B C, then gives B C A.
    index = std::clamp(index, 0, numChildren() - 1);
    if (from == index) return;
    auto keep = children_[std::size_t(from)];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, keep);
    markChanged();
}

bool Container::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent())
        if (o == this) return true;
    return false;
}

Rect Container::localBounds() const {
    Rect all;
    bool any = false;
    for (auto& c : children_) {
        if (!c->visible()) continue;
        Rect b = c->bounds();
        // A child with no size and no content is left out, so the position of an empty group does
        // not count.
        if (b.width <= 0 && b.height <= 0 && c->localBounds().empty()) continue;
        // The first counted child replaces the default rectangle instead of being united with it.
        all = any ? all.united(b) : b;
        any = true;
    }
    return all;
}

DisplayObject* Container::hitTest(Point local) {
    if (isDisposed() || !visible() || !touchable()) return nullptr;
    bool inside = !clipRect() || clipRect()->contains(local);
    if (inside) {
        for (int i = numChildren() - 1; i >= 0; --i) {
            auto& c = children_[std::size_t(i)];
            if (DisplayObject* hit = c->hitTest(c->transform().inverted().apply(local))) return hit;
        }
    }
    // The container has no surface of its own: a touch between its children, or outside its clip,
    // falls through unless it swallows touches.
    return swallowsTouches() ? this : nullptr;
}

void Container::dispose() {
    if (isDisposed()) return;
    // Each child removes itself from children_ while it is disposed, so the loop needs a copy.
    auto children = children_;
    for (auto& c : children) c->dispose();
    DisplayObject::dispose();
}

void Container::drawContent(Renderer& renderer, const Matrix& toTarget, float alpha) {
    for (auto& c : children_) c->draw(renderer, toTarget * c->transform(), alpha);
}

}  // namespace platform
