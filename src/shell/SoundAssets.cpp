/*
 * Fills the static clip slots from sound files and empties them again. Both go through one table
 * that pairs the address of each slot with a name, and that name gives the file as well as the
 * clip its name. Since load puts a silent clip wherever a file gives none, no slot stays null
 * after it, which is why isLoaded can judge by a single slot.
 */
#include "shell/SoundAssets.h"

#include <utility>

#include "platform/store/Files.h"

namespace sendrix {

using Clip = SoundAssets::Clip;

// These slots are null until load runs. A new clip needs its declaration, its definition here and
// a row in the table below; without the row it would stay null.
Clip SoundAssets::SoundAchieve, SoundAssets::SoundBonus, SoundAssets::SoundWin, SoundAssets::SoundAnvil,
    SoundAssets::SoundApple, SoundAssets::SoundBrush, SoundAssets::SoundCameraSnap, SoundAssets::SoundSpentMoney,
    SoundAssets::SoundClick3, SoundAssets::SoundClick2, SoundAssets::SoundClose, SoundAssets::SoundMadeMoney,
    SoundAssets::SoundDied, SoundAssets::SoundFeed, SoundAssets::SoundGatesOpen, SoundAssets::SoundGroupRunning,
    SoundAssets::SoundHammer, SoundAssets::SoundMessage, SoundAssets::SoundNeigh1, SoundAssets::SoundNeigh2,
    SoundAssets::SoundNeigh3, SoundAssets::SoundNeigh4, SoundAssets::SoundNeigh5, SoundAssets::SoundNeigh6,
    SoundAssets::SoundClick, SoundAssets::SoundScissors, SoundAssets::SoundWaterDrop, SoundAssets::SoundWhip;

namespace {

// The clips by the name of their file (and of the effect that plays them).
const std::pair<Clip*, const char*> Clips[] = {
    {&SoundAssets::SoundAchieve, "soundAchieve"},
    {&SoundAssets::SoundBonus, "soundBonus"},
    {&SoundAssets::SoundWin, "soundWin"},
    {&SoundAssets::SoundAnvil, "soundAnvil"},
    {&SoundAssets::SoundApple, "soundApple"},
    {&SoundAssets::SoundBrush, "soundBrush"},
    {&SoundAssets::SoundCameraSnap, "soundCameraSnap"},
    {&SoundAssets::SoundSpentMoney, "soundSpentMoney"},
    {&SoundAssets::SoundClick3, "soundClick3"},
    {&SoundAssets::SoundClick2, "soundClick2"},
    {&SoundAssets::SoundClose, "soundClose"},
    {&SoundAssets::SoundMadeMoney, "soundMadeMoney"},
    {&SoundAssets::SoundDied, "soundDied"},
    {&SoundAssets::SoundFeed, "soundFeed"},
    {&SoundAssets::SoundGatesOpen, "soundGatesOpen"},
    {&SoundAssets::SoundGroupRunning, "soundGroupRunning"},
    {&SoundAssets::SoundHammer, "soundHammer"},
    {&SoundAssets::SoundMessage, "soundMessage"},
    {&SoundAssets::SoundNeigh1, "soundNeigh1"},
    {&SoundAssets::SoundNeigh2, "soundNeigh2"},
    {&SoundAssets::SoundNeigh3, "soundNeigh3"},
    {&SoundAssets::SoundNeigh4, "soundNeigh4"},
    {&SoundAssets::SoundNeigh5, "soundNeigh5"},
    {&SoundAssets::SoundNeigh6, "soundNeigh6"},
    {&SoundAssets::SoundClick, "soundClick"},
    {&SoundAssets::SoundScissors, "soundScissors"},
    {&SoundAssets::SoundWaterDrop, "soundWaterDrop"},
    {&SoundAssets::SoundWhip, "soundWhip"},
};

}  // namespace

void SoundAssets::load() { load(platform::Files::appFolder() / "sounds"); }

// The name soundWin, for example, is read from soundWin.ogg in the given folder. Calling this
// again replaces what every slot holds.
void SoundAssets::load(const std::filesystem::path& folder) {
    for (auto [clip, name] : Clips) {
        *clip = platform::SoundClip::load(folder / (std::string(name) + ".ogg"), name);
        if (!*clip) *clip = std::make_shared<platform::SoundClip>(name, nullptr, 0);
    }
}

// Drops only the references held by the slots; a clip that someone else still shares lives on.
// Afterwards isLoaded is false, so the next initSounds loads the clips again.
void SoundAssets::unload() {
    for (auto [clip, name] : Clips) clip->reset();
}

}  // namespace sendrix
