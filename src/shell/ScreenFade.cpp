/*
 * Fades one shared black quad over the stage and counts the fades in progress. fadeOut and fadeIn
 * both put the quad on top through coverOnTop, then give runTween the alpha to reach, 1 for black
 * or 0 for clear. After fadeOut the quad stays on the stage, so the next fadeIn starts from black.
 */
#include "shell/ScreenFade.h"

#include <memory>

#include "platform/Activity.h"
#include "platform/Quad.h"
#include "platform/Stage.h"
#include "platform/Tween.h"
#include "platform/Tweens.h"
#include "shell/Game.h"

namespace sendrix {

namespace {

std::shared_ptr<platform::Quad> cover;
// A count, not a flag, because a second fade can start before the first has ended.
int running = 0;

platform::Stage* theStage() { return Game::current ? Game::current->stage() : nullptr; }

// The cover always lies on top of everything, so it hides whatever a screen builds beneath it.
platform::Quad& coverOnTop(platform::Stage& stage, float alpha) {
    if (!cover || cover->isDisposed()) {
        cover = std::make_shared<platform::Quad>(float(stage.stageWidth()), float(stage.stageHeight()), 0x000000);
        cover->setAlpha(alpha);
        cover->setSwallowsTouches(true);
    }
    stage.add(cover);
    return *cover;
}

void runTween(float to, std::function<void()> done) {
    auto* quad = cover.get();
    ++running;
    platform::Activity::begin();
    auto tween = platform::Tweens::main().tween(quad, cover->life(), ScreenFade::Seconds);
    tween->to(platform::TweenProperty::of(quad, &platform::Quad::alpha, &platform::Quad::setAlpha), to);
    // The count must fall even when the cover goes away before the tween ends.
    auto finished = std::make_shared<bool>(false);
    // Called by both the tween's end and the delayed call; the shared flag lets only the first one
    // count. A tween ending at 0.3 s takes running from 1 to 0, and the call at 0.8 s returns
    // early instead of making it -1.
    auto finish = [finished] {
        if (*finished) return;
        *finished = true;
        --running;
        platform::Activity::end();
    };
    // finish goes first, so this fade no longer counts when done runs and perhaps starts the next
    // one.
    tween->onComplete = [finish, done = std::move(done)] {
        finish();
        if (done) done();
    };
    platform::Tweens::main().delayedCall(ScreenFade::Seconds + 0.5, finish);
}

}  // namespace

void ScreenFade::fadeOut(std::function<void()> done) {
    auto* stage = theStage();
    // With no stage there is nothing to fade, but done still runs, so the caller's next step is
    // not lost.
    if (!stage) {
        if (done) done();
        return;
    }
    coverOnTop(*stage, cover && !cover->isDisposed() ? cover->alpha() : 0);
    runTween(1, std::move(done));
}

void ScreenFade::fadeIn(platform::DisplayObject& screen) {
    screen.setVisible(true);
    auto* stage = theStage();
    if (!stage) return;
    coverOnTop(*stage, cover && !cover->isDisposed() && cover->parent() ? cover->alpha() : 1);
    runTween(0, [] {
        // The alpha is checked because another fade may have darkened the cover again, in which
        // case it must stay.
        if (cover && cover->alpha() <= 0) cover->removeFromParent();
    });
}

bool ScreenFade::isTransitioning() { return running > 0; }

// Leaves running alone: the delayed call of a fade cut short still brings the count down.
void ScreenFade::reset() {
    if (cover) cover->removeFromParent(true);
    cover.reset();
}

}  // namespace sendrix
