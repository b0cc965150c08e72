#pragma once

#include <memory>

#include "platform/kit/Control.h"
#include "platform/layout/Padding.h"

namespace platform {

// A bar that fills from the left as its value goes from minimum to maximum: a background skin and a fill
// skin inside a padding. At the minimum the fill has no width.
class ProgressBar : public Control {
public:
    ProgressBar() { setHitsOwnArea(false); }

    float minimum() const { return min_; }
    float maximum() const { return max_; }
    float value() const { return value_; }
    void setMinimum(float v);
    void setMaximum(float v);
    void setValue(float v);
    void setBackgroundSkin(std::shared_ptr<DisplayObject> skin);
    void setFillSkin(std::shared_ptr<DisplayObject> skin);
    const std::shared_ptr<DisplayObject>& fillSkin() const { return fill_; }
    void setPadding(float all) { setPadding(all, all, all, all); }
    void setPadding(float top, float right, float bottom, float left);

    std::type_index styleClass() const override { return typeid(ProgressBar); }

protected:
    void update(unsigned flags) override;

private:
    std::shared_ptr<DisplayObject> background_, fill_;
    float min_ = 0, max_ = 1, value_ = 0;
    Padding pad_;
};

}  // namespace platform
