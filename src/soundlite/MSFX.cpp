/*
 * Hands sounds to a single static player, whose mute flag and weak link to the last sound live
 * from init to cleanUp.
 */
#include "soundlite/MSFX.h"

namespace soundlite {

std::unique_ptr<MSFX> MSFX::instance_;

void MSFX::init() {
    if (!instance_) instance_ = std::make_unique<MSFX>();
}

void MSFX::play(const std::shared_ptr<IPlayable>& sound) {
    if (!instance_ || !sound) return;
    // Stored before the mute check, so a muted play still updates lastSound.
    instance_->lastSound_ = sound;
    if (!instance_->muted_) sound->play();
}

void MSFX::setMute(bool muted) {
    if (instance_) instance_->muted_ = muted;
}

bool MSFX::toggleMute() {
    if (!instance_) return false;
    instance_->muted_ = !instance_->muted_;
    return instance_->muted_;
}

void MSFX::cleanUp() { instance_.reset(); }

}  // namespace soundlite
