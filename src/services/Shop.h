#pragma once

namespace sendrix {

// Not built yet: the shop's screen.
class Shop {
public:
    static inline bool onStage = false;

    static void init() {}
    static void close() {}
    static void undraw() {}
};

}  // namespace sendrix
