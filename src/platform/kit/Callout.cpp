/*
 * Keeps a bubble beside an origin object for as long as it is open. show builds it and hands it to
 * the pop-up manager; reaching the stage runs initialize, which hooks up the stage's touches and
 * the frame clock. From then on position runs after each update and on each clock advance, until
 * close takes the callout down.
 */
#include "platform/kit/Callout.h"

#include <algorithm>

#include "platform/anim/FrameClock.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/kit/PopUpManager.h"
#include "platform/scene/Stage.h"

namespace platform {

Callout::Callout() = default;

std::shared_ptr<Callout> Callout::show(std::shared_ptr<DisplayObject> content,
                                       const std::shared_ptr<DisplayObject>& origin) {
    auto callout = std::make_shared<Callout>();
    callout->setContent(std::move(content));
    callout->setOrigin(origin);
    PopUpManager::addPopUp(callout, false, false);
    // Validating now gives the caller a callout that already has its size and place, if it is on
    // the stage.
    callout->validate();
    return callout;
}

void Callout::setContent(std::shared_ptr<DisplayObject> content) {
    if (content_) remove(content_.get());
    content_ = std::move(content);
    if (content_) add(content_);
    invalidate(Invalid::Data);
}

void Callout::setOrigin(const std::shared_ptr<DisplayObject>& origin) {
    // Held weakly: once the origin is gone, position leaves the callout where it was.
    origin_ = origin;
    invalidate(Invalid::Layout);
}

// Goes in at index 0, beneath the content, whichever of the two is set first.
void Callout::setBackgroundSkin(std::shared_ptr<DisplayObject> skin) { replaceChild(background_, std::move(skin)); }

void Callout::setPadding(float v) {
    padding_ = v;
    invalidate(Invalid::Layout);
}

void Callout::initialize() {
    Stage* s = stage();
    if (!s) return;
    // Touches on empty stage must reach the stage too, or a tap beside the callout would go unseen.
    s->setSwallowsTouches(true);
    s->onTouch.connect(
        [this](TouchEvent& e) {
            if (e.phase != TouchPhase::Began || !closeOnTouchBeganOutside || closed_) return;
            // A touch without a target counts as outside.
            if (e.target == this || (e.target && contains(e.target))) return;
            close();
        },
        life());
    // It follows its origin, which may still be moving into place when the callout opens.
    FrameClock::main().onAdvance(life(), [this](double) {
        // Pending layouts settle first, so the origin's bounds are current when position reads
        // them.
        Control::validateAll();
        position();
    });
}

void Callout::close() {
    if (closed_) return;
    // Set before onClose fires, so a listener that calls close again returns at once.
    closed_ = true;
    // Leaving the manager and the parent may drop the last references; this one keeps the object
    // alive until dispose returns.
    auto keep = shared_from_this();
    onClose.emit();
    PopUpManager::removePopUp(this);
    removeFromParent();
    dispose();
}

void Callout::update(unsigned) {
    float cw = content_ ? itemWidth(*content_) : 0, ch = content_ ? itemHeight(*content_) : 0;
    saveMeasurements(cw + 2 * padding_, ch + 2 * padding_);
    if (content_) content_->setPosition(padding_, padding_);
    if (background_) sizeSkin(*background_, actualWidth(), actualHeight());
    position();
}

void Callout::position() {
    auto origin = origin_.lock();
    Stage* s = stage();
    if (!origin || !s || !parent()) return;
    if (auto* c = dynamic_cast<Control*>(origin.get())) c->validate();
    Rect o = origin->boundsIn(parent());
    float sw = float(s->stageWidth()), sh = float(s->stageHeight());
    float w = actualWidth(), h = actualHeight();
    float x = o.x + (o.width - w) / 2;
    float y = o.bottom();
    // Flips above only if it fits there: on a stage 600 high, an origin from 500 to 540 and a
    // callout 100 high give 400. If neither side fits, it stays below and the clamp pulls it up.
    if (y + h > sh && o.y - h >= 0) y = o.y - h;
    // The inner max keeps the upper bound from falling under 0, which std::clamp does not allow; a
    // callout wider than the stage starts at 0.
    x = std::clamp(x, 0.f, std::max(0.f, sw - w));
    y = std::clamp(y, 0.f, std::max(0.f, sh - h));
    setPosition(x, y);
}

}  // namespace platform
