/*
 * Lays out a row in one pass from the left padding, after settling the height that vertical
 * alignment needs, then shifts the whole row if width is left over.
 */
#include "platform/layout/HorizontalLayout.h"

#include <algorithm>

namespace platform {

LayoutResult HorizontalLayout::layout(const std::vector<DisplayObject*>& items, const LayoutBounds& bounds) {
    LayoutResult r;
    float highest = 0;
    if (!isSet(bounds.explicitHeight) || vAlign_ != VerticalAlign::Justify)
        for (auto* o : items) highest = std::max(highest, itemHeight(*o));
    r.height = resolve(bounds.explicitHeight, highest + pad_.top + pad_.bottom, bounds.minHeight, bounds.maxHeight);
    // A height of 60 with paddings of 10 leaves 40: a child 20 high goes to y 20 for Middle and 30
    // for Bottom.
    float inner = std::max(0.f, r.height - pad_.top - pad_.bottom);
    float x = pad_.left;
    for (auto* o : items) {
        if (vAlign_ == VerticalAlign::Justify) setItemHeight(*o, inner);
        float h = itemHeight(*o);
        float y = pad_.top;
        if (vAlign_ == VerticalAlign::Middle) y += (inner - h) / 2;
        if (vAlign_ == VerticalAlign::Bottom) y += inner - h;
        o->setPosition(x, y);
        x += itemWidth(*o) + gap_;
    }
    // Without children no gap was added, so the content is just the two paddings.
    if (!items.empty()) x -= gap_;
    r.contentWidth = x + pad_.right;
    r.contentHeight = r.height;
    r.width = resolve(bounds.explicitWidth, r.contentWidth, bounds.minWidth, bounds.maxWidth);
    float spare = r.width - r.contentWidth;
    // Rows wider than the view are not shifted and run over on the right.
    if (spare > 0 && (hAlign_ == HorizontalAlign::Center || hAlign_ == HorizontalAlign::Right)) {
        float shift = hAlign_ == HorizontalAlign::Center ? spare / 2 : spare;
        for (auto* o : items) o->setX(o->x() + shift);
    }
    return r;
}

}  // namespace platform
