#pragma once

#include <memory>

#include "platform/kit/Control.h"
#include "platform/layout/LayoutData.h"

namespace platform {

// Where an anchor layout puts one child: distances from the container's edges, or from a sibling's edge
// (left of a sibling anchor: distance from that sibling's right edge; top: from its bottom; right: from
// its left edge; bottom: from its top), and centres with offsets, also on a sibling. Anchoring both
// sides of an axis sets the child's size on it. Every value is a plain number with a setter, so it can
// be tweened; Unset means not anchored.
class AnchorLayoutData : public LayoutData {
public:
    AnchorLayoutData() = default;
    AnchorLayoutData(float top, float right, float bottom, float left)
        : top_(top), right_(right), bottom_(bottom), left_(left) {}

    float top() const { return top_; }
    float right() const { return right_; }
    float bottom() const { return bottom_; }
    float left() const { return left_; }
    float horizontalCenter() const { return horizontalCenter_; }
    float verticalCenter() const { return verticalCenter_; }
    void setTop(float v) { set(top_, v); }
    void setRight(float v) { set(right_, v); }
    void setBottom(float v) { set(bottom_, v); }
    void setLeft(float v) { set(left_, v); }
    void setHorizontalCenter(float v) { set(horizontalCenter_, v); }
    void setVerticalCenter(float v) { set(verticalCenter_, v); }

    // Siblings the distances count from (held weakly: a sibling that went away counts as the container).
    std::shared_ptr<DisplayObject> topAnchor() const { return topAnchor_.lock(); }
    std::shared_ptr<DisplayObject> rightAnchor() const { return rightAnchor_.lock(); }
    std::shared_ptr<DisplayObject> bottomAnchor() const { return bottomAnchor_.lock(); }
    std::shared_ptr<DisplayObject> leftAnchor() const { return leftAnchor_.lock(); }
    std::shared_ptr<DisplayObject> horizontalCenterAnchor() const { return hCenterAnchor_.lock(); }
    std::shared_ptr<DisplayObject> verticalCenterAnchor() const { return vCenterAnchor_.lock(); }
    void setTopAnchor(const std::shared_ptr<DisplayObject>& o) { setAnchor(topAnchor_, o); }
    void setRightAnchor(const std::shared_ptr<DisplayObject>& o) { setAnchor(rightAnchor_, o); }
    void setBottomAnchor(const std::shared_ptr<DisplayObject>& o) { setAnchor(bottomAnchor_, o); }
    void setLeftAnchor(const std::shared_ptr<DisplayObject>& o) { setAnchor(leftAnchor_, o); }
    void setHorizontalCenterAnchor(const std::shared_ptr<DisplayObject>& o) { setAnchor(hCenterAnchor_, o); }
    void setVerticalCenterAnchor(const std::shared_ptr<DisplayObject>& o) { setAnchor(vCenterAnchor_, o); }

private:
    void set(float& field, float v) {
        if (field == v || (!isSet(field) && !isSet(v))) return;
        field = v;
        onChange.emit();
    }
    void setAnchor(std::weak_ptr<DisplayObject>& field, const std::shared_ptr<DisplayObject>& o) {
        // Rows set their anchors before every layout: the same sibling again is no change.
        if (field.lock() == o) return;
        field = o;
        onChange.emit();
    }

    float top_ = Unset, right_ = Unset, bottom_ = Unset, left_ = Unset;
    float horizontalCenter_ = Unset, verticalCenter_ = Unset;
    std::weak_ptr<DisplayObject> topAnchor_, rightAnchor_, bottomAnchor_, leftAnchor_, hCenterAnchor_, vCenterAnchor_;
};

}  // namespace platform
