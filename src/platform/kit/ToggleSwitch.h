#pragma once

#include <memory>
#include <string>

#include "platform/kit/Button.h"
#include "platform/text/TextBlock.h"

namespace platform {

// An on/off switch: one track (a button styled "toggle-switch-on-track") and a thumb (styled
// "toggle-switch-thumb") that sits at the right when on; the on and off texts show on the free part of
// the track. A tap flips it; onChange fires on every change, also from code.
class ToggleSwitch : public Control {
public:
    static constexpr const char* DefaultChildNameThumb = "toggle-switch-thumb";
    static constexpr const char* DefaultChildNameOnTrack = "toggle-switch-on-track";

    ToggleSwitch();

    bool isSelected() const { return selected_; }
    void setSelected(bool on);
    void setOnText(std::string text);
    void setOffText(std::string text);
    void setOnLabelFormat(const TextFormat& f);
    void setOffLabelFormat(const TextFormat& f);
    const std::shared_ptr<Button>& thumb() const { return thumb_; }
    const std::shared_ptr<Button>& onTrack() const { return track_; }

    Signal<> onChange;

    std::string ownText() const override;
    std::type_index styleClass() const override { return typeid(ToggleSwitch); }
    void cancelTouch(long long id) override;

protected:
    void initialize() override;
    void update(unsigned flags) override;

private:
    void onTouchEvent(TouchEvent& e);

    std::shared_ptr<Button> thumb_, track_;
    std::shared_ptr<TextBlock> onLabel_, offLabel_;
    std::string onText_ = "ON", offText_ = "OFF";
    TextFormat onFormat_, offFormat_;
    bool selected_ = false;
    long long touchId_ = -1;
};

}  // namespace platform
