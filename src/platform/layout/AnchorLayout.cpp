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

struct Placer {
    const std::set<DisplayObject*>& all;
    float viewW, viewH;
    bool sizeW, sizeH;  // whether the view's size is known (both-side anchors then set sizes)

    void place(DisplayObject* o) {
        auto* d = dataOf(o);
        if (!d) return;
        // Horizontal.
        auto* la = sibling(d->leftAnchor(), all);
        auto* ra = sibling(d->rightAnchor(), all);
        float leftEdge = la ? la->x() + itemWidth(*la) : 0;
        float rightEdge = ra ? ra->x() : viewW;
        if (isSet(d->left()) && isSet(d->right())) {
            float x = leftEdge + d->left();
            if (sizeW || ra) setItemWidth(*o, rightEdge - d->right() - x);
            o->setX(x);
        } else if (isSet(d->left())) {
            o->setX(leftEdge + d->left());
        } else if (isSet(d->right())) {
            if (sizeW || ra) o->setX(rightEdge - d->right() - itemWidth(*o));
        } else if (isSet(d->horizontalCenter())) {
            auto* ca = sibling(d->horizontalCenterAnchor(), all);
            if (ca || sizeW) {
                float c = ca ? ca->x() + itemWidth(*ca) / 2 : viewW / 2;
                o->setX(c + d->horizontalCenter() - itemWidth(*o) / 2);
            }
        }
        // Vertical.
        auto* ta = sibling(d->topAnchor(), all);
        auto* ba = sibling(d->bottomAnchor(), all);
        float topEdge = ta ? ta->y() + itemHeight(*ta) : 0;
        float bottomEdge = ba ? ba->y() : viewH;
        if (isSet(d->top()) && isSet(d->bottom())) {
            float y = topEdge + d->top();
            if (sizeH || ba) setItemHeight(*o, bottomEdge - d->bottom() - y);
            o->setY(y);
        } else if (isSet(d->top())) {
            o->setY(topEdge + d->top());
        } else if (isSet(d->bottom())) {
            if (sizeH || ba) o->setY(bottomEdge - d->bottom() - itemHeight(*o));
        } else if (isSet(d->verticalCenter())) {
            auto* ca = sibling(d->verticalCenterAnchor(), all);
            if (ca || sizeH) {
                float c = ca ? ca->y() + itemHeight(*ca) / 2 : viewH / 2;
                o->setY(c + d->verticalCenter() - itemHeight(*o) / 2);
            }
        }
    }
};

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
        for (auto* o : order) {
            float w = itemWidth(*o), h = itemHeight(*o);
            auto* d = dataOf(o);
            float nx = o->x() + w, ny = o->y() + h;
            if (d) {
                if (isSet(d->left()))
                    nx = o->x() + w + (isSet(d->right()) && !sibling(d->rightAnchor(), all) ? d->right() : 0);
                else if (isSet(d->right()))
                    nx = w + d->right();
                else if (isSet(d->horizontalCenter()) && !sibling(d->horizontalCenterAnchor(), all))
                    nx = w + 2 * std::fabs(d->horizontalCenter());
                if (isSet(d->top()))
                    ny = o->y() + h + (isSet(d->bottom()) && !sibling(d->bottomAnchor(), all) ? d->bottom() : 0);
                else if (isSet(d->bottom()))
                    ny = h + d->bottom();
                else if (isSet(d->verticalCenter()) && !sibling(d->verticalCenterAnchor(), all))
                    ny = h + 2 * std::fabs(d->verticalCenter());
            }
            needW = std::max(needW, nx);
            needH = std::max(needH, ny);
        }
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
