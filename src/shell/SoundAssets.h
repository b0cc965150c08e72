#pragma once

#include <filesystem>
#include <memory>

#include "platform/sound/SoundClip.h"

namespace sendrix {

// The 28 packaged clips, each decoded once from "sounds/<name>.ogg" of the application folder. A clip whose
// file is missing or unreadable becomes a silent one of the same name, so the game plays on without it.
class SoundAssets {
public:
    using Clip = std::shared_ptr<platform::SoundClip>;

    static Clip SoundAchieve, SoundBonus, SoundWin, SoundAnvil, SoundApple, SoundBrush, SoundCameraSnap,
        SoundSpentMoney, SoundClick3, SoundClick2, SoundClose, SoundMadeMoney, SoundDied, SoundFeed, SoundGatesOpen,
        SoundGroupRunning, SoundHammer, SoundMessage, SoundNeigh1, SoundNeigh2, SoundNeigh3, SoundNeigh4, SoundNeigh5,
        SoundNeigh6, SoundClick, SoundScissors, SoundWaterDrop, SoundWhip;

    // Decodes every clip (after the sound player has opened); the default folder is the application's.
    static void load();
    static void load(const std::filesystem::path& folder);
    static bool isLoaded() { return SoundAchieve != nullptr; }
    static void unload();
};

}  // namespace sendrix
