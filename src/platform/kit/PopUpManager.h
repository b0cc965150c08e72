#pragma once

#include <functional>
#include <memory>

#include "platform/scene/Container.h"

namespace platform {

// Pop-ups are ordinary children of the root (the stage), added on top in the order they come: a screen
// drawn later covers a dialog, and a button added after a dialog lies above it. A modal pop-up gets an
// overlay just below it that takes every touch; the overlay leaves when the pop-up leaves the stage.
class PopUpManager {
public:
    using OverlayFactory = std::function<std::shared_ptr<DisplayObject>()>;

    // The overlay of modal pop-ups that bring none (the theme sets it; none: translucent black).
    static OverlayFactory overlayFactory;

    static void setRoot(const std::shared_ptr<Container>& root);
    static std::shared_ptr<Container> root();

    // Centred after the pop-up is validated, and again whenever it changes size.
    static void addPopUp(const std::shared_ptr<DisplayObject>& popUp, bool isModal = true, bool isCentered = true,
                         const OverlayFactory& customOverlayFactory = {});
    static void removePopUp(DisplayObject* popUp, bool dispose = false);
    static bool isPopUp(const DisplayObject* popUp);
    static void centerPopUp(DisplayObject& popUp);
    static int popUpCount();
};

}  // namespace platform
