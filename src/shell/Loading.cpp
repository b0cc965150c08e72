/*
 * Keeps one full-stage page in static fields, so the whole program shares a single instance. init
 * and show put it up through draw, close and hide take it down through undraw, and onStage keeps a
 * second page from being stacked on the first.
 */
#include "shell/Loading.h"

#include "platform/kit/Label.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/AnchorLayoutData.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Stage.h"
#include "shell/Game.h"

namespace sendrix {

void Loading::init() {
    if (!onStage) draw();
}

void Loading::close() { undraw(); }

void Loading::show() {
    init();
    // The count rises even when draw found no stage, so that every show still pairs with one hide.
    ++loadCount;
}

void Loading::hide() {
    // After two shows the first hide goes from 2 to 1 and returns; the second reaches 0 and
    // removes the page. A hide without a show gives -1, which the reset to 0 below absorbs.
    if (--loadCount > 0) return;
    undraw();
    loadCount = 0;
}

void Loading::draw() {
    platform::Stage* stage = Game::current ? Game::current->stage() : nullptr;
    if (!stage) return;
    const float width = float(stage->stageWidth()), height = float(stage->stageHeight());
    auto page = std::make_shared<platform::LayoutGroup>();
    page->setSize(width, height);
    page->setLayout(std::make_shared<platform::AnchorLayout>());
    auto sheet = std::make_shared<platform::ScrollContainer>();
    sheet->addStyleName("brown");
    sheet->setSize(width, height);
    sheet->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    sheet->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    sheet->setScrollBarDisplayMode(platform::ScrollBarDisplayMode::None);
    page->add(sheet);
    auto label = std::make_shared<platform::Label>("LOADING...");
    for (const char* style : {"loading", "glow-big", "centered"}) label->addStyleName(style);
    auto centre = std::make_shared<platform::AnchorLayoutData>();
    centre->setHorizontalCenter(0);
    centre->setVerticalCenter(0);
    label->setLayoutData(centre);
    page->add(label);
    // It hides the screen and takes every touch, also where the group has nothing of its own.
    page->setSwallowsTouches(true);
    container = page;
    stage->add(container);
    onStage = true;
}

void Loading::undraw() {
    if (!onStage) return;
    if (container) container->removeFromParent(true);
    container.reset();
    onStage = false;
}

}  // namespace sendrix
