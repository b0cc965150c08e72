#pragma once

#include <memory>

#include "platform/sound/SoundChannel.h"

namespace soundlite {

// Something the sound player can start, fade and stop.
class IPlayable {
public:
    virtual ~IPlayable() = default;

    // Starts a play from the top of the clip and answers its channel.
    virtual std::shared_ptr<platform::SoundChannel> play() = 0;
    virtual void fadeIn() = 0;
    virtual void fadeOut() = 0;
    // Stops the latest play and answers where it stood, in milliseconds.
    virtual double stop() = 0;
};

}  // namespace soundlite
