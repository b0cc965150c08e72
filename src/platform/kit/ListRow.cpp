/*
 * Holds one row's state for its list. Setters drop equal values and otherwise invalidate the row;
 * update() then commits the data before running the layout hooks. Each way a followed touch can
 * end early clears touchID before touchCancelled(), so the hook already sees no touch.
 */
#include "platform/kit/ListRow.h"

#include "platform/layout/AnchorLayout.h"
#include "platform/scene/Stage.h"

namespace platform {

ListRow::ListRow() {
    setLayout(std::make_shared<AnchorLayout>());
    setHitsOwnArea(true);
    onRemovedFromStage.connect(
        [this] {
            if (touchID < 0) return;
            touchID = -1;
            touchCancelled();
        },
        life());
}

void ListRow::setData(const RowObject* data) {
    if (!data && !data_) return;
    if (data && data_ && *data == *data_) return;
    if (data)
        data_ = *data;
    else
        data_.reset();
    invalidate(Invalid::Data);
}

void ListRow::setIndex(int index) {
    if (index == index_) return;
    index_ = index;
    // The index counts as data, so commitData() also runs when only the position changed.
    invalidate(Invalid::Data);
}

void ListRow::setSelected(bool on) {
    if (on == selected_) return;
    selected_ = on;
    invalidate(Invalid::State);
    // The flag is stored first, so a handler setting the same value again stops at the equality
    // test.
    onChange.emit();
}

void ListRow::setEnabled(bool on) {
    if (!on && touchID >= 0) {
        touchID = -1;
        touchCancelled();
    }
    LayoutGroup::setEnabled(on);
}

void ListRow::cancelTouch(long long id) {
    if (id != touchID) return;
    touchID = -1;
    touchCancelled();
}

void ListRow::update(unsigned flags) {
    if (flags & Invalid::Data) commitData();
    layoutChildren();
}

void ListRow::layoutChildren() {
    preLayout();
    LayoutGroup::layoutChildren();
    postLayout();
}

bool ListRow::hitsRow(Point p) {
    Stage* s = stage();
    if (!s) return false;
    DisplayObject* hit = s->hitTest(s->globalToLocal(p));
    return hit == this || (hit && contains(hit));
}

}  // namespace platform
