/*
 * Turns a list of items into child buttons and places them in one line, down or across. Setters
 * record a value and raise an invalid flag; the work waits for update, which rebuilds the buttons
 * if the data changed, measures them, saves the group's size, and then has layOutColumn or
 * layOutRow place them. The order matters, since the inner area they fill is worked out from the
 * saved size.
 */
#include "platform/kit/ButtonGroup.h"

#include <algorithm>

namespace platform {

// A touch on a gap or on the padding passes through the group; it is hit only where a child is.
ButtonGroup::ButtonGroup() { setHitsOwnArea(false); }

void ButtonGroup::setDataProvider(std::vector<ButtonGroupItem> items) {
    items_ = std::move(items);
    // The old buttons stay until the next update, so an action that replaces the data does not
    // pull out the button it is running from.
    dirtyButtons_ = true;
    invalidate(Invalid::Data);
}

void ButtonGroup::setDirection(Direction d) {
    direction_ = d;
    invalidate(Invalid::Layout);
}

void ButtonGroup::setGap(float gap) {
    gap_ = gap;
    invalidate(Invalid::Layout);
}

void ButtonGroup::setPadding(float top, float right, float bottom, float left) {
    if (pad_.set(top, right, bottom, left)) invalidate(Invalid::Layout);
}

void ButtonGroup::setHorizontalAlign(HorizontalAlign a) {
    hAlign_ = a;
    invalidate(Invalid::Layout);
}

void ButtonGroup::setVerticalAlign(VerticalAlign a) {
    vAlign_ = a;
    invalidate(Invalid::Layout);
}

// The factory and the style name are read only here, so changing either later shows after the next
// setDataProvider.
void ButtonGroup::rebuild() {
    dirtyButtons_ = false;
    for (auto& b : buttons_) remove(b.get(), true);
    buttons_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto b = buttonFactory ? buttonFactory() : nullptr;
        if (!b) b = std::make_shared<Button>();
        // Must come before add: on the stage, adding sets the button up and the theme styles it
        // once by the names it has then.
        b->addStyleName(customButtonStyleName);
        b->setLabel(items_[i].label);
        // Weak, because the group owns the button that stores this handler; a shared pointer would
        // keep both alive forever.
        std::weak_ptr<ButtonGroup> group = std::static_pointer_cast<ButtonGroup>(shared_from_this());
        b->onTriggered.connect(
            [group, i] {
                auto g = group.lock();
                // The data may have become shorter since this button was built.
                if (!g || i >= g->items_.size()) return;
                ButtonGroupItem item = g->items_[i];  // a copy: the action may replace the data
                if (item.triggered) item.triggered();
                if (!g->isDisposed()) g->onTriggered.emit(item);
            },
            life());
        buttons_.push_back(b);
        add(b);
    }
}

void ButtonGroup::update(unsigned) {
    if (dirtyButtons_) rebuild();
    std::size_t n = buttons_.size();
    // Gaps lie between buttons only: three buttons with a gap of 10 give 20, a single one gives 0.
    float gaps = n > 1 ? gap_ * float(n - 1) : 0;
    bool vertical = direction_ == Direction::Vertical;
    // Natural sizes first.
    float widest = 0, highest = 0, sumW = 0, sumH = 0;
    // itemWidth validates each button on the spot. The group is validating too, so a button that
    // changes size here does not invalidate it again.
    for (auto& b : buttons_) {
        float w = itemWidth(*b), h = itemHeight(*b);
        widest = std::max(widest, w);
        highest = std::max(highest, h);
        sumW += w;
        sumH += h;
    }
    float mw = vertical ? widest : sumW + gaps, mh = vertical ? sumH + gaps : highest;
    saveMeasurements(mw + pad_.left + pad_.right, mh + pad_.top + pad_.bottom);
    float innerW = actualWidth() - pad_.left - pad_.right, innerH = actualHeight() - pad_.top - pad_.bottom;
    if (vertical)
        layOutColumn(innerW, innerH, gaps);
    else
        layOutRow(innerW, innerH, gaps);
    // Buttons sized above may have grown the group; measure again next pass.
    float w2 = 0, h2 = 0;
    for (auto& b : buttons_) {
        w2 = std::max(w2, b->x() + itemWidth(*b) + pad_.right);
        h2 = std::max(h2, b->y() + itemHeight(*b) + pad_.bottom);
    }
    // An explicit size cannot grow, so with both set there is nothing to save. Taking the larger
    // value means this second measurement never shrinks the group.
    if (!isSet(explicitWidth()) || !isSet(explicitHeight()))
        saveMeasurements(std::max(w2, actualWidth()), std::max(h2, actualHeight()));
}

// Buttons one below the other: across, aligned or stretched to the inner width; down, stacked from the aligned
// edge, sharing an explicit height equally when justified.
void ButtonGroup::layOutColumn(float innerW, float innerH, float gaps) {
    std::size_t n = buttons_.size();
    // Needs an explicit height, as a measured one merely adds up the buttons. With an inner height
    // of 320, three buttons and gaps of 20, each gets 100. A share of zero or less leaves the
    // heights alone.
    float share = vAlign_ == VerticalAlign::Justify && isSet(explicitHeight()) && n ? (innerH - gaps) / float(n) : 0;
    float y = pad_.top;
    float total = 0;
    for (auto& b : buttons_) {
        if (hAlign_ == HorizontalAlign::Justify) b->setWidth(innerW);
        if (share > 0) b->setHeight(share);
        total += itemHeight(*b);
    }
    total += gaps;
    // Content taller than the inner height starts at the top padding instead of above it.
    if (vAlign_ == VerticalAlign::Middle) y += std::max(0.f, (innerH - total) / 2);
    if (vAlign_ == VerticalAlign::Bottom) y += std::max(0.f, innerH - total);
    for (auto& b : buttons_) {
        float w = itemWidth(*b);
        float x = pad_.left;
        if (hAlign_ == HorizontalAlign::Center) x += (innerW - w) / 2;
        if (hAlign_ == HorizontalAlign::Right) x += innerW - w;
        b->setPosition(x, y);
        y += itemHeight(*b) + gap_;
    }
}

// Buttons side by side: along, sharing the inner width equally when justified, else from the aligned edge;
// down, aligned or stretched to the inner height.
void ButtonGroup::layOutRow(float innerW, float innerH, float gaps) {
    std::size_t n = buttons_.size();
    // Unlike the column's height, a measured width is shared too: natural widths of 60 and 100
    // without a gap become 80 each.
    float share = hAlign_ == HorizontalAlign::Justify && n ? (innerW - gaps) / float(n) : 0;
    float total = 0;
    for (auto& b : buttons_) {
        if (share > 0) b->setWidth(share);
        if (vAlign_ == VerticalAlign::Justify) b->setHeight(innerH);
        total += itemWidth(*b);
    }
    total += gaps;
    float x = pad_.left;
    if (hAlign_ == HorizontalAlign::Center) x += std::max(0.f, (innerW - total) / 2);
    if (hAlign_ == HorizontalAlign::Right) x += std::max(0.f, innerW - total);
    for (auto& b : buttons_) {
        float h = itemHeight(*b);
        float y = pad_.top;
        if (vAlign_ == VerticalAlign::Middle) y += (innerH - h) / 2;
        if (vAlign_ == VerticalAlign::Bottom) y += innerH - h;
        b->setPosition(x, y);
        x += itemWidth(*b) + gap_;
    }
}

}  // namespace platform
