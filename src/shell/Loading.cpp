#include "shell/Loading.h"

#include <algorithm>

#include "platform/scene/GlowFilter.h"
#include "platform/scene/Quad.h"
#include "platform/scene/Stage.h"
#include "platform/text/TextField.h"
#include "shell/Game.h"

namespace sendrix {

namespace {

constexpr platform::Color Brown = 0x5B3A1E;
constexpr platform::Color DarkBrown = 0x3A2412;

// The page's look, until the control kit's brown scroll container and the theme's "loading", "glow-big"
// and "centered" label styles take its place: a brown sheet with a darker band and the label in its middle.
void buildLook(platform::Container& page, float width, float height) {
    page.make<platform::Quad>(width, height, Brown);
    auto band = page.make<platform::Quad>(width, height * 0.22f, DarkBrown);
    band->setY(height * 0.39f);
    auto label = page.make<platform::TextField>("LOADING...", std::max(12.0f, height * 0.09f), 0xFFF4D6);
    label->setFilter(std::make_shared<platform::GlowFilter>(0x000000, 0.8f, height * 0.02f, 2.0f, 2));
    auto bounds = label->localBounds();
    label->setPosition((width - bounds.width) / 2, (height - bounds.height) / 2);
}

}  // namespace

void Loading::init() {
    if (!onStage) draw();
}

void Loading::close() { undraw(); }

void Loading::show() {
    init();
    ++loadCount;
}

void Loading::hide() {
    if (--loadCount > 0) return;
    undraw();
    loadCount = 0;
}

void Loading::draw() {
    platform::Stage* stage = Game::current ? Game::current->stage() : nullptr;
    if (!stage) return;
    container = std::make_shared<platform::Container>();
    buildLook(*container, float(stage->stageWidth()), float(stage->stageHeight()));
    container->setSwallowsTouches(true);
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
