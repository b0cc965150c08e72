#pragma once

#include <memory>

namespace platform {
class Container;
}

namespace sendrix {

// The full-screen "LOADING..." page: hides the screen and takes every touch while the server works.
// The gateway uses the uncounted pair init/close; screens that wait on several things use show/hide,
// which count, so the page stays until the last hide.
class Loading {
public:
    static inline bool onStage = false;
    static inline std::shared_ptr<platform::Container> container;
    static inline int loadCount = 0;

    static void init();  // draws the page unless it is up; the count stays
    static void close();  // takes the page down at once, whatever the count; the count stays
    static void show();  // init, and one more outstanding show
    static void hide();  // one fewer; at 0 or below the page goes and the count is 0 again
    static void draw();
    static void undraw();
};

}  // namespace sendrix
