#pragma once

#include <memory>

#include "soundlite/IPlayable.h"

namespace soundlite {

// The one sound player object. Before init (or after cleanUp) plays do nothing. Its own mute flag only
// remembers the sound it was handed; the game mutes elsewhere and never sets it.
class MSFX {
public:
    static void init();
    static void play(const std::shared_ptr<IPlayable>& sound);
    static void setMute(bool muted);
    static bool toggleMute();
    static void cleanUp();

    static bool isReady() { return instance_ != nullptr; }
    static bool isMuted() { return instance_ && instance_->muted_; }
    // The last sound handed to play, while it lives.
    static std::shared_ptr<IPlayable> lastSound() { return instance_ ? instance_->lastSound_.lock() : nullptr; }

private:
    static std::unique_ptr<MSFX> instance_;
    std::weak_ptr<IPlayable> lastSound_;
    bool muted_ = false;
};

}  // namespace soundlite
