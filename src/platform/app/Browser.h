#pragma once

#include <string>
#include <vector>

namespace platform {

// Opens pages in the system browser. Headless, the addresses are kept instead, for the driver to print.
// Main thread only.
class Browser {
public:
    static void setRecording(bool recording);
    // False when the system could not open it (a recorded address counts as opened).
    static bool open(const std::string& url);
    // The addresses opened while recording since the last call, in order.
    static std::vector<std::string> takeOpened();
};

}  // namespace platform
