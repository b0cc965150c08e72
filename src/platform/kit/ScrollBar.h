#pragma once

#include <memory>

#include "platform/kit/Button.h"

namespace platform {

// The bar beside a scrolling view: an optional track skin and a thumb button whose length and place show
// how much of the content is in view and where. It only shows; scrolling is done by dragging the view.
class ScrollBar : public Control {
public:
    ScrollBar();

    const std::shared_ptr<Button>& thumb() const { return thumb_; }
    void setTrackSkin(std::shared_ptr<DisplayObject> skin);
    void setPadding(float v);
    // Where the view is: 0..maximum, with page the visible part.
    void setRange(float position, float maximum, float page);
    float position() const { return position_; }

    std::type_index styleClass() const override { return typeid(ScrollBar); }

protected:
    void update(unsigned flags) override;

private:
    std::shared_ptr<Button> thumb_;
    std::shared_ptr<DisplayObject> track_;
    float padding_ = 0, position_ = 0, maximum_ = 0, page_ = 1;
};

}  // namespace platform
