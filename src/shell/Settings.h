#pragma once

#include <memory>

namespace platform {
class LayoutGroup;
class ToggleSwitch;
struct TapEvent;
}  // namespace platform

namespace sendrix {

// The settings overlay over the title menu: three notification preferences, only kept on the device.
// Closing it (DONE or the back key) always stores all three.
class Settings {
public:
    static inline bool onStage = false;
    static inline std::shared_ptr<platform::LayoutGroup> container;
    static inline std::shared_ptr<platform::ToggleSwitch> btnRaceResults, btnDailyBonus, btnNewborn;

    static void init(platform::TapEvent* event = nullptr);
    static void close();
    static void undraw();

private:
    static void draw();
};

}  // namespace sendrix
