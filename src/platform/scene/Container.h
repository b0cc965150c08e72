#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/DisplayObject.h"

namespace platform {

// A display object that holds others, drawn in order (the last child on top).
//
// Ownership: the container holds each child by shared_ptr; a child has one parent at a time, and adding
// it elsewhere moves it. Keep a weak_ptr (or shared_ptr) to a child to reach it later: after dispose the
// handle still points at a living, inert object, never at freed memory.
class Container : public DisplayObject {
public:
    Container() = default;
    ~Container() override;

    // Adds on top (or at index, clamped to 0..numChildren) and returns the child for chaining:
    //   auto button = panel->add(std::make_shared<Quad>(100, 40, 0x336699));
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> child) {
        addChildAt(child, numChildren());
        return child;
    }
    template <class T>
    std::shared_ptr<T> addAt(std::shared_ptr<T> child, int index) {
        addChildAt(child, index);
        return child;
    }
    // Makes a T and adds it on top.
    template <class T, class... Args>
    std::shared_ptr<T> make(Args&&... args) {
        return add(std::make_shared<T>(std::forward<Args>(args)...));
    }

    // Removing returns the child (null when it was not ours); dispose also ends it.
    std::shared_ptr<DisplayObject> remove(DisplayObject* child, bool dispose = false);
    std::shared_ptr<DisplayObject> removeAt(int index, bool dispose = false);
    void removeAll(bool dispose = false);

    int numChildren() const { return int(children_.size()); }
    DisplayObject* childAt(int index) const;  // null out of range
    std::shared_ptr<DisplayObject> sharedChildAt(int index) const;
    DisplayObject* childByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
    void setChildIndex(DisplayObject* child, int index);  // index clamped
    bool contains(const DisplayObject* object) const;  // self or any descendant
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    Rect localBounds() const override;
    DisplayObject* hitTest(Point local) override;
    void dispose() override;  // disposes every child too

protected:
    void drawContent(Renderer& renderer, const Matrix& toTarget, float alpha) override;
    bool hitsContent(Point) const override { return false; }

private:
    void addChildAt(const std::shared_ptr<DisplayObject>& child, int index);
    std::vector<std::shared_ptr<DisplayObject>> children_;
};

}  // namespace platform
