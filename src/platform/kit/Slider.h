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

    // Values are doubles: a slider over money must reach every whole amount a float cannot hold (above 2^24).
    double minimum() const { return min_; }
    double maximum() const { return max_; }
    double value() const { return value_; }
    double step() const { return step_; }
    double page() const { return page_; }
    void setMinimum(double v);
    void setMaximum(double v);
    void setStep(double v);
    void setPage(double v) { page_ = v; }
    void setValue(double v);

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
    double snap(double v) const;

    std::shared_ptr<Button> thumb_, track_;
    double min_ = 0, max_ = 10, value_ = 0, step_ = 1, page_ = 1;
    long long touchId_ = -1;
};

}  // namespace platform
