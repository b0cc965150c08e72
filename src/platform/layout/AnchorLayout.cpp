#include "platform/layout/AnchorLayout.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "platform/layout/AnchorLayoutData.h"

namespace platform {

namespace {

AnchorLayoutData* dataOf(DisplayObject* o) {
    auto* c = dynamic_cast<Control*>(o);
    return c ? dynamic_cast<AnchorLayoutData*>(c->layoutData().get()) : nullptr;
}

// A sibling anchor counts only when it is one of the laid-out items.
DisplayObject* sibling(const std::shared_ptr<DisplayObject>& anchor, const std::set<DisplayObject*>& items) {
    return anchor && items.count(anchor.get()) ? anchor.get() : nullptr;
}

std::vector<DisplayObject*> anchorsOf(DisplayObject* o, const std::set<DisplayObject*>& items) {
    std::vector<DisplayObject*> out;
    if (auto* d = dataOf(o))
        for (auto& a : {d->topAnchor(), d->rightAnchor(), d->bottomAnchor(), d->leftAnchor(),
                        d->horizontalCenterAnchor(), d->verticalCenterAnchor()})
            if (auto* s = sibling(a, items); s && s != o) out.push_back(s);
    return out;
}

// Siblings first: a child comes after every child it is anchored to. A cycle is broken where found.
std::vector<DisplayObject*> ordered(const std::vector<DisplayObject*>& items, const std::set<DisplayObject*>& all) {
    std::vector<DisplayObject*> out;
    std::set<DisplayObject*> done, visiting;
    std::function<void(DisplayObject*)> visit = [&](DisplayObject* o) {
        if (done.count(o) || visiting.count(o)) return;
        visiting.insert(o);
        for (auto* a : anchorsOf(o, all)) visit(a);
        visiting.erase(o);
        done.insert(o);
        out.push_back(o);
    };
    for (auto* o : items) visit(o);
    return out;
}

// How an item is anchored along one axis: its near side (left or top), its far side (right or bottom) and its
// centre, each with the sibling it is measured from (null: the view's edge or centre).
struct AxisAnchoring {
    float nearGap, farGap, centerOffset;
    DisplayObject *nearAnchor, *farAnchor, *centerAnchor;
};

// Reading and setting an item's position and size along one axis.
struct Axis {
    float (*position)(DisplayObject&);
    float (*size)(DisplayObject&);
    void (*setPosition)(DisplayObject&, float);
    void (*setSize)(DisplayObject&, float);
    AxisAnchoring (*anchoring)(const AnchorLayoutData&, const std::set<DisplayObject*>&);
};

const Axis horizontal{[](DisplayObject& o) { return o.x(); }, itemWidth, [](DisplayObject& o, float x) { o.setX(x); },
                      setItemWidth,
                      [](const AnchorLayoutData& d, const std::set<DisplayObject*>& all) {
                          return AxisAnchoring{d.left(),
                                               d.right(),
                                               d.horizontalCenter(),
                                               sibling(d.leftAnchor(), all),
                                               sibling(d.rightAnchor(), all),
                                               sibling(d.horizontalCenterAnchor(), all)};
                      }};

const Axis vertical{[](DisplayObject& o) { return o.y(); }, itemHeight, [](DisplayObject& o, float y) { o.setY(y); },
                    setItemHeight,
                    [](const AnchorLayoutData& d, const std::set<DisplayObject*>& all) {
                        return AxisAnchoring{d.top(),
                                             d.bottom(),
                                             d.verticalCenter(),
                                             sibling(d.topAnchor(), all),
                                             sibling(d.bottomAnchor(), all),
                                             sibling(d.verticalCenterAnchor(), all)};
                    }};

// Places the item along the axis. Anchored to both sides it takes the size between them; a side or centre
// measured from the view's far edge or centre waits until the view's size is known.
void placeOnAxis(DisplayObject& o, const AxisAnchoring& a, const Axis& axis, float viewSize, bool sizeKnown) {
    float nearEdge = a.nearAnchor ? axis.position(*a.nearAnchor) + axis.size(*a.nearAnchor) : 0;
    float farEdge = a.farAnchor ? axis.position(*a.farAnchor) : viewSize;
    if (isSet(a.nearGap) && isSet(a.farGap)) {
        float at = nearEdge + a.nearGap;
        if (sizeKnown || a.farAnchor) axis.setSize(o, farEdge - a.farGap - at);
        axis.setPosition(o, at);
    } else if (isSet(a.nearGap)) {
        axis.setPosition(o, nearEdge + a.nearGap);
    } else if (isSet(a.farGap)) {
        if (sizeKnown || a.farAnchor) axis.setPosition(o, farEdge - a.farGap - axis.size(o));
    } else if (isSet(a.centerOffset) && (a.centerAnchor || sizeKnown)) {
        float c = a.centerAnchor ? axis.position(*a.centerAnchor) + axis.size(*a.centerAnchor) / 2 : viewSize / 2;
        axis.setPosition(o, c + a.centerOffset - axis.size(o) / 2);
    }
}

// How far along the axis the view must reach to hold the item with its distances to the view's edges.
float neededOnAxis(DisplayObject& o, const AxisAnchoring& a, const Axis& axis) {
    float size = axis.size(o);
    if (isSet(a.nearGap)) return axis.position(o) + size + (isSet(a.farGap) && !a.farAnchor ? a.farGap : 0);
    if (isSet(a.farGap)) return size + a.farGap;
    if (isSet(a.centerOffset) && !a.centerAnchor) return size + 2 * std::fabs(a.centerOffset);
    return axis.position(o) + size;
}

struct Placer {
    const std::set<DisplayObject*>& all;
    float viewW, viewH;
    bool sizeW, sizeH;  // whether the view's size is known (both-side anchors then set sizes)

