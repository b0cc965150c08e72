#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {
class DisplayObject;
class List;
}  // namespace platform

namespace sendrix {

// What the shop and the science lab draw alike.
class ServiceScreens {
public:
    // A list of item rows (icon, name, two small texts) without scroll bar, rows stretched to its width.
    static std::shared_ptr<platform::List> itemList(float width, float height, const std::string& name);
    // Fades the screen out (or, when none is drawn, at once), undraws it and opens the town map.
    static void fadeToMap(const std::shared_ptr<platform::DisplayObject>& screen, std::function<void()> undraw);
};

}  // namespace sendrix
