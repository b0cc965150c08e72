#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundClip.h"

namespace platform {

struct SoundMixer;

// The mixer (SDL_mixer). Each play takes a free channel with its loop count (repeats after the first pass;
// -1 without end) and a volume from 0 to 1. With the dummy audio driver everything runs silently, and
// the names of the clips played are kept for the headless driver. Main thread only.
class SoundPlayer {
public:
    static SoundPlayer& main();
    SoundPlayer();
    ~SoundPlayer();

    // Opens the audio device; false when there is none (plays are then recorded but silent).
    bool open();
    void close();
    bool isOpen() const;

    // Never null; a null clip gives a channel that plays nothing.
    std::shared_ptr<SoundChannel> play(const std::shared_ptr<SoundClip>& clip, int loops = 0, double volume = 1);

    // Stops every channel at once (the device stays open).
    void stopAll();

    // The names of the clips played since the last call, in order.
    std::vector<std::string> takePlayed();

    // Milliseconds; the wall clock unless a test sets its own.
    void setClock(std::function<double()> nowMs);

private:
    std::shared_ptr<SoundMixer> mixer_;
};

}  // namespace platform
