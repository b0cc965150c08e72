#pragma once

namespace sendrix {

// The trainer choice over the horse screen. Its screen comes with the horse actions' own work.
class Train {
public:
    static inline bool onStage = false;

    static void init() {}
    static void close() {}
    static void undraw() {}
};

}  // namespace sendrix
