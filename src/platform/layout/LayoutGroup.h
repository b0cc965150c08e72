#pragma once

#include <memory>

#include "platform/kit/Control.h"
#include "platform/layout/Layout.h"

namespace platform {

// A plain container of controls whose children are placed by a layout (none: they stay where they are).
// It sizes itself to what the layout measures unless given a size. An optional background skin is drawn
// beneath every child at the group's size. Touches on empty parts of the group pass through.
class LayoutGroup : public Control {
public:
    LayoutGroup();

    const std::shared_ptr<Layout>& layout() const { return layout_; }
    void setLayout(std::shared_ptr<Layout> layout);
    const std::shared_ptr<DisplayObject>& backgroundSkin() const { return background_; }
    void setBackgroundSkin(std::shared_ptr<DisplayObject> skin);

    std::type_index styleClass() const override { return typeid(LayoutGroup); }

protected:
    void update(unsigned flags) override;
    // The children the layout places (all but the background skin).
    std::vector<DisplayObject*> layoutItems() const;
    // Runs the layout and records the group's size; rows hook in before and after it.
    virtual void layoutChildren();
    void sizeBackground();

private:
    std::shared_ptr<Layout> layout_;
    std::shared_ptr<DisplayObject> background_;
    Signal<>::Id layoutListener_ = 0;
};

// Stretches a skin of any kind (nine-slice, image, quad, control) to a size.
void sizeSkin(DisplayObject& skin, float w, float h);

}  // namespace platform
