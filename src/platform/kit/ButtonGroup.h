#pragma once

#include "platform/layout/Padding.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/Button.h"

namespace platform {

// One button of a button group: its label and what pressing it does.
struct ButtonGroupItem {
    std::string label;
    std::function<void()> triggered;
};

enum class Direction { Vertical, Horizontal };

// A row or column of buttons made from data. Each button carries the group's button style name. A press
// first runs the item's own action, then (unless that action disposed the group) fires onTriggered with
// the item. Justify makes the buttons share the group's width (or height) equally.
class ButtonGroup : public Control {
public:
    ButtonGroup();

    void setDataProvider(std::vector<ButtonGroupItem> items);
    const std::vector<ButtonGroupItem>& dataProvider() const { return items_; }
    void setDirection(Direction d);
    Direction direction() const { return direction_; }
    void setGap(float gap);
    void setPadding(float all) { setPadding(all, all, all, all); }
    void setPadding(float top, float right, float bottom, float left);
    const Padding& padding() const { return pad_; }
    void setHorizontalAlign(HorizontalAlign a);
    void setVerticalAlign(VerticalAlign a);
    // The style name every button gets before it is first shown.
    std::string customButtonStyleName;
    std::function<std::shared_ptr<Button>()> buttonFactory;
    const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }

    Signal<const ButtonGroupItem&> onTriggered;

    std::type_index styleClass() const override { return typeid(ButtonGroup); }

protected:
    void update(unsigned flags) override;

private:
    void rebuild();
    void layOutColumn(float innerW, float innerH, float gaps);
    void layOutRow(float innerW, float innerH, float gaps);

    std::vector<ButtonGroupItem> items_;
    std::vector<std::shared_ptr<Button>> buttons_;
    Direction direction_ = Direction::Vertical;
    float gap_ = 0;
    Padding pad_;
    HorizontalAlign hAlign_ = HorizontalAlign::Justify;
    VerticalAlign vAlign_ = VerticalAlign::Middle;
    bool dirtyButtons_ = true;
};

}  // namespace platform
