#pragma once

#include <memory>

#include "platform/kit/Button.h"
#include "platform/kit/ButtonGroup.h"
#include "platform/kit/Callout.h"
#include "platform/scene/Filter.h"
#include "platform/kit/Header.h"
#include "platform/kit/Panel.h"
#include "platform/kit/ScrollBar.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/kit/ScrollSign.h"
#include "platform/kit/Slider.h"
#include "platform/text/TextFormat.h"
#include "platform/kit/ToggleSwitch.h"

namespace sendrix {

// The text of a message dialog: an achievement speaks in large white letters with a dark glow over the
// overlay; every other dialog in dark grey on its parchment box.
struct MessageLook {
    platform::TextFormat format;
    bool html = true;
    bool wordWrap = true;
    std::shared_ptr<platform::Filter> glow;  // null: none
};

// The looks of the screens' containers, the scroll bar, the message dialog with its header and button
// row, the on/off switch, the slider and the callout.
class ContainerStyles {
public:
    static constexpr const char* MessageAlertHeader = "message-alert-header";
    static constexpr const char* NoHeader = "no-header";
    static constexpr const char* MessageAlertButtonGroup = "message-alert-button-group";

    static void scrollContainerInitializer(platform::ScrollContainer& container);
    static void verticalScrollBarInitializer(platform::ScrollBar& bar);
    // The sign over the edge of a view without a bar that scrolls further: the overlay's dark brown, a
    // light chevron.
    static void scrollSignInitializer(platform::ScrollSign& sign);

    // The dialog itself (a panel whose header and button row carry the names below): background,
    // padding, gap and sizes from the stage it shows on. The dialog picks its header name before it is
    // first shown: "achievement" for an achievement, NoHeader without a title, else MessageAlertHeader.
    static void messageAlertInitializer(platform::Panel& dialog);
    static MessageLook messageLook(bool achievement);
    static void alertHeaderInitializer(platform::Header& header);
    static void alertNoHeaderInitializer(platform::Header& header);
    static void alertButtonGroupInitializer(platform::ButtonGroup& group);

    static void toggleSwitchInitializer(platform::ToggleSwitch& toggle);
    static void toggleThumbInitializer(platform::Button& thumb);
    static void toggleSwitchTrackInitializer(platform::Button& track);
    static void sliderInitializer(platform::Slider& slider);
    static void sliderMinimumTrackInitializer(platform::Button& track);
    static void calloutInitializer(platform::Callout& callout);
};

}  // namespace sendrix
