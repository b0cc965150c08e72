#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// What SoundPlayer and its channels share: which play holds each mixer channel, and the clock.
struct SoundMixer {
    bool open = false;
    std::vector<std::uint64_t> owners;  // by mixer channel; 0 for none
    std::uint64_t nextSerial = 1;
    std::function<double()> clock;
    std::vector<std::string> played;

    double nowMs() const;
};

}  // namespace platform
