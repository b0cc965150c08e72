#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "shell/Sounds.h"

namespace platform {
class Button;
class Container;
class DisplayObject;
class Image;
class Label;
class LayoutGroup;
class ScrollContainer;
class Texture;
}  // namespace platform

namespace sendrix {

// The pieces the shell's own screens are built from, so each screen reads as its layout and its actions.
class ScreenParts {
public:
    // A full-stage group on top of the stage, hidden until its fade-in, over a full-stage container of
    // the given container style ("dark", "brown"; "" for none).
    static std::shared_ptr<platform::LayoutGroup> screen(const std::string& background);
    static float stageWidth();
    static float stageHeight();

    static std::shared_ptr<platform::Label> label(const std::string& text, std::initializer_list<const char*> styles);
    // A button that plays the click (when sound may start) and runs the action when triggered.
    static std::shared_ptr<platform::Button> button(const std::string& text, std::function<void()> action,
                                                    const Sounds::Effect& click,
                                                    std::initializer_list<const char*> styles = {});
    static void onTriggered(platform::Button& button, std::function<void()> action, const Sounds::Effect& click);
    // A picture at a height, its width following its own proportions.
    static std::shared_ptr<platform::Image> picture(const std::shared_ptr<platform::Texture>& texture, float height);
    // Brings every control up to date, so sizes can be read for placing.
    static void measure();
    // Removes and disposes a screen held in a static slot.
    template <class T>
    static void dispose(std::shared_ptr<T>& slot) {
        if (slot) slot->removeFromParent(true);
        slot.reset();
    }
};

}  // namespace sendrix
