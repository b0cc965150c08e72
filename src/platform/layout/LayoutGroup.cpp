/*
 * Sizes a container around its children and keeps a background skin stretched to the result. A new
 * layout, a change inside the current layout or a new skin only invalidates the group; the work
 * happens in update, which measures and places the children, saves the size and then fits the skin
 * to it.
 */
#include "platform/layout/LayoutGroup.h"

#include <algorithm>

#include "platform/scene/Image.h"
#include "platform/scene/NineSliceImage.h"
#include "platform/scene/Quad.h"

namespace platform {

void sizeSkin(DisplayObject& skin, float w, float h) {
    w = std::max(0.f, w);
    h = std::max(0.f, h);
    if (auto* n = dynamic_cast<NineSliceImage*>(&skin)) return n->setSize(w, h);
    if (auto* i = dynamic_cast<Image*>(&skin)) return i->setSize(w, h);
    if (auto* q = dynamic_cast<Quad*>(&skin)) return q->setSize(w, h);
    if (auto* c = dynamic_cast<Control*>(&skin)) return c->setSize(w, h);
}

LayoutGroup::LayoutGroup() { setHitsOwnArea(false); }

void LayoutGroup::setLayout(std::shared_ptr<Layout> layout) {
    // The layout is shared and may live on elsewhere; left connected, it would keep invalidating
    // this group after being replaced.
    if (layout_ && layoutListener_) layout_->onChange.disconnect(layoutListener_);
    layout_ = std::move(layout);
    layoutListener_ = 0;
    if (layout_) layoutListener_ = layout_->onChange.connect([this] { invalidate(Invalid::Layout); }, life());
    invalidate(Invalid::Layout);
}

void LayoutGroup::setBackgroundSkin(std::shared_ptr<DisplayObject> skin) {
    if (skin == background_) return;
    if (background_) remove(background_.get());
    background_ = std::move(skin);
    if (background_) {
        // Index 0 puts the skin before the other children, so it is drawn beneath them.
        addAt(background_, 0);
        // The skin is part of the group's look: touches on it belong to the group.
        setHitsOwnArea(true);
    }
    invalidate(Invalid::Styles);
}

std::vector<DisplayObject*> LayoutGroup::layoutItems() const {
    std::vector<DisplayObject*> items;
    // Hidden children are left out, so they take no room and leave no gap.
    for (auto& c : children())
        if (c != background_ && c->visible()) items.push_back(c.get());
    return items;
}

void LayoutGroup::update(unsigned) { layoutChildren(); }

void LayoutGroup::layoutChildren() {
    auto items = layoutItems();
    LayoutBounds b{explicitWidth(), explicitHeight(), minWidth(), minHeight(), maxWidth(), maxHeight()};
    if (layout_) {
        LayoutResult r = layout_->layout(items, b);
        saveMeasurements(r.width, r.height);
    } else {
        // Without a layout the size reaches to the farthest right and bottom edges: children at x
        // 10, width 50 and x 40, width 30 give 70.
        float w = 0, h = 0;
        for (auto* o : items) {
            w = std::max(w, o->x() + itemWidth(*o));
            h = std::max(h, o->y() + itemHeight(*o));
        }
        saveMeasurements(w, h);
    }
    // Comes after saveMeasurements because the skin takes the size recorded there.
    sizeBackground();
}

void LayoutGroup::sizeBackground() {
    if (background_) sizeSkin(*background_, actualWidth(), actualHeight());
}

}  // namespace platform
