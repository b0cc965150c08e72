/*
 * Makes the common parts that screens are put together from. screen returns a hidden group already
 * on the game's stage, while label, button and picture return loose parts that the caller adds. A
 * caller adds and styles its parts first, then calls measure, and only then places them by their
 * actual sizes, as Register::draw does.
 */
#include "shell/ScreenParts.h"

#include "platform/kit/Button.h"
#include "platform/scene/Image.h"
#include "platform/kit/Label.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/kit/ScrollContainer.h"
#include "platform/scene/Stage.h"
#include "platform/render/Texture.h"
#include "shell/Game.h"

namespace sendrix {

// Without a game or its stage, the two size methods fall back to 1280 x 720, so layout sums still
// get usable numbers.
float ScreenParts::stageWidth() {
    auto* s = Game::current ? Game::current->stage() : nullptr;
    return s ? float(s->stageWidth()) : 1280;
}

float ScreenParts::stageHeight() {
    auto* s = Game::current ? Game::current->stage() : nullptr;
    return s ? float(s->stageHeight()) : 720;
}

std::shared_ptr<platform::LayoutGroup> ScreenParts::screen(const std::string& background) {
    auto group = std::make_shared<platform::LayoutGroup>();
    group->setSize(stageWidth(), stageHeight());
    // Stays hidden while the caller fills it; a fade-in makes it visible later.
    group->setVisible(false);
    // Serves as the styled backdrop only: scrolling is off both ways, and the screen's parts go
    // into the group, not in here.
    auto back = std::make_shared<platform::ScrollContainer>();
    if (!background.empty()) back->addStyleName(background);
    back->setSize(stageWidth(), stageHeight());
    back->setVerticalScrollPolicy(platform::ScrollPolicy::Off);
    back->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    // Added before anything else, so the parts added later are drawn over it.
    group->add(back);
    // Without a stage the group is still returned, just with no parent.
    if (Game::current && Game::current->stage()) Game::current->stage()->add(group);
    return group;
}

std::shared_ptr<platform::Label> ScreenParts::label(const std::string& text,
                                                    std::initializer_list<const char*> styles) {
    auto l = std::make_shared<platform::Label>(text);
    for (const char* s : styles) l->addStyleName(s);
    return l;
}

// An empty click effect connects the action alone. Otherwise setupSounds gets a function that
// connects its listener to the same signal.
void ScreenParts::onTriggered(platform::Button& button, std::function<void()> action, const Sounds::Effect& click) {
    // The sound's connector holds a plain pointer, which does not keep the button alive; the
    // listener and the action are both connected with the button's life.
    auto* target = &button;
    auto life = button.life();
    if (click)
        Sounds::setupSounds(click, {[target, life](std::function<void()> listener) {
                                target->onTriggered.connect(std::move(listener), life);
                            }});
    button.onTriggered.connect(std::move(action), life);
}

std::shared_ptr<platform::Button> ScreenParts::button(const std::string& text, std::function<void()> action,
                                                      const Sounds::Effect& click,
                                                      std::initializer_list<const char*> styles) {
    auto b = std::make_shared<platform::Button>(text);
    for (const char* s : styles) b->addStyleName(s);
    onTriggered(*b, std::move(action), click);
    return b;
}

std::shared_ptr<platform::Image> ScreenParts::picture(const std::shared_ptr<platform::Texture>& texture, float height) {
    auto image = std::make_shared<platform::Image>(texture);
    auto size = image->localBounds();
    // Scales the width by the same factor as the height: a 200 x 100 texture at height 50 becomes
    // 100 x 50. A texture of zero height keeps its size, which avoids dividing by zero.
    if (size.height > 0) image->setSize(size.width * height / size.height, height);
    return image;
}

// Works on all controls, not on one screen. Call it again if a text, style or size changes before
// actual sizes are read.
void ScreenParts::measure() { platform::Control::validateAll(); }

}  // namespace sendrix
