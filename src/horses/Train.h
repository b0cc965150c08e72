#pragma once

namespace sendrix {

// Not built yet: the trainer choice over the horse screen.
class Train {
public:
    static inline bool onStage = false;

    static void init() {}
    static void close() {}
    static void undraw() {}
};

}  // namespace sendrix
