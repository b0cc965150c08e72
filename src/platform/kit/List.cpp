#include "platform/kit/List.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/DefaultListRow.h"
#include "platform/layout/HorizontalLayout.h"
#include "platform/layout/VerticalLayout.h"

namespace platform {

List::List() {
    auto column = std::make_shared<VerticalLayout>();
    column->setHorizontalAlign(HorizontalAlign::Justify);
    setLayout(column);
}

void List::setLayout(std::shared_ptr<Layout> layout) {
    // The old layout may live on elsewhere; its changes must no longer invalidate this list.
    if (listLayout_ && layoutListener_) listLayout_->onChange.disconnect(layoutListener_);
    listLayout_ = std::move(layout);
    layoutListener_ = 0;
    if (listLayout_) layoutListener_ = listLayout_->onChange.connect([this] { invalidate(Invalid::Layout); }, life());
    invalidate(Invalid::Layout);
}

void List::setDataProvider(std::vector<RowObject> items) {
    items_ = std::move(items);
    heights_.assign(items_.size(), Unset);
    // Every row waits for reuse; rows that get their old index back keep their old object.
    for (auto& r : active_)
        if (r) pool_.push_back(r);
    active_.assign(items_.size(), nullptr);
    // Selection is kept by index, not by item: index 2 survives a new list of five and is cleared
    // by a list of two. This comes after the arrays are replaced because onChange may fire here.
    if (selectedIndex_ >= int(items_.size())) setSelectedIndex(-1);
    invalidate(Invalid::Data | Invalid::Layout);
}

void List::updateItemAt(int index, RowObject item) {
    if (index < 0 || index >= int(items_.size())) return;
    items_[std::size_t(index)] = std::move(item);
    // The new item may have another height, so the old one is forgotten until the row is measured
    // again.
    heights_[std::size_t(index)] = Unset;
    if (auto& r = active_[std::size_t(index)]) r->setData(&items_[std::size_t(index)]);
    invalidate(Invalid::Layout);
}

const RowObject* List::selectedItem() const {
    if (selectedIndex_ < 0 || selectedIndex_ >= int(items_.size())) return nullptr;
    return &items_[std::size_t(selectedIndex_)];
}

void List::setSelectable(bool on) {
    selectable_ = on;
    if (!on) setSelectedIndex(-1);
}

void List::setSelectedIndex(int index) {
    // An index out of range counts as no selection.
    if (index < -1 || index >= int(items_.size())) index = -1;
    if (index == selectedIndex_) return;
    selectedIndex_ = index;
    // Marking rows makes them report a change; the flag keeps rowSelectionChanged() from treating
    // that as a tap.
    syncing_ = true;
    for (auto& r : active_)
        if (r) r->setSelected(r->index() == index);
    for (auto& r : pool_) r->setSelected(false);
    syncing_ = false;
    // The handler may change the selection again (screens reset it to -1 at once): hold on to ourselves.
    auto keep = shared_from_this();
    onChange.emit();
}

void List::rowSelectionChanged(ListRow& row) {
    if (syncing_) return;
    // The row has already marked itself, so the mark is taken back, under the flag to avoid coming
    // back here.
    if (!selectable_) {
        syncing_ = true;
        row.setSelected(false);
        syncing_ = false;
        return;
    }
    // A row losing its mark clears the selection only if it is the selected one.
    if (row.isSelected())
        setSelectedIndex(row.index());
    else if (row.index() == selectedIndex_)
        setSelectedIndex(-1);
}

void List::setEnabled(bool on) {
    ScrollContainer::setEnabled(on);
    for (auto* r : rows()) r->setEnabled(on);
}

ListRow* List::rowAt(int index) const {
    if (index < 0 || index >= int(active_.size())) return nullptr;
    return active_[std::size_t(index)].get();
}

std::vector<ListRow*> List::rows() const {
    std::vector<ListRow*> out;
    for (auto& r : active_)
        if (r) out.push_back(r.get());
    // Waiting rows are included, so setEnabled() reaches them too.
    for (auto& r : pool_) out.push_back(r.get());
    return out;
}

std::shared_ptr<ListRow> List::rowFor(int index, std::vector<std::shared_ptr<ListRow>>& pool) {
    auto& slot = active_[std::size_t(index)];
    if (slot) return slot;
    // The row that last showed this index is preferred. Failing that, the last one in the pool is
    // taken.
    auto it = std::find_if(pool.begin(), pool.end(), [&](const auto& r) { return r->index() == index; });
    if (it == pool.end() && !pool.empty()) it = pool.end() - 1;
    if (it != pool.end()) {
        slot = *it;
        pool.erase(it);
        return slot;
    }
    std::shared_ptr<ListRow> row = itemRendererFactory ? itemRendererFactory() : nullptr;
    if (!row) row = std::make_shared<DefaultListRow>();
    row->addStyleName(customItemRendererStyleName);
    row->setOwner(this);
    ListRow* raw = row.get();
    // A row may outlive its list (someone kept it): it then tells no one.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    // The row is captured as a raw pointer: an owning one inside the row's own signal would keep
    // the row alive for ever.
    row->onChange.connect(
        [self, raw] {
            if (auto list = self.lock()) static_cast<List*>(list.get())->rowSelectionChanged(*raw);
        },
        row->life());
    ++made_;
    slot = row;
    // A row is added to the content once, when made. Going to the pool does not remove it;
    // layoutContent() only hides it.
    content()->add(row);
    return row;
}

void List::fillRow(ListRow& row, int index) {
    // A row from the pool may still be hidden.
    row.setVisible(true);
    row.setIndex(index);
    row.setData(&items_[std::size_t(index)]);
    // Without the flag, a reused row losing or gaining its mark would change the list's selection.
    syncing_ = true;
    row.setSelected(index == selectedIndex_);
    syncing_ = false;
    row.setEnabled(isEnabled());
}

float List::estimate(int index) const {
    float h = heights_[std::size_t(index)];
    return isSet(h) ? h : typical_;
}

void List::measureTypical() {
    // Rows not yet seen are taken to be as high as the average of those seen.
    float sum = 0;
    int known = 0;
    for (float k : heights_)
        if (isSet(k)) {
            sum += k;
            ++known;
        }
    // Known heights of 40 and 60 make every unseen row count as 50. With none known, unseen rows
    // count as 0.
    typical_ = known ? sum / float(known) : 0;
}

void List::setMinFittedRowHeight(float height) {
    if (height == minFitted_) return;
    minFitted_ = std::max(0.f, height);
    invalidate(Invalid::Layout);
}

void List::restoreRowHeights() {
    auto fitted = std::move(fitted_);
    fitted_.clear();
    for (auto& [row, own] : fitted) row->setHeight(own);
}

// Every row of a short list, measured at its own height, and made lower when together they overflow.
void List::fitRows(float viewWidth, float viewHeight) {
    auto* column = dynamic_cast<VerticalLayout*>(listLayout_.get());
    const int n = int(items_.size());
    if (!column || minFitted_ <= 0 || !isSet(viewHeight) || n == 0) {
        restoreRowHeights();
        return;
    }
    const float room = viewHeight - column->paddingTop() - column->paddingBottom() - column->gap() * float(n - 1);
    if (float(n) * minFitted_ > room) {
        restoreRowHeights();
        return;
    }
    const float padL = column->paddingLeft(), padR = column->paddingRight();
    const float innerW = isSet(viewWidth) ? std::max(0.f, viewWidth - padL - padR) : Unset;
    auto ownHeight = [this](ListRow& row) {
        auto it = std::find_if(fitted_.begin(), fitted_.end(), [&](const auto& f) { return f.first == &row; });
        return it == fitted_.end() ? row.explicitHeight() : it->second;
    };
    std::vector<std::pair<ListRow*, float>> rows;  // each row with the height it has of its own
    float total = 0;
    for (int i = 0; i < n; ++i) {
        auto row = rowFor(i, pool_);
        fillRow(*row, i);
        if (column->horizontalAlign() == HorizontalAlign::Justify && isSet(innerW)) row->setWidth(innerW);
        float own = ownHeight(*row);
        // A row that measures itself is measured again as it is now.
        if (!isSet(own)) row->setHeight(Unset);
        total += isSet(own) ? own : itemHeight(*row);
        rows.emplace_back(row.get(), own);
    }
    if (total <= room) {
        restoreRowHeights();
        return;
    }
    const float each = std::floor(room / float(n));
    std::vector<std::pair<ListRow*, float>> fitted;
    for (auto& [row, own] : rows) {
        float natural = isSet(own) ? own : itemHeight(*row);
        if (natural > each) {
            row->setHeight(each);
            fitted.emplace_back(row, own);
        } else if (isSet(own)) {
            row->setHeight(own);
        }
    }
    // Rows no longer in this list's view (waiting for reuse) get their own heights back.
    for (const auto& old : fitted_)
        if (std::none_of(fitted.begin(), fitted.end(), [&](const auto& f) { return f.first == old.first; }))
            old.first->setHeight(old.second);
    fitted_ = std::move(fitted);
}

void List::layoutContent(float viewWidth, float viewHeight, float minViewWidth, float minViewHeight) {
    fitRows(viewWidth, viewHeight);
    auto* column = dynamic_cast<VerticalLayout*>(listLayout_.get());
    if (column && column->useVirtualLayout() && isSet(viewHeight))
        layoutVirtual(viewWidth, viewHeight, minViewWidth);
    else
        layoutAll(viewWidth, viewHeight, minViewWidth, minViewHeight);
    for (auto& r : pool_) r->setVisible(false);
    content()->setSize(contentW_, contentH_);
    content()->validate();
}

void List::layoutVirtual(float viewWidth, float viewHeight, float minViewWidth) {
    auto* column = static_cast<VerticalLayout*>(listLayout_.get());
    int n = int(items_.size());
    float gap = column->gap(), padT = column->paddingTop(), padL = column->paddingLeft();
    float padR = column->paddingRight(), padB = column->paddingBottom();
    float innerW = isSet(viewWidth) ? std::max(0.f, viewWidth - padL - padR) : Unset;
    // A little beyond the view on both sides, so a short scroll shows rows that are ready.
    measureTypical();
    // New data has no heights yet: with every row taken as 0 high, a list scrolled down would find no row
    // in view and lose its position. The first row's height stands for all until they are seen.
    if (typical_ <= 0 && n > 0) {
        placeVirtualRow(0, padT, innerW);
        measureTypical();
    }
    float top = verticalScrollPosition() - viewHeight / 2, bottom = verticalScrollPosition() + viewHeight * 1.5f;
    float y = padT;
    int first = n;
    for (int i = 0; i < n; ++i) {
        if (y + estimate(i) >= top) {
            first = i;
            break;
        }
        y += estimate(i) + gap;
    }
    releaseRows(0, first);
    // Rows below the view's estimated end go back to the pool before any row is placed, so a jump upwards
    // reuses them instead of making new ones.
    float end = y;
    int expected = first;
    while (expected < n && end <= bottom) end += estimate(expected++) + gap;
    releaseRows(expected, n);
    int last = first - 1;
    float widest = 0;
    for (int i = first; i < n && y <= bottom; ++i) {
        widest = std::max(widest, placeVirtualRow(i, y, innerW));
        y += heights_[std::size_t(i)] + gap;
        last = i;
    }
    releaseRows(last + 1, n);
    measureTypical();
    float total = padT;
    for (int i = 0; i < n; ++i) total += estimate(i) + (i + 1 < n ? gap : 0);
    contentH_ = total + padB;
    contentW_ = isSet(viewWidth) ? viewWidth : std::max(minViewWidth, widest + padL + padR);
}

// Fills row `index` and places it at y in the column; keeps its height and returns its width.
float List::placeVirtualRow(int index, float y, float innerWidth) {
    auto* column = static_cast<VerticalLayout*>(listLayout_.get());
    HorizontalAlign align = column->horizontalAlign();
    auto row = rowFor(index, pool_);
    fillRow(*row, index);
    // The width is set before the height is read, because wrapped text changes height with it.
    if (align == HorizontalAlign::Justify && isSet(innerWidth)) row->setWidth(innerWidth);
    heights_[std::size_t(index)] = itemHeight(*row);
    float w = itemWidth(*row);
    float x = column->paddingLeft();
    if (isSet(innerWidth) && align == HorizontalAlign::Center) x += (innerWidth - w) / 2;
    if (isSet(innerWidth) && align == HorizontalAlign::Right) x += innerWidth - w;
    row->setPosition(x, y);
    return w;
}

// The rows from `from` up to `to` leave the view; their objects go back to the pool.
void List::releaseRows(int from, int to) {
    // Moving the pointer out leaves the slot null, so rowFor() will fill it afresh.
    for (int i = from; i < to; ++i)
        if (active_[std::size_t(i)]) pool_.push_back(std::move(active_[std::size_t(i)]));
}

void List::layoutAll(float viewWidth, float viewHeight, float minViewWidth, float minViewHeight) {
    int n = int(items_.size());
    std::vector<DisplayObject*> rows;
    for (int i = 0; i < n; ++i) {
        auto row = rowFor(i, pool_);
        fillRow(*row, i);
        rows.push_back(row.get());
    }
    LayoutBounds b;
    // A horizontal layout has its height fixed by the view and may grow in width; for the others
    // it is the other way round.
    bool horizontal = dynamic_cast<HorizontalLayout*>(listLayout_.get()) != nullptr;
    if (horizontal) {
        b.explicitHeight = viewHeight;
        b.minHeight = minViewHeight;
        b.minWidth = isSet(viewWidth) ? viewWidth : minViewWidth;
    } else {
        b.explicitWidth = viewWidth;
        b.minWidth = minViewWidth;
        b.minHeight = isSet(viewHeight) ? viewHeight : minViewHeight;
    }
    LayoutResult r = listLayout_ ? listLayout_->layout(rows, b) : LayoutResult{};
    contentW_ = std::max(r.width, r.contentWidth);
    contentH_ = std::max(r.height, r.contentHeight);
}

void List::scrollChanged() {
    // A virtual column must fill different rows as it scrolls; otherwise every row is already in
    // place.
    auto* column = dynamic_cast<VerticalLayout*>(listLayout_.get());
    if (column && column->useVirtualLayout()) invalidate(Invalid::Layout);
}

void List::scrollToDisplayIndex(int index, double duration) {
    if (index < 0 || index >= int(items_.size())) return;
    // Brings rows and known heights up to date before the position is worked out.
    validate();
    float y = 0, x = 0;
    if (auto* column = dynamic_cast<VerticalLayout*>(listLayout_.get())) {
        y = column->paddingTop();
        // A row out of view may have no object to ask, so its place is added up from the heights
        // and gaps before it. Estimated heights make the target approximate.
        for (int i = 0; i < index; ++i) y += estimate(i) + column->gap();
    } else if (auto* row = rowAt(index)) {
        x = row->x();
        y = row->y();
    }
    scrollToPosition(x, y, duration);
}

}  // namespace platform
