#pragma once

namespace sendrix {

// Not built yet: the science lab's screen.
class ScienceLab {
public:
    static inline bool onStage = false;

    static void init() {}
    static void close() {}
    static void undraw() {}
};

}  // namespace sendrix
