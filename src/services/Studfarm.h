#pragma once

namespace sendrix {

// Not built yet: the stud farm's screen.
class Studfarm {
public:
    static inline bool onStage = false;

    static void init() {}
    static void close() {}
    static void undraw() {}
};

}  // namespace sendrix
