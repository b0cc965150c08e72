#pragma once

namespace sendrix {

// The shell keeps its screens, dialogs and flags in statics. resetForNewRun puts every one of them back as a
// new run of the program finds them: the shell's screens taken down, no dialog showing or waiting, no store,
// the session flags and settings of a fresh start. A client started again inside one process (the tests do
// that for every run) calls it first.
class ShellState {
public:
    static void resetForNewRun();
};

}  // namespace sendrix
