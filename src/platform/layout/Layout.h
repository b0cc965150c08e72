#pragma once

#include <limits>
#include <vector>

#include "platform/kit/Control.h"
#include "platform/base/Signal.h"

namespace platform {

// The room a container offers its layout: explicit sizes (Unset when the container measures itself) and
// the limits it must stay within.
struct LayoutBounds {
    float explicitWidth = Unset, explicitHeight = Unset;
    float minWidth = 0, minHeight = 0;
    float maxWidth = std::numeric_limits<float>::infinity(), maxHeight = std::numeric_limits<float>::infinity();
};

// What a layout made: the view's size and the size of everything it placed.
struct LayoutResult {
    float width = 0, height = 0;
    float contentWidth = 0, contentHeight = 0;
};

// Places the children of a layout group or a scroll container's content. Changing a property fires
// onChange so the owner lays out again.
class Layout {
public:
    virtual ~Layout() = default;
    virtual LayoutResult layout(const std::vector<DisplayObject*>& items, const LayoutBounds& bounds) = 0;
    Signal<> onChange;

protected:
    template <class T>
    void change(T& field, T value) {
        if (field == value) return;
        field = value;
        onChange.emit();
    }
    static float resolve(float explicitSize, float measured, float minSize, float maxSize);
};

enum class HorizontalAlign { Left, Center, Right, Justify };
enum class VerticalAlign { Top, Middle, Bottom, Justify };

}  // namespace platform

namespace platform {
// Layouts resize only controls (other display objects keep their size).
void setItemWidth(DisplayObject& o, float w);
void setItemHeight(DisplayObject& o, float h);
}  // namespace platform
