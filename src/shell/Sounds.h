#pragma once

#include <functional>
#include <initializer_list>
#include <memory>

#include "soundlite/MSound.h"

namespace sendrix {

// The game's sound effects by name, the one mute flag, button clicks and the race's gallop loop. While sound
// is off, or while the application is in the background, no effect starts; what already sounds goes on.
class Sounds {
public:
    using Effect = std::shared_ptr<soundlite::MSound>;
    // Registers a listener on one button's triggered moment; the control kit's buttons pass one of these.
    using TriggerHook = std::function<void(std::function<void()> listener)>;

    static Effect soundAchieve, soundBonus, soundWin, soundAnvil, soundApple, soundBrush, soundCameraSnap,
        soundSpentMoney, soundClick3, soundClick2, soundClose, soundMadeMoney, soundDied, soundFeed, soundGatesOpen,
        soundGroupRunning, soundHammer, soundMessage, soundNeigh1, soundNeigh2, soundNeigh3, soundNeigh4, soundNeigh5,
        soundNeigh6, soundClick, soundScissors, soundWaterDrop, soundWhip;

    // The sound setting; start-up sets it from the local store before initSounds.
    static bool muted;
    // What the game tells: whether the application is in the foreground, and whether the race-day screen is
    // up. Unset, the application counts as active and the race screen as not shown.
    static std::function<bool()> applicationActive;
    static std::function<bool()> racesOnStage;

    // Makes the player and the 28 effects (loading the clips first when nobody has).
    static void initSounds();

    // Each button plays the effect when triggered, if sound may start at that moment. Sound off while
    // setting up attaches nothing: such buttons stay silent until their screen is built anew.
    static void setupSounds(const Effect& effect, std::initializer_list<TriggerHook> buttons);
    static void playSound(const Effect& effect);
    // One of neighs 2 to 5, each as likely.
    static void playRandomNeigh();
    // The starting gates, then the gallop loop.
    static void playGatesOpen();

    // The gallop's loudness while the camera follows the field (0.1 to 1); held at 0 in the background.
    static void setGallopVolume(double volume);
    // After 4 s the gallop fades to silence over that many seconds, then stops.
    static void fadeoutGallop(double seconds);
    static void fadeoutGallopComplete();
    // Cancels a running fade; the volume stays where the fade left it.
    static void killGallopTweens();

private:
    static bool maySoundStart();
};

}  // namespace sendrix
