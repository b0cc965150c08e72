#pragma once

#include <memory>

namespace platform {
class LayoutGroup;
}

namespace sendrix {

// The trainer choice over the horse screen: the strength trainer and the endurance trainer, each with its
// button. A choice closes it and trains the horse shown; back leaves without training.
class Train {
public:
    static inline bool onStage = false;
    static inline std::shared_ptr<platform::LayoutGroup> container;

    static void init();
    static void close();
    static void undraw();
    static void clickStrength();
    static void clickEndurance();

private:
    static void draw();
};

}  // namespace sendrix
