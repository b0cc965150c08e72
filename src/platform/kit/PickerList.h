#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/Button.h"
#include "platform/kit/List.h"

namespace platform {

// A closed picker shows the selected row object's label on a button; a tap opens a list of all of them
// (styled "picker-list") as a modal pop-up, and choosing a row closes it. onChange fires when the
// selection changes.
class PickerList : public Control {
public:
    static constexpr const char* DefaultChildNameList = "picker-list";

    PickerList();

    void setDataProvider(std::vector<RowObject> items);
    const std::vector<RowObject>& dataProvider() const { return list_->dataProvider(); }
    std::string labelField = "label";
    void setPrompt(std::string prompt);
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);
    const RowObject* selectedItem() const;

    const std::shared_ptr<Button>& button() const { return button_; }
    // The pop-up list: set its row factory or sizes before it first opens.
    const std::shared_ptr<List>& list() const { return list_; }
    void openList();
    void closeList();
    bool isOpen() const { return open_; }

    Signal<> onChange;

    std::type_index styleClass() const override { return typeid(PickerList); }

protected:
    void update(unsigned flags) override;

private:
    std::shared_ptr<Button> button_;
    std::shared_ptr<List> list_;
    std::string prompt_;
    int selectedIndex_ = -1;
    bool open_ = false;
};

}  // namespace platform
