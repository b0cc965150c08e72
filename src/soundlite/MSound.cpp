/*
 * Plays one clip and moves its volume in steps on the frame clock. volume_ holds the target and
 * transform_ the volume in force; play, both fades, stop and cleanUp first end a running fade, so
 * at most one timer drives transform_.
 */
#include "soundlite/MSound.h"

#include <cmath>

namespace soundlite {

namespace {
// Halves round up: 0.125 becomes floor(13.0) / 100 = 0.13.
double roundToHundredths(double v) { return std::floor(v * 100 + 0.5) / 100; }
}  // namespace

MSound::MSound(std::shared_ptr<platform::SoundClip> clip, int loops, double volume, platform::SoundPlayer& player,
               platform::FrameClock& clock)
    : sound_(std::move(clip)), loops_(loops), player_(player), clock_(clock) {
    setVolume(volume);
}

// The fade timer is bound to this sound's life, so the clock drops it by itself; the clock may already be
// gone when the game's sounds are destroyed at exit.
MSound::~MSound() = default;

void MSound::setVolume(double volume) {
    // Written as a negated test so that NaN is turned away as well as negative volumes.
    if (volume == volume_ || !(volume >= 0)) return;
    volume_ = transform_ = roundToHundredths(volume);
    applyVolume();
}

std::shared_ptr<platform::SoundChannel> MSound::play() {
    stopTimer();
    transform_ = volume_;
    lastChannel_ = player_.play(sound_, loops_, transform_);
    return lastChannel_;
}

void MSound::fadeIn() {
    stopTimer();
    transform_ = 0;
    // play makes no such call; a fade in silences the previous channel before it starts its own.
    if (lastChannel_) lastChannel_->stop();
    lastChannel_ = player_.play(sound_, loops_, 0);
    startTimer(FadeStep);
}

void MSound::fadeOut() {
    stopTimer();
    if (transform_ == 0) return;
    startTimer(-FadeStep);
}

double MSound::stop() {
    stopTimer();
    return lastChannel_ ? lastChannel_->stop() : 0;
}

void MSound::cleanUp() {
    stopTimer();
    sound_.reset();
    lastChannel_.reset();
    transform_ = 0;
}

void MSound::startTimer(double stepPerTick) {
    auto elapsed = std::make_shared<double>(0);
    auto ticks = std::make_shared<int>(0);
    // The callback is built before onAdvance returns the id, so it reads the id through this
    // shared cell. Once stopTimer zeroes timer_, the comparison fails and the loop ends even with
    // time still owed.
    auto id = std::make_shared<platform::ListenerId>(0);
    *id = timer_ = clock_.onAdvance(life_.watch(), [this, stepPerTick, elapsed, ticks, id](double step) {
        *elapsed += step;
        // A long frame may owe several ticks; each one moves the volume by one step.
        while (timer_ == *id && *elapsed + 1e-9 >= FadeTick) {
            *elapsed -= FadeTick;
            // A frame of 0.1 s runs two ticks and carries 0.02 s over to the next.
            ++*ticks;
            transform_ += stepPerTick;
            bool done = false;
            if (stepPerTick > 0 && transform_ >= volume_) {
                transform_ = volume_;
                done = true;
            } else if (stepPerTick < 0 && transform_ <= 0) {
                transform_ = 0;
                done = true;
            }
            applyVolume();
            if (done && stepPerTick < 0) {
                // Ends the timer as well as the channel; volume_ is untouched, so the next play
                // starts at the full target.
                stop();
            } else if (done || *ticks >= MaxFadeTicks) {
                stopTimer();
            }
        }
    });
}

void MSound::stopTimer() {
    if (timer_ == 0) return;
    clock_.removeListener(timer_);
    timer_ = 0;
}

void MSound::applyVolume() {
    if (lastChannel_) lastChannel_->setVolume(transform_);
}

}  // namespace soundlite
