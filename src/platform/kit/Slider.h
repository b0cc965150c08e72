#pragma once

#include <memory>

#include "platform/kit/Button.h"

namespace platform {

// A horizontal value chooser: a track (a button styled "slider-minimum-track") and a thumb button that
// the player drags or places by touching the track. The value stays within min..max on whole steps
// (step 0: any value); page is the larger step a caller may use. onChange fires on every change.
class Slider : public Control {
public:
    static constexpr const char* DefaultChildNameMinimumTrack = "slider-minimum-track";

    Slider();

    float minimum() const { return min_; }
    float maximum() const { return max_; }
    float value() const { return value_; }
    float step() const { return step_; }
    float page() const { return page_; }
    void setMinimum(float v);
    void setMaximum(float v);
    void setStep(float v);
    void setPage(float v) { page_ = v; }
    void setValue(float v);

    const std::shared_ptr<Button>& thumb() const { return thumb_; }
    const std::shared_ptr<Button>& minimumTrack() const { return track_; }

    Signal<> onChange;

    std::type_index styleClass() const override { return typeid(Slider); }
    void cancelTouch(long long id) override;

protected:
    void update(unsigned flags) override;

private:
    void onTouchEvent(TouchEvent& e);
    void valueAt(Point stagePoint);
    float snap(float v) const;

    std::shared_ptr<Button> thumb_, track_;
    float min_ = 0, max_ = 10, value_ = 0, step_ = 1, page_ = 1;
    long long touchId_ = -1;
};

}  // namespace platform
