#pragma once

#include <memory>
#include <optional>

#include "platform/layout/LayoutGroup.h"
#include "platform/kit/RowObject.h"

namespace platform {

class List;

// A container a list uses as one row: the row object in data(), its position in the list, a selected
// flag, an enabled flag, and a background skin drawn beneath all its children at the row's size. It lays
// its children out with an anchor layout unless given another.
//
// Hooks, in the order the kit calls them: styleClass() (asked at construction time, as the class's
// provider), initialize() once on the first addition to the stage (make the parts), the theme's style
// function for the class, commitData() whenever the row object changes, then for every layout pass
// preLayout(), the layout, postLayout(). A row that flips its own selection (setSelected) becomes the
// list's single selection.
class ListRow : public LayoutGroup {
public:
    ListRow();

    const RowObject* data() const { return data_ ? &*data_ : nullptr; }
    // A copy of the object, or none (nullptr). An equal object changes nothing.
    void setData(const RowObject* data);
    int index() const { return index_; }
    void setIndex(int index);
    bool isSelected() const { return selected_; }
    void setSelected(bool on);
    List* owner() const { return owner_; }
    void setOwner(List* list) { owner_ = list; }

    // The touch the row follows from press to release (-1: none). Forgotten when the row is disabled,
    // leaves the stage or a scrolling parent takes the touch.
    long long touchID = -1;

    Signal<> onChange;  // the selected flag changed
    Signal<> onTriggered;  // for rows that announce taps

    void setEnabled(bool on) override;
    void cancelTouch(long long id) override;
    std::type_index styleClass() const override { return typeid(ListRow); }

protected:
    virtual void commitData() {}
    virtual void preLayout() {}
    virtual void postLayout() {}
    // Called when the followed touch was forgotten (to drop a pressed look).
    virtual void touchCancelled() {}
    void update(unsigned flags) override;
    void layoutChildren() override;
    // Whether a stage point lies on the row (the topmost touchable object there is the row or inside it).
    bool hitsRow(Point stagePoint);

private:
    std::optional<RowObject> data_;
    int index_ = -1;
    bool selected_ = false;
    List* owner_ = nullptr;
};

}  // namespace platform
