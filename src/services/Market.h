#pragma once

namespace sendrix {

// The horse market. Its screen comes with its own work; until then opening it shows nothing.
class Market {
public:
    static inline bool onStage = false;

    static void init() {}
    static void close() {}
    static void undraw() {}
};

}  // namespace sendrix
