/*
 * Lays children out in a run along one axis and aligns each of them across it, with the same code
 * for rows and columns. Two Side objects hide which of width and height is meant. The cross size
 * is settled first, because stretching and aligning need it; one pass then places the children
 * from the start padding. Only after that pass is the run's length known, so centring or end
 * alignment along the axis is a second pass that shifts them all.
 */
#include "platform/layout/BoxLayout.h"

#include <algorithm>

namespace platform {

namespace {

// Either alignment read as where along its axis a thing goes.
enum class Align { Start, Center, End, Justify };

Align alignOf(HorizontalAlign a) {
    switch (a) {
        case HorizontalAlign::Center: return Align::Center;
        case HorizontalAlign::Right: return Align::End;
        case HorizontalAlign::Justify: return Align::Justify;
        // Left ends up here, as would a value without a case of its own.
        default: return Align::Start;
    }
}

Align alignOf(VerticalAlign a) {
    switch (a) {
        case VerticalAlign::Middle: return Align::Center;
        case VerticalAlign::Bottom: return Align::End;
        case VerticalAlign::Justify: return Align::Justify;
        default: return Align::Start;
    }
}

// One axis of the box: sizes, positions, padding and the bounds the view offers on it.
struct Side {
    bool horizontal;
    float padStart, padEnd;
    float explicitSize, minSize, maxSize;

    // The layout builds two of these with opposite flags, so one reads the horizontal half of the
    // padding and bounds and the other the vertical half.
    Side(bool isHorizontal, const Padding& pad, const LayoutBounds& b)
        : horizontal(isHorizontal),
          padStart(isHorizontal ? pad.left : pad.top),
          padEnd(isHorizontal ? pad.right : pad.bottom),
          explicitSize(isHorizontal ? b.explicitWidth : b.explicitHeight),
          minSize(isHorizontal ? b.minWidth : b.minHeight),
          maxSize(isHorizontal ? b.maxWidth : b.maxHeight) {}

    float sizeOf(DisplayObject& o) const { return horizontal ? itemWidth(o) : itemHeight(o); }
    void setSizeOf(DisplayObject& o, float v) const { horizontal ? setItemWidth(o, v) : setItemHeight(o, v); }
    float at(DisplayObject& o) const { return horizontal ? o.x() : o.y(); }
    void setAt(DisplayObject& o, float v) const { horizontal ? o.setX(v) : o.setY(v); }
};

}  // namespace

LayoutResult BoxLayout::layout(const std::vector<DisplayObject*>& items, const LayoutBounds& bounds) {
    bool horizontal = axis_ == Axis::Horizontal;
    Side along(horizontal, pad_, bounds), across(!horizontal, pad_, bounds);
    Align alignAcross = horizontal ? alignOf(vAlign_) : alignOf(hAlign_);
    Align alignAlong = horizontal ? alignOf(hAlign_) : alignOf(vAlign_);

    float largest = 0;
    // With a fixed cross size and Justify the children's own cross sizes are not needed, as they
    // are about to be overwritten.
    if (!isSet(across.explicitSize) || alignAcross != Align::Justify)
        for (auto* o : items) largest = std::max(largest, across.sizeOf(*o));
    float crossSize =
        resolve(across.explicitSize, largest + across.padStart + across.padEnd, across.minSize, across.maxSize);
    // Padding larger than the cross size gives 0 here, so Justify never sets a negative size.
    float inner = std::max(0.f, crossSize - across.padStart - across.padEnd);
    float next = along.padStart;
    for (auto* o : items) {
        // Stretched before its sizes are read, so a child whose length depends on its cross size
        // advances the run by the new length.
        if (alignAcross == Align::Justify) across.setSizeOf(*o, inner);
        float size = across.sizeOf(*o);
        float offset = across.padStart;
        if (alignAcross == Align::Center) offset += (inner - size) / 2;
        if (alignAcross == Align::End) offset += inner - size;
        horizontal ? o->setPosition(next, offset) : o->setPosition(offset, next);
        next += along.sizeOf(*o) + gap_;
    }
    // Takes off the gap after the last child. Sizes 30 and 50 with gap 5 and paddings 10 run 10,
    // 45, 100, then back to 95, for a content of 105.
    if (!items.empty()) next -= gap_;
    float content = next + along.padEnd;
    float mainSize = resolve(along.explicitSize, content, along.minSize, along.maxSize);
    float spare = mainSize - content;
    // A run longer than the view keeps its start position. Content 105 in a view of 125 spares 20:
    // Center shifts by 10, End by 20, and Justify leaves the children in place.
    if (spare > 0 && (alignAlong == Align::Center || alignAlong == Align::End)) {
        float shift = alignAlong == Align::Center ? spare / 2 : spare;
        for (auto* o : items) along.setAt(*o, along.at(*o) + shift);
    }

    LayoutResult r;
    r.width = horizontal ? mainSize : crossSize;
    r.height = horizontal ? crossSize : mainSize;
    r.contentWidth = horizontal ? content : crossSize;
    r.contentHeight = horizontal ? crossSize : content;
    return r;
}

}  // namespace platform
