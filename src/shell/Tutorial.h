#pragma once

#include <string>

namespace sendrix {

// The guided first steps of a new player: a step counter and a table of lessons. Screens and the server
// (its `gameaction`) report moments by name; a moment that has a lesson at the current step shows it as a
// dialog, and the dialog's OK moves the step on. After the first race entry it jumps to the race day.
class Tutorial {
public:
    // 0 off, 1 to 18 while it runs, 19 once its last lesson is done. Restored from the local store.
    static inline int nTutorialStep = 0;
    // The last moment reported.
    static inline std::string sCurrentTriggerName;
    static constexpr double AdvanceDelay = 0.5;

    static void triggerStep(const std::string& name);
    static void doTutorialMessage(const std::string& text);
    // OK of a lesson: the next step half a second later.
    static void timedStep();
    static void nextTutorialStep();
};

}  // namespace sendrix
