/*
 * Follows one play on a mixer channel by clock arithmetic. Calls that act on the channel first
 * check through owns that its slot in the owners table still holds this play's serial, so a stale
 * handle cannot disturb a later play.
 */
#include "platform/sound/SoundChannel.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/sound/SoundMixer.h"

namespace platform {

// The start time is read through mixer_, which must therefore be non-null and stay declared before
// startedMs_.
SoundChannel::SoundChannel(std::shared_ptr<SoundMixer> mixer, int channel, std::uint64_t serial, double lengthMs,
                           int loops, double volume)
    : mixer_(std::move(mixer)),
      channel_(channel),
      serial_(serial),
      lengthMs_(lengthMs),
      loops_(loops),
      volume_(volume),
      startedMs_(mixer_->nowMs()) {}

bool SoundChannel::owns() const {
    return !stopped_ && mixer_->open && channel_ >= 0 && std::size_t(channel_) < mixer_->owners.size() &&
        mixer_->owners[std::size_t(channel_)] == serial_;
}

double SoundChannel::elapsedMs() const { return std::max(0.0, mixer_->nowMs() - startedMs_); }

double SoundChannel::positionMs() const {
    if (stopped_) return stoppedAt_;
    if (lengthMs_ <= 0) return 0;
    double elapsed = elapsedMs();
    bool endless = loops_ < 0;
    // loops_ counts repeats after the first pass: 500 ms with 2 loops ends at 1500, and 1200 ms
    // elapsed reads as 200.
    if (!endless && elapsed >= lengthMs_ * (loops_ + 1)) return lengthMs_;
    if (!owns()) return lengthMs_;  // the mixer ran it out (or gave the channel away)
    return std::fmod(elapsed, lengthMs_);
}

bool SoundChannel::isPlaying() const {
    if (!owns() || Mix_Playing(channel_) == 0) return false;
    return loops_ < 0 || elapsedMs() < lengthMs_ * (loops_ + 1);
}

void SoundChannel::setVolume(double volume) {
    volume_ = std::clamp(volume, 0.0, 1.0);
    if (owns()) Mix_Volume(channel_, int(std::lround(volume_ * MIX_MAX_VOLUME)));
}

double SoundChannel::stop() {
    if (stopped_) return stoppedAt_;
    // Take the position before giving up the channel, because positionMs answers differently once
    // owns fails or stopped_ is set.
    stoppedAt_ = positionMs();
    if (owns()) {
        Mix_HaltChannel(channel_);
        mixer_->owners[std::size_t(channel_)] = 0;
    }
    stopped_ = true;
    return stoppedAt_;
}

}  // namespace platform
