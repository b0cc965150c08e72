#pragma once

#include <string>

namespace sendrix {

// The guided first steps of a new player. Screens and the server (its `gameaction`) report moments by name;
// the lessons behind them come with the tutorial's own work.
class Tutorial {
public:
    // 0 off, 1 to 18 while it runs, 19 once its last lesson is done. Restored from the local store.
    static inline int nTutorialStep = 0;
    // The last moment reported.
    static inline std::string sCurrentTriggerName;

    static void triggerStep(const std::string& name);
};

}  // namespace sendrix
