/*
 * Stacks children in a column in one pass, then settles the height. The width has to be known
 * first, since alignment and stretching depend on it; the height follows from where the last child
 * ends, so vertical alignment is a second pass that shifts the children.
 */
#include "platform/layout/VerticalLayout.h"

#include <algorithm>

namespace platform {

LayoutResult VerticalLayout::layout(const std::vector<DisplayObject*>& items, const LayoutBounds& bounds) {
    LayoutResult r;
    float widest = 0;
    // With a fixed width and stretched children the widest child has no influence, so measuring is
    // skipped.
    if (!isSet(bounds.explicitWidth) || hAlign_ != HorizontalAlign::Justify)
        for (auto* o : items) widest = std::max(widest, itemWidth(*o));
    r.width = resolve(bounds.explicitWidth, widest + pad_.left + pad_.right, bounds.minWidth, bounds.maxWidth);
    float inner = std::max(0.f, r.width - pad_.left - pad_.right);
    float y = pad_.top;
    for (auto* o : items) {
        // Set before the height is read below, in case a control's height changes with its width.
        if (hAlign_ == HorizontalAlign::Justify) setItemWidth(*o, inner);
        float w = itemWidth(*o);
        float x = pad_.left;
        if (hAlign_ == HorizontalAlign::Center) x += (inner - w) / 2;
        if (hAlign_ == HorizontalAlign::Right) x += inner - w;
        o->setPosition(x, y);
        y += itemHeight(*o) + gap_;
    }
    // Takes back the gap added after the last child: heights 20 and 30 with gap 5 end at 55, not
    // 60.
    if (!items.empty()) y -= gap_;
    r.contentHeight = y + pad_.bottom;
    r.contentWidth = r.width;
    r.height = resolve(bounds.explicitHeight, r.contentHeight, bounds.minHeight, bounds.maxHeight);
    float spare = r.height - r.contentHeight;
    if (spare > 0 && vAlign_ != VerticalAlign::Top && vAlign_ != VerticalAlign::Justify) {
        float shift = vAlign_ == VerticalAlign::Middle ? spare / 2 : spare;
        for (auto* o : items) o->setY(o->y() + shift);
    }
    return r;
}

}  // namespace platform
