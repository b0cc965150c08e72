/*
 * Joins a button and a pop-up list into one control. The list stores the row objects even while
 * closed, but its own selection only reports a tap; the lasting choice is selectedIndex_, which
 * update() turns into the button's label.
 */
#include "platform/kit/PickerList.h"

#include "platform/kit/PopUpManager.h"
#include "platform/scene/Stage.h"

namespace platform {

PickerList::PickerList() {
    button_ = std::make_shared<Button>();
    add(button_);
    list_ = std::make_shared<List>();
    list_->addStyleName(DefaultChildNameList);
    button_->onTriggered.connect([this] { openList(); }, life());
    list_->onChange.connect(
        [this] {
            // openList() clears the list's selection with open_ already true; the test for a
            // negative index keeps that change from closing the list.
            if (!open_ || list_->selectedIndex() < 0) return;
            int chosen = list_->selectedIndex();
            // Closing comes before the picker's onChange, so its handlers find isOpen() false.
            closeList();
            setSelectedIndex(chosen);
        },
        life());
}

void PickerList::setDataProvider(std::vector<RowObject> items) {
    list_->setDataProvider(std::move(items));
    if (selectedIndex_ >= int(list_->dataProvider().size())) selectedIndex_ = -1;
    invalidate(Invalid::Data);
}

void PickerList::setPrompt(std::string prompt) {
    prompt_ = std::move(prompt);
    invalidate(Invalid::Data);
}

void PickerList::setSelectedIndex(int index) {
    // With 3 rows, 3 and -5 both become -1, no selection.
    if (index < -1 || index >= int(list_->dataProvider().size())) index = -1;
    if (index == selectedIndex_) return;
    selectedIndex_ = index;
    invalidate(Invalid::Data);
    onChange.emit();
}

const RowObject* PickerList::selectedItem() const {
    if (selectedIndex_ < 0 || selectedIndex_ >= int(list_->dataProvider().size())) return nullptr;
    return &list_->dataProvider()[std::size_t(selectedIndex_)];
}

void PickerList::openList() {
    if (open_ || !PopUpManager::root()) return;
    open_ = true;
    // Without this, tapping the row chosen last time would be no change, and the list would stay
    // open.
    list_->setSelectedIndex(-1);
    if (Stage* s = stage()) {
        // A width set beforehand wins, while the maximum height is overwritten at each opening.
        if (!isSet(list_->explicitWidth())) list_->setWidth(float(s->stageWidth()) * 0.6f);
        list_->setMaxHeight(float(s->stageHeight()) * 0.8f);
    }
    PopUpManager::addPopUp(list_, true, true);
}

void PickerList::closeList() {
    if (!open_) return;
    open_ = false;
    // The list is removed without being disposed, so the next opening can show it again.
    PopUpManager::removePopUp(list_.get());
}

void PickerList::update(unsigned) {
    const RowObject* item = selectedItem();
    button_->setLabel(item ? item->text(labelField) : prompt_);
    button_->setSize(explicitWidth(), explicitHeight());
    saveMeasurements(itemWidth(*button_), itemHeight(*button_));
}

}  // namespace platform
