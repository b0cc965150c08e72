#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/kit/ListRow.h"
#include "platform/kit/ScrollContainer.h"

namespace platform {

// A scrolling list of plain row objects. Rows come from itemRendererFactory (the kit's default row when
// none): the factory sets a row's fields before the row is first shown; every row also gets
// customItemRendererStyleName. Rows are recycled: a row scrolled out of view, or left over after new
// data, keeps its look and only gets another row object.
//
// Selection: selectedIndex (-1 for none) and selectedItem; onChange fires on every change, also when
// code sets the index (a handler may set it back to -1 at once). A row that selects itself becomes the
// single selection; a row that deselects itself leaves none.
//
// Layouts: a vertical layout (the default, justified) shows only the rows in view and allows rows of
// different heights; horizontal and tiled-rows layouts make a row for every object.
class List : public ScrollContainer {
public:
    List();

    void setDataProvider(std::vector<RowObject> items);
    const std::vector<RowObject>& dataProvider() const { return items_; }
    // Replaces one object; its row (if shown) gets the new data.
    void updateItemAt(int index, RowObject item);

    std::function<std::shared_ptr<ListRow>()> itemRendererFactory;
    std::string customItemRendererStyleName;

    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);
    const RowObject* selectedItem() const;
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool on);

    // The list's own layout (not the content's): VerticalLayout, HorizontalLayout or TiledRowsLayout.
    void setLayout(std::shared_ptr<Layout> layout);
    const std::shared_ptr<Layout>& layout() const { return listLayout_; }

    void scrollToDisplayIndex(int index, double duration = 0);

    // Short lists fit their view: a vertical list whose rows, at their own heights, would not all fit in its
    // view makes them lower so that they do, as long as no row gets lower than this; with more rows than
    // that allows, the rows keep their heights and the list scrolls. 0 (the default): rows keep their heights.
    void setMinFittedRowHeight(float height);
    float minFittedRowHeight() const { return minFitted_; }

    // The row showing an index (null when it is not in view).
    ListRow* rowAt(int index) const;
    std::vector<ListRow*> rows() const;  // every row made, shown or waiting for reuse
    std::size_t rowsMade() const { return made_; }

    void setEnabled(bool on) override;
    Signal<> onChange;

    std::type_index styleClass() const override { return typeid(List); }

protected:
    void layoutContent(float viewWidth, float viewHeight, float minViewWidth, float minViewHeight) override;
    float contentWidth() const override { return contentW_; }
    float contentHeight() const override { return contentH_; }
    void scrollChanged() override;

private:
    std::shared_ptr<ListRow> rowFor(int index, std::vector<std::shared_ptr<ListRow>>& pool);
    void fillRow(ListRow& row, int index);
    void rowSelectionChanged(ListRow& row);
    void layoutVirtual(float viewWidth, float viewHeight, float minViewWidth);
    float placeVirtualRow(int index, float y, float innerWidth);
    void releaseRows(int from, int to);
    void layoutAll(float viewWidth, float viewHeight, float minViewWidth, float minViewHeight);
    float estimate(int index) const;
    void measureTypical();
    void fitRows(float viewWidth, float viewHeight);
    void restoreRowHeights();

    std::vector<RowObject> items_;
    std::vector<std::shared_ptr<ListRow>> active_;  // by index, null when not shown
    std::vector<std::shared_ptr<ListRow>> pool_;
    std::vector<float> heights_;
    std::shared_ptr<Layout> listLayout_;
    Signal<>::Id layoutListener_ = 0;
    int selectedIndex_ = -1;
    bool selectable_ = true;
    bool syncing_ = false;
    float contentW_ = 0, contentH_ = 0, typical_ = 0;
    std::size_t made_ = 0;
    float minFitted_ = 0;
    // Rows made lower to fit, with the explicit height each had of its own.
    std::vector<std::pair<ListRow*, float>> fitted_;
};

}  // namespace platform
