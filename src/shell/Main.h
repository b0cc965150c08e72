#pragma once

namespace platform {
struct TapEvent;
}

namespace sendrix {

// The title menu: where play starts and where it returns when it ends (logout, a lost session, the
// server's maintenance, ban and outdated-client answers). Its screen comes with the title menu's own work.
class Main {
public:
    static inline bool onStage = false;

    // Shows the menu above whatever is up (nothing else is taken down) and always empties the back stack.
    static void init(platform::TapEvent* event = nullptr);
    static void close();
    static void undraw();
};

}  // namespace sendrix
