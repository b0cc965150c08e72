#pragma once

#include <cstdint>
#include <memory>

namespace platform {

struct SoundMixer;

// One play of a clip. Its position is kept from the player's clock, since the mixer tells none: within the
// current pass while it plays, the clip's length once it has run out. Once its mixer channel has gone to
// another play, this handle no longer touches it.
class SoundChannel {
public:
    double positionMs() const;
    bool isPlaying() const;
    double volume() const { return volume_; }
    void setVolume(double volume);  // 0 to 1
    // Stops the play and answers its position at that moment (also on later calls).
    double stop();

    SoundChannel(std::shared_ptr<SoundMixer> mixer, int channel, std::uint64_t serial, double lengthMs, int loops,
                 double volume);

private:
    bool owns() const;
    double elapsedMs() const;

    std::shared_ptr<SoundMixer> mixer_;
    int channel_ = -1;
    std::uint64_t serial_ = 0;
    double lengthMs_ = 0;
    int loops_ = 0;
    double volume_ = 1;
    double startedMs_ = 0;
    bool stopped_ = false;
    double stoppedAt_ = 0;
};

}  // namespace platform