    void place(DisplayObject* o) const {
        auto* d = dataOf(o);
        if (!d) return;
        placeOnAxis(*o, horizontal.anchoring(*d, all), horizontal, viewW, sizeW);
        placeOnAxis(*o, vertical.anchoring(*d, all), vertical, viewH, sizeH);
    }
};

// The view's size that holds every item where its anchors put it.
void measureNeeds(const std::vector<DisplayObject*>& order, const std::set<DisplayObject*>& all, float& needW,
                  float& needH) {
    for (auto* o : order) {
        float nx = 0, ny = 0;
        if (auto* d = dataOf(o)) {
            nx = neededOnAxis(*o, horizontal.anchoring(*d, all), horizontal);
            ny = neededOnAxis(*o, vertical.anchoring(*d, all), vertical);
        } else {
            nx = o->x() + itemWidth(*o);
            ny = o->y() + itemHeight(*o);
        }
        needW = std::max(needW, nx);
        needH = std::max(needH, ny);
    }
}

}  // namespace

LayoutResult AnchorLayout::layout(const std::vector<DisplayObject*>& items, const LayoutBounds& bounds) {
    std::set<DisplayObject*> all(items.begin(), items.end());
    auto order = ordered(items, all);
    bool knownW = isSet(bounds.explicitWidth), knownH = isSet(bounds.explicitHeight);
    LayoutResult r;
    if (!knownW || !knownH) {
        Placer first{all, knownW ? bounds.explicitWidth : 0, knownH ? bounds.explicitHeight : 0, knownW, knownH};
        for (auto* o : order) first.place(o);
        float needW = 0, needH = 0;
        measureNeeds(order, all, needW, needH);
        r.width = resolve(bounds.explicitWidth, needW, bounds.minWidth, bounds.maxWidth);
        r.height = resolve(bounds.explicitHeight, needH, bounds.minHeight, bounds.maxHeight);
    } else {
        r.width = bounds.explicitWidth;
        r.height = bounds.explicitHeight;
    }
    Placer final{all, r.width, r.height, true, true};
    for (auto* o : order) final.place(o);
    for (auto* o : items) {
        r.contentWidth = std::max(r.contentWidth, o->x() + itemWidth(*o));
        r.contentHeight = std::max(r.contentHeight, o->y() + itemHeight(*o));
    }
    return r;
}

}  // namespace platform
