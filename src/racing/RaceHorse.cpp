/*
 * Reads a runner's race values from a server reply and shows its sheet as a child of this
 * container, held still with blinks or looping at a gallop. The standing loop runs on one pending
 * call, next_: setAnimation books blink, blink books standNoBlink, and that books blink again. A
 * sheet has to exist before a state can show a picture.
 */
#include "racing/RaceHorse.h"

#include <cmath>
#include <random>

#include "platform/anim/Tweens.h"
#include "platform/art/VectorArt.h"
#include "platform/scene/FrameClip.h"
#include "racing/HorseSpriteSheet.h"
#include "shell/Utils.h"

namespace sendrix {

namespace {

constexpr double FirstBlinkSpread = 3, OpenSeconds = 4, OpenSpread = 3, ShutSeconds = 0.3;

double drawChance() {
    if (RaceHorse::random) return RaceHorse::random();
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<double>(0, 1)(generator);
}

}  // namespace

void RaceHorse::populate(const ReplyVars& vars, const std::string& prefix) {
    // A missing or empty key leaves the field as it was, so a partial reply updates only what it
    // carries.
    auto take = [&](const char* key, auto& field) {
        std::string value = vars.get(prefix + key);
        if (value.empty()) return;
        double number = Utils::toNumber(value);
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, int>)
            field = Utils::toInt32(number);
        else
            field = number;
    };
    take("time", nTime);
    take("scen", nScen);
    take("jump", nJump);
    take("barrier", nBarrier);
    oHorseData.populate(vars, prefix);
}

void RaceHorse::createAnimation(platform::VectorArt& art, int number) {
    // The new clips are not put on show here; setAnimation has to be called afterwards.
    if (horseAnimations) horseAnimations->dispose();
    horseAnimations = HorseSpriteSheet::createSpriteSheet(art, oHorseData, number);
}

void RaceHorse::setAnimation(int state) {
    // The pending blink goes first, or it would run on beside the one booked for the new state.
    if (next_) next_->kill();
    next_.reset();
    if (horseAnimations) {
        for (auto& clip : {horseAnimations->standFrames, horseAnimations->runFrames})
            if (clip && clip->parent() == this) remove(clip.get());
    }
    // An unknown state counts as HORSE_NOTHING, which leaves the container without a clip.
    currentAnimation = state == HORSE_STANDING || state == HORSE_RUNNING ? state : HORSE_NOTHING;
    if (!horseAnimations) return;
    if (currentAnimation == HORSE_STANDING && horseAnimations->standFrames) {
        auto& frames = horseAnimations->standFrames;
        add(frames);
        frames->setCurrentFrame(0);
        frames->pause();
        after(drawChance() * FirstBlinkSpread, &RaceHorse::blink);
    } else if (currentAnimation == HORSE_RUNNING && horseAnimations->runFrames) {
        auto& frames = horseAnimations->runFrames;
        add(frames);
        // One of the first ten of the eleven frames, so the strides are out of step.
        frames->setCurrentFrame(std::min(9, int(std::floor(drawChance() * 10))));
        frames->play();
    }
}

void RaceHorse::blink() {
    // A call that arrives after the state has changed ends the chain here.
    if (currentAnimation != HORSE_STANDING || !horseAnimations) return;
    horseAnimations->standFrames->setCurrentFrame(1);
    horseAnimations->standFrames->pause();
    after(ShutSeconds, &RaceHorse::standNoBlink);
}

void RaceHorse::standNoBlink() {
    if (currentAnimation != HORSE_STANDING || !horseAnimations) return;
    horseAnimations->standFrames->setCurrentFrame(0);
    horseAnimations->standFrames->pause();
    after(OpenSeconds + drawChance() * OpenSpread, &RaceHorse::blink);
}

void RaceHorse::after(double seconds, void (RaceHorse::*step)()) {
    RaceHorse* self = this;
    // next_ keeps just the latest call, so the previous one must have fired or been killed by now.
    next_ = platform::Tweens::main().delayedCall(
        seconds, [self, step] { (self->*step)(); }, life());
    if (callOwner) next_->ownedBy(callOwner);
}

RaceHorse::~RaceHorse() {
    if (next_) next_->kill();
}

void RaceHorse::dispose() {
    if (next_) next_->kill();
    next_.reset();
    currentAnimation = HORSE_NOTHING;
    if (horseAnimations) {
        // The clips are children of this container: take them out before the container disposes its children.
        for (auto& clip : {horseAnimations->standFrames, horseAnimations->runFrames})
            if (clip && clip->parent() == this) remove(clip.get());
        horseAnimations->dispose();
        horseAnimations.reset();
    }
    Container::dispose();
}

}  // namespace sendrix
