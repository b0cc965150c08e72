#pragma once

namespace sendrix {

// Not built yet: the social screen (friends, requests and player search).
class Social {
public:
    static inline bool onStage = false;

    static void init() {}
    static void show() {}  // shows the screen again, when it is drawn
    static void hide() {}
    static void close() {}
};

}  // namespace sendrix
