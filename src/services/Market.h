#pragma once

namespace sendrix {

// Not built yet: the horse market's screen.
class Market {
public:
    static inline bool onStage = false;

    static void init() {}
    static void close() {}
    static void undraw() {}
};

}  // namespace sendrix
