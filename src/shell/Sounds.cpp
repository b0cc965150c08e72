/*
 * Builds the playable effects from the loaded clips and decides when one may start. A table of
 * recipes joins each effect slot to its clip, loop count and volume, and initSounds turns it into
 * objects. Later starts pass through playSound, which tests the mute flag and the foreground hook
 * at that moment. The gallop is the one looping effect and has its own volume, fade and stop, all
 * working on the same shared object.
 */
#include "shell/Sounds.h"

#include <random>

#include "platform/anim/Tweens.h"
#include "shell/SoundAssets.h"
#include "soundlite/MSFX.h"

namespace sendrix {

using Effect = Sounds::Effect;

Effect Sounds::soundAchieve, Sounds::soundBonus, Sounds::soundWin, Sounds::soundAnvil, Sounds::soundApple,
    Sounds::soundBrush, Sounds::soundCameraSnap, Sounds::soundSpentMoney, Sounds::soundClick3, Sounds::soundClick2,
    Sounds::soundClose, Sounds::soundMadeMoney, Sounds::soundDied, Sounds::soundFeed, Sounds::soundGatesOpen,
    Sounds::soundGroupRunning, Sounds::soundHammer, Sounds::soundMessage, Sounds::soundNeigh1, Sounds::soundNeigh2,
    Sounds::soundNeigh3, Sounds::soundNeigh4, Sounds::soundNeigh5, Sounds::soundNeigh6, Sounds::soundClick,
    Sounds::soundScissors, Sounds::soundWaterDrop, Sounds::soundWhip;

bool Sounds::muted = false;
// Both hooks may stay unset, so they are tested for a target before being called; calling an empty
// std::function would throw.
std::function<bool()> Sounds::applicationActive;
std::function<bool()> Sounds::racesOnStage;

namespace {

// Points at the static slots instead of copying them, because the clips are still null when this
// table is set up and are read only in initSounds.
struct EffectRecipe {
    Effect* effect;
    SoundAssets::Clip* clip;
    int loops;
    double volume;
};

// The gallop repeats until the race screen fades or stops it.
constexpr int Forever = 99999;

const EffectRecipe Recipes[] = {
    {&Sounds::soundAchieve, &SoundAssets::SoundAchieve, 0, 1},
    {&Sounds::soundBonus, &SoundAssets::SoundBonus, 0, 1},
    {&Sounds::soundWin, &SoundAssets::SoundWin, 0, 1},
    {&Sounds::soundAnvil, &SoundAssets::SoundAnvil, 0, 1},
    {&Sounds::soundApple, &SoundAssets::SoundApple, 0, 1},
    {&Sounds::soundBrush, &SoundAssets::SoundBrush, 0, 1},
    {&Sounds::soundCameraSnap, &SoundAssets::SoundCameraSnap, 0, 1},
    {&Sounds::soundSpentMoney, &SoundAssets::SoundSpentMoney, 0, 1},
    {&Sounds::soundClick3, &SoundAssets::SoundClick3, 0, 1},
    {&Sounds::soundClick2, &SoundAssets::SoundClick2, 0, 1},
    {&Sounds::soundClose, &SoundAssets::SoundClose, 0, 1},
    {&Sounds::soundMadeMoney, &SoundAssets::SoundMadeMoney, 0, 1},
    {&Sounds::soundDied, &SoundAssets::SoundDied, 0, 1},
    {&Sounds::soundFeed, &SoundAssets::SoundFeed, 0, 1},
    {&Sounds::soundGatesOpen, &SoundAssets::SoundGatesOpen, 0, 0.8},
    {&Sounds::soundGroupRunning, &SoundAssets::SoundGroupRunning, Forever, 1},
    {&Sounds::soundHammer, &SoundAssets::SoundHammer, 0, 1},
    {&Sounds::soundMessage, &SoundAssets::SoundMessage, 0, 1},
    {&Sounds::soundNeigh1, &SoundAssets::SoundNeigh1, 0, 1},
    {&Sounds::soundNeigh2, &SoundAssets::SoundNeigh2, 0, 1},
    {&Sounds::soundNeigh3, &SoundAssets::SoundNeigh3, 0, 1},
    {&Sounds::soundNeigh4, &SoundAssets::SoundNeigh4, 0, 1},
    {&Sounds::soundNeigh5, &SoundAssets::SoundNeigh5, 0, 1},
    {&Sounds::soundNeigh6, &SoundAssets::SoundNeigh6, 0, 1},
    {&Sounds::soundClick, &SoundAssets::SoundClick, 0, 0.8},
    {&Sounds::soundScissors, &SoundAssets::SoundScissors, 0, 1},
    {&Sounds::soundWaterDrop, &SoundAssets::SoundWaterDrop, 0, 0.5},
    {&Sounds::soundWhip, &SoundAssets::SoundWhip, 0, 1},
};

// Without a hook the application counts as active, so sounds work before the game has set one.
bool isActive() { return !Sounds::applicationActive || Sounds::applicationActive(); }

}  // namespace

// The clips must be loaded before the loop, which hands each one to its effect. Running this again
// makes new effect objects, while listeners attached earlier keep the old ones.
void Sounds::initSounds() {
    soundlite::MSFX::init();
    if (!SoundAssets::isLoaded()) SoundAssets::load();
    for (const auto& r : Recipes) *r.effect = std::make_shared<soundlite::MSound>(*r.clip, r.loops, r.volume);
}

bool Sounds::maySoundStart() { return !muted && isActive(); }

// The listener holds its own share of the effect, so it stays valid even if the static slot is
// replaced. Muting later still silences it, because playSound tests again at each trigger. Empty
// hooks in the list are skipped.
void Sounds::setupSounds(const Effect& effect, std::initializer_list<TriggerHook> buttons) {
    if (muted || !effect) return;
    for (const auto& attach : buttons)
        if (attach) attach([effect] { playSound(effect); });
}

void Sounds::playSound(const Effect& effect) {
    if (!maySoundStart() || !effect) return;
    soundlite::MSFX::play(effect);
}

// The generator is seeded once, on the first call. The drawn number 0 to 3 is an index, so 2 picks
// soundNeigh4.
void Sounds::playRandomNeigh() {
    static std::mt19937 random{std::random_device{}()};
    const Effect* neighs[] = {&soundNeigh2, &soundNeigh3, &soundNeigh4, &soundNeigh5};
    playSound(*neighs[std::uniform_int_distribution<int>(0, 3)(random)]);
}

void Sounds::playGatesOpen() {
    playSound(soundGatesOpen);
    playSound(soundGroupRunning);
}

// In the background the volume is set to 0 instead of being left alone, because a gallop already
// running goes on. The wanted loudness returns with the next call made in the foreground.
void Sounds::setGallopVolume(double volume) {
    if (muted || !soundGroupRunning) return;
    soundGroupRunning->setVolume(isActive() ? volume : 0);
}

void Sounds::fadeoutGallop(double seconds) {
    bool racesShown = racesOnStage && racesOnStage();
    if (muted || !racesShown || !isActive() || !soundGroupRunning) return;
    soundlite::MSound* gallop = soundGroupRunning.get();
    // The tween is tied to the life of the effect, since it works through a raw pointer. That same
    // pointer is the key by which killGallopTweens finds it.
    auto tween = platform::Tweens::main().tween(gallop, gallop->life(), seconds);
    tween->to(platform::TweenProperty::of(gallop, &soundlite::MSound::volume, &soundlite::MSound::setVolume), 0)
        .delay(4)
        .ease(platform::easing::quadOut);
    // Stopping is needed as well as the fade: at volume 0 the loop would still be running.
    tween->onComplete = [] { fadeoutGallopComplete(); };
}

void Sounds::fadeoutGallopComplete() {
    if (soundGroupRunning) soundGroupRunning->stop();
}

// Has to run while the slot still holds the effect that is fading; the tweens of a replaced effect
// would not be found.
void Sounds::killGallopTweens() {
    if (soundGroupRunning) platform::Tweens::main().killTweensOf(soundGroupRunning.get());
}

}  // namespace sendrix
