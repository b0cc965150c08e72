#pragma once

#include <memory>

#include "platform/anim/FrameClock.h"
#include "platform/base/Lifetime.h"
#include "platform/sound/SoundClip.h"
#include "platform/sound/SoundPlayer.h"
#include "soundlite/IPlayable.h"

namespace soundlite {

// One sound effect: a clip with its loop count (repeats after the first pass) and its volume. Every play starts
// a new channel; volume changes, fades and stop act on the latest one. Fades tick on the frame clock, 0.05 of
// volume every 40 ms, so a stopped clock holds them.
class MSound : public IPlayable {
public:
    static constexpr double FadeTick = 0.04;  // seconds
    static constexpr double FadeStep = 0.05;
    static constexpr int MaxFadeTicks = 100;

    MSound(std::shared_ptr<platform::SoundClip> clip, int loops = 0, double volume = 1,
           platform::SoundPlayer& player = platform::SoundPlayer::main(),
           platform::FrameClock& clock = platform::FrameClock::main());
    ~MSound() override;
    MSound(const MSound&) = delete;
    MSound& operator=(const MSound&) = delete;

    // The volume applied now; during a fade it differs from the target.
    double volume() const { return transform_; }
    // Sets target and applied volume, rounded to two decimals, on the latest channel at once. The current
    // target or a negative volume changes nothing.
    void setVolume(double volume);
    double targetVolume() const { return volume_; }

    std::shared_ptr<platform::SoundChannel> play() override;
    void fadeIn() override;
    void fadeOut() override;
    double stop() override;
    // Drops the clip and the channel; later plays are silent.
    void cleanUp();

    const std::shared_ptr<platform::SoundClip>& clip() const { return sound_; }
    int loops() const { return loops_; }
    const std::shared_ptr<platform::SoundChannel>& lastChannel() const { return lastChannel_; }
    bool isFading() const { return timer_ != 0; }
    // The sound's own life: tweens of its volume watch it.
    std::weak_ptr<void> life() const { return life_.watch(); }

private:
    void startTimer(double stepPerTick);
    void stopTimer();
    void applyVolume();

    std::shared_ptr<platform::SoundClip> sound_;
    std::shared_ptr<platform::SoundChannel> lastChannel_;
    int loops_ = 0;
    double volume_ = 1;  // the target
    double transform_ = 1;  // applied to the channel
    platform::SoundPlayer& player_;
    platform::FrameClock& clock_;
    platform::ListenerId timer_ = 0;
    platform::Lifetime life_;
};

}  // namespace soundlite
