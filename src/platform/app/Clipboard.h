#pragma once

#include <string>
#include <vector>

namespace platform {

// The system clipboard. Headless, texts are kept instead, for the driver to print. Main thread only.
class Clipboard {
public:
    static void setRecording(bool recording);
    static bool setText(const std::string& text);
    // The texts set while recording since the last call, in order.
    static std::vector<std::string> takeCopied();
};

}  // namespace platform
