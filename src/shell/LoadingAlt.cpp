/*
 * Lays one stage-sized quad over the screen and takes it off again, with onStage keeping repeated
 * init calls from stacking a second one.
 */
#include "shell/LoadingAlt.h"

#include "platform/scene/Quad.h"
#include "platform/scene/Stage.h"
#include "shell/Game.h"

namespace sendrix {

void LoadingAlt::init() {
    if (!onStage) draw();
}

void LoadingAlt::close() { undraw(); }

void LoadingAlt::draw() {
    platform::Stage* stage = Game::current ? Game::current->stage() : nullptr;
    // Leaving here keeps onStage false, so a later init tries again.
    if (!stage) return;
    quad = std::make_shared<platform::Quad>(float(stage->stageWidth()), float(stage->stageHeight()), 0xFFFFFF);
    quad->setAlpha(0.5f);
    quad->setSwallowsTouches(true);
    stage->add(quad);
    onStage = true;
}

void LoadingAlt::undraw() {
    if (!onStage) return;
    if (quad) quad->removeFromParent(true);
    quad.reset();
    onStage = false;
}

}  // namespace sendrix
