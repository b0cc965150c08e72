#pragma once

#include <string>
#include <vector>

namespace platform {

// What a system service (the browser, the clipboard) would have been handed, kept instead while recording, so
// that the headless driver can print it. Main thread only.
class HeadlessRecord {
public:
    void setRecording(bool on) { recording_ = on; }
    // True when recording: the value is kept and the system is not asked.
    bool keep(const std::string& value) {
        if (recording_) values_.push_back(value);
        return recording_;
    }
    // The values kept since the last call, in order.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(values_);
        return out;
    }

private:
    bool recording_ = false;
    std::vector<std::string> values_;
};

}  // namespace platform
