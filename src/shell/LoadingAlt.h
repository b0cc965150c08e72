#pragma once

#include <memory>

namespace platform {
class Quad;
}

namespace sendrix {

// The light busy veil: a half-transparent white sheet over the current screen that takes every touch.
// Nothing is counted: show is init and hide is close.
class LoadingAlt {
public:
    static inline bool onStage = false;
    static inline std::shared_ptr<platform::Quad> quad;

    static void init();
    static void show() { init(); }
    static void close();
    static void hide() { close(); }
    static void draw();
    static void undraw();
};

}  // namespace sendrix
