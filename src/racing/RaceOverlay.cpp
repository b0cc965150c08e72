/*
 * Builds a stage-sized group with a black quad behind its content, adds it to the stage if there
 * is one, and returns it still hidden for the caller to fill.
 */
#include "racing/RaceOverlay.h"

#include "platform/layout/AnchorLayout.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Quad.h"
#include "platform/scene/Stage.h"
#include "shell/Game.h"
#include "shell/ScreenParts.h"

namespace sendrix {

std::shared_ptr<platform::LayoutGroup> RaceOverlay::make(float veilAlpha) {
    const float W = ScreenParts::stageWidth(), H = ScreenParts::stageHeight();
    auto group = std::make_shared<platform::LayoutGroup>();
    group->setLayout(std::make_shared<platform::AnchorLayout>());
    group->setSize(W, H);
    group->setVisible(false);
    auto veil = std::make_shared<platform::Quad>(W, H, 0x000000);
    veil->setAlpha(veilAlpha);
    // Added first, so whatever the caller adds later is drawn above it.
    group->add(veil);
    if (Game::current && Game::current->stage()) Game::current->stage()->add(group);
    return group;
}

}  // namespace sendrix
