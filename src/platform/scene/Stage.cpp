#include "platform/scene/Stage.h"

#include <cmath>

#include "platform/anim/FrameClock.h"
#include "platform/render/Renderer.h"

namespace platform {

Stage::Stage(std::shared_ptr<RenderBackend> backend, int width, int height)
    : backend_(std::move(backend)), width_(width), height_(height) {
    seenGeneration_ = backend_ ? backend_->generation() : 0;
}

Stage::~Stage() {
    // The clock's stop belonged to this stage; a stage made after it starts with a running clock.
    if (stopped_) FrameClock::main().start();
}

void Stage::setSize(int width, int height) {
    width_ = width;
    height_ = height;
    markChanged();
}

void Stage::ensureContext() {
    if (!backend_) return;
    if (backend_->contextLost()) backend_->recreate();
    if (backend_->generation() != seenGeneration_) {
        seenGeneration_ = backend_->generation();
        // Textures restore themselves on their next draw; the game may want to close what cannot.
        onContextCreated.emit();
    }
}

void Stage::render() {
    if (!backend_) return;
    ensureContext();
    backend_->beginFrame(width_, height_, background_);
    Renderer renderer(backend_);
    draw(renderer, transform(), 1);
    renderer.flush();
    backend_->endFrame();
    drawCalls_ = renderer.drawCalls();
}

Bitmap Stage::drawToBitmap(DisplayObject& object, float scale) {
    if (!backend_ || !(scale > 0)) return {};
    ensureContext();
    Rect b = object.localBounds();
    int w = int(std::ceil(b.width * scale)), h = int(std::ceil(b.height * scale));
    if (w <= 0 || h <= 0) return {};
    backend_->beginOffscreen(w, h);
    Renderer renderer(backend_);
    object.draw(renderer, Matrix{scale, 0, 0, scale, -b.x * scale, -b.y * scale}, 1);
    renderer.flush();
    return backend_->endOffscreen();
}

void Stage::stop() {
    stopped_ = true;
    FrameClock::main().stop();
    // Touches in progress end nowhere: nothing gets a late end after the stage comes back.
    touches_.clear();
}

void Stage::start() {
    stopped_ = false;
    FrameClock::main().start();
}

namespace {

// Every object from target up to the root, held: a handler may remove or dispose any of them.
std::vector<std::shared_ptr<DisplayObject>> pathOf(DisplayObject* target) {
    std::vector<std::shared_ptr<DisplayObject>> path;
    for (DisplayObject* o = target; o; o = o->parent())
        if (auto held = o->weak_from_this().lock()) path.push_back(held);
    return path;
}

}  // namespace

void Stage::deliver(DisplayObject* target, TouchEvent& event) {
    for (auto& o : pathOf(target)) {
        if (o->isDisposed()) continue;
        o->onTouch.emit(event);
        if (event.propagationStopped) break;
    }
}

void Stage::touch(long long id, TouchPhase phase, Point p) {
    if (stopped_ || isDisposed()) return;
    TouchEvent event;
    event.id = id;
    event.phase = phase;
    event.stage = p;
    switch (phase) {
        case TouchPhase::Hover: {
            DisplayObject* hit = hitTest(globalToLocal(p));
            if (!hit) return;
            event.target = hit;
            deliver(hit, event);
            return;
        }
        case TouchPhase::Began: touchBegan(event); return;
        case TouchPhase::Moved: touchMoved(event); return;
        case TouchPhase::Ended: touchEnded(event); return;
    }
}

// A new touch is followed from the object under it, or from nothing when it lands on empty stage.
void Stage::touchBegan(TouchEvent& event) {
    DisplayObject* hit = hitTest(globalToLocal(event.stage));
    ActiveTouch t;
    t.start = event.stage;
    if (hit) t.target = hit->weak_from_this();
    touches_[event.id] = t;
    if (!hit) return;
    event.target = hit;
    deliver(hit, event);
}

// A move goes to the object the touch began on; moving too far makes it no longer a tap.
void Stage::touchMoved(TouchEvent& event) {
    auto it = touches_.find(event.id);
    if (it == touches_.end()) return;
    Point p = event.stage;
    if (std::hypot(p.x - it->second.start.x, p.y - it->second.start.y) > tapSlop) it->second.tapCandidate = false;
    auto target = it->second.target.lock();
    if (!target || target->isDisposed()) return;
    event.target = target.get();
    deliver(target.get(), event);
}

void Stage::touchEnded(TouchEvent& event) {
    auto it = touches_.find(event.id);
    if (it == touches_.end()) return;
    ActiveTouch t = it->second;
    touches_.erase(it);
    auto target = t.target.lock();
    if (!target || target->isDisposed()) return;
    event.target = target.get();
    deliver(target.get(), event);
    Point p = event.stage;
    if (!t.tapCandidate || std::hypot(p.x - t.start.x, p.y - t.start.y) > tapSlop) return;
    tapIfStillOver(target, p);
}

// A tap counts only when it ends over the object it began on (or inside it).
void Stage::tapIfStillOver(const std::shared_ptr<DisplayObject>& target, Point p) {
    DisplayObject* hit = hitTest(globalToLocal(p));
    auto* box = dynamic_cast<Container*>(target.get());
    if (hit != target.get() && !(box && box->contains(hit))) return;
    if (target->isDisposed() || !target->onStage()) return;
    TapEvent tap;
    tap.stage = p;
    tap.target = target.get();
    for (auto& o : pathOf(target.get())) {
        if (o->isDisposed()) continue;
        o->onTap.emit(tap);
        if (tap.propagationStopped) break;
    }
}

void Stage::key(Key k) {
    // Editing keys go to the focused text input; the device keys always reach the game's handler.
    bool deviceKey = k == Key::Back || k == Key::Menu || k == Key::Search;
    if (!deviceKey) {
        if (auto f = focus_.lock(); f && !f->isDisposed() && f->onStage()) {
            runGuarded([&] { f->handleKey(k); });
            return;
        }
    }
    if (onKey) runGuarded([&] { onKey(k); });
}

void Stage::textInput(const std::string& text) {
    if (auto f = focus_.lock(); f && !f->isDisposed() && f->onStage()) runGuarded([&] { f->handleTextInput(text); });
}

void Stage::setFocus(const std::shared_ptr<DisplayObject>& object) { focus_ = object; }

DisplayObject* Stage::focus() const {
    auto f = focus_.lock();
    return f && !f->isDisposed() ? f.get() : nullptr;
}

void Stage::disposeContext() {
    if (backend_) backend_->loseContext();
}

void Stage::recreateContext() { ensureContext(); }

}  // namespace platform
