/*
 * Lays out content against a view, works out how far it can scroll, and shows a part of it by
 * moving the content under a clip rectangle. update() runs the whole pass: room around the view,
 * content layout, measuring, limits, clamping, then applyScroll() and layoutChrome(). Drags go
 * through scrollToPosition(), while an animation writes the position itself on each clock step;
 * both end in applyScroll(). They share scrollX_ and scrollY_ with the limits maxX_ and maxY_,
 * which are known only after a layout, so a position asked for earlier waits for update().
 */
#include "platform/kit/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/FrameClock.h"

namespace platform {

ScrollContainer::ScrollContainer() {
    content_ = std::make_shared<LayoutGroup>();
    // The qualified call makes content_ a child of this container; the class's own add() would put
    // it into content_, that is, into itself.
    Container::add(content_);
    onTouch.connect([this](TouchEvent& e) { onTouchEvent(e); }, life());
}

// The bar and signs do not exist before this runs, which is why barShown(), applyScroll() and
// placeSigns() test them for null. They start hidden, and applyScroll() decides which of them
// show.
void ScrollContainer::initialize() {
    vBar_ = std::make_shared<ScrollBar>();
    vBar_->addStyleName(DefaultChildNameVerticalScrollBar);
    vBar_->setVisible(false);
    Container::add(vBar_);
    signAbove_ = std::make_shared<ScrollSign>(ScrollSign::Edge::Top);
    signBelow_ = std::make_shared<ScrollSign>(ScrollSign::Edge::Bottom);
    for (auto* sign : {signAbove_.get(), signBelow_.get()}) {
        sign->addStyleName(DefaultChildNameScrollSign);
        sign->setVisible(false);
    }
    Container::add(signAbove_);
    Container::add(signBelow_);
}

void ScrollContainer::setBackgroundSkin(std::shared_ptr<DisplayObject> skin) {
    if (skin == background_) return;
    if (background_) remove(background_.get());
    background_ = std::move(skin);
    // Only a skin that is not a Control lends its size to the container; otherwise the rectangle
    // is empty and measure() goes by the content alone.
    backgroundNatural_ =
        background_ && !dynamic_cast<Control*>(background_.get()) ? background_->localBounds() : Rect{};
    if (background_) Container::addAt(background_, 0);
    invalidate(Invalid::Styles);
}

void ScrollContainer::setPadding(float top, float right, float bottom, float left) {
    if (pad_.set(top, right, bottom, left)) invalidate(Invalid::Layout);
}

void ScrollContainer::setHorizontalScrollPolicy(ScrollPolicy p) {
    hPolicy_ = p;
    invalidate(Invalid::Layout);
}

void ScrollContainer::setVerticalScrollPolicy(ScrollPolicy p) {
    vPolicy_ = p;
    invalidate(Invalid::Layout);
}

void ScrollContainer::setScrollBarDisplayMode(ScrollBarDisplayMode m) {
    barMode_ = m;
    invalidate(Invalid::Layout);
}

void ScrollContainer::calculateViewPortOffsets(float& top, float& right, float& bottom, float& left) {
    top = pad_.top;
    right = pad_.right;
    bottom = pad_.bottom;
    left = pad_.left;
}

void ScrollContainer::layoutContent(float viewWidth, float viewHeight, float minViewWidth, float minViewHeight) {
    content_->setWidth(isSet(viewWidth) && hPolicy_ != ScrollPolicy::On ? viewWidth : Unset);
    // The height is fixed only when vertical scrolling is off. In the other policies it stays
    // Unset, so the content can grow past the view, and that excess becomes maxY_.
    content_->setHeight(isSet(viewHeight) && vPolicy_ == ScrollPolicy::Off ? viewHeight : Unset);
    // The content is at least as large as the view, so anchors to its far edges reach the view's edges.
    content_->setMinWidth(isSet(viewWidth) ? viewWidth : minViewWidth);
    content_->setMinHeight(isSet(viewHeight) ? viewHeight : minViewHeight);
    content_->validate();
}

float ScrollContainer::contentWidth() const { return content_->actualWidth(); }
float ScrollContainer::contentHeight() const { return content_->actualHeight(); }

void ScrollContainer::measure(float top, float right, float bottom, float left) {
    saveMeasurements(std::max(contentWidth() + left + right, backgroundNatural_.width),
                     std::max(contentHeight() + top + bottom, backgroundNatural_.height));
    // The view comes from actualWidth() after the measurements are saved, not from the content, so
    // size limits count: an actual width of 300 with 10 at each side gives 280.
    viewW_ = std::max(0.f, actualWidth() - left - right);
    viewH_ = std::max(0.f, actualHeight() - top - bottom);
}

bool ScrollContainer::barShown() const { return vBar_ && barMode_ == ScrollBarDisplayMode::Float && maxY_ > 0; }

void ScrollContainer::update(unsigned) {
    float t = 0, r = 0, b = 0, l = 0;
    calculateViewPortOffsets(t, r, b, l);
    float ew = explicitWidth(), eh = explicitHeight();
    // Unset is passed on when no explicit size was given, so the content is measured instead of
    // fitted.
    float vw = isSet(ew) ? std::max(0.f, ew - l - r) : Unset;
    float vh = isSet(eh) ? std::max(0.f, eh - t - b) : Unset;
    float minVW = std::max(0.f, minWidth() - l - r), minVH = std::max(0.f, minHeight() - t - b);
    layoutContent(vw, vh, minVW, minVH);
    measure(t, r, b, l);
    // Capped by a maximum size: lay out again at the width we really have (texts wrap to it), then measure
    // again, since wrapped text is taller and a container without a height of its own grows with it.
    if (!isSet(vw) && contentWidth() > viewW_ + 0.5f && hPolicy_ != ScrollPolicy::On) {
        layoutContent(viewW_, vh, viewW_, minVH);
        measure(t, r, b, l);
    }
    // Run again after each layout that can change the content's size, since both limits derive
    // from it.
    auto limits = [this] {
        maxX_ = hPolicy_ == ScrollPolicy::Off ? 0 : std::max(0.f, contentWidth() - viewW_);
        maxY_ = vPolicy_ == ScrollPolicy::Off ? 0 : std::max(0.f, contentHeight() - viewH_);
    };
    limits();
    // A bar over the content would hide the ends of its lines: the content gives the bar its own strip, as
    // wide again as the bar is, at the view's right.
    if (barShown() && hPolicy_ != ScrollPolicy::On) {
        // With a view 300 wide and a bar 8 wide, the content gets 284. measure() is not repeated:
        // the container keeps its size and viewW_ still spans the strip where the bar lies.
        float narrower = std::max(0.f, viewW_ - 2 * itemWidth(*vBar_));
        layoutContent(narrower, vh, narrower, minVH);
        limits();
    }
    // Taken over only now that the limits are known, so the clamp below can hold it within them.
    if (pending_) {
        pending_ = false;
        scrollX_ = pendingX_;
        scrollY_ = pendingY_;
    }
    // Content that has shrunk pulls the position back here, without onScroll or scrollChanged().
    scrollX_ = std::clamp(scrollX_, 0.f, maxX_);
    scrollY_ = std::clamp(scrollY_, 0.f, maxY_);
    offsetTop_ = t;
    offsetLeft_ = l;
    if (background_) sizeSkin(*background_, actualWidth(), actualHeight());
    applyScroll();
    layoutChrome();
}

void ScrollContainer::applyScroll() {
    content_->setPosition(offsetLeft_ - scrollX_, offsetTop_ - scrollY_);
    // The clip is in the content's own coordinates, so it moves against the content and stays
    // still on screen. With offsetTop_ 20 and scrollY_ 50 the content sits at -30 and the clip
    // starts at 50, which is 20 again.
    content_->setClipRect(Rect{scrollX_, scrollY_, viewW_, viewH_});
    if (vBar_) {
        bool show = barShown();
        vBar_->setVisible(show);
        if (show) {
            vBar_->setHeight(viewH_);
            vBar_->setRange(scrollY_, maxY_, viewH_);
            vBar_->setPosition(offsetLeft_ + viewW_ - itemWidth(*vBar_), offsetTop_);
            Container::setChildIndex(vBar_.get(), numChildren() - 1);
        }
    }
    placeSigns();
}

void ScrollContainer::placeSigns() {
    if (!signAbove_ || !signBelow_) return;
    // Half a pixel of slack: a position that only rounding keeps from the end counts as the end.
    const bool scrolls = maxY_ > 0 && !barShown();
    // With maxY_ 100, position 0 shows only the lower sign, 100 only the upper one, and 40 both.
    signAbove_->setVisible(scrolls && scrollY_ > 0.5f);
    signBelow_->setVisible(scrolls && scrollY_ < maxY_ - 0.5f);
    for (auto* sign : {signAbove_.get(), signBelow_.get()}) {
        if (!sign->visible()) continue;
        sign->setWidth(viewW_);
        float h = itemHeight(*sign);
        sign->setPosition(offsetLeft_, sign == signAbove_.get() ? offsetTop_ : offsetTop_ + viewH_ - h);
        Container::setChildIndex(sign, numChildren() - 1);
    }
}

void ScrollContainer::scrollToPosition(float horizontal, float vertical, double duration) {
    stopAnimation();
    if (!isInitialized() || !onStage()) {
        // Not laid out yet: the limits are unknown, so the position waits for the first layout.
        pending_ = true;
        pendingX_ = horizontal;
        pendingY_ = vertical;
        invalidate(Invalid::Layout);
        return;
    }
    // Brings the limits up to date before the position is clamped to them.
    if (isInvalid()) validate();
    horizontal = std::clamp(horizontal, 0.f, maxX_);
    vertical = std::clamp(vertical, 0.f, maxY_);
    if (duration <= 0) {
        if (horizontal == scrollX_ && vertical == scrollY_) return;
        scrollX_ = horizontal;
        scrollY_ = vertical;
        applyScroll();
        scrollChanged();
        onScroll.emit();
        return;
    }
    float fromX = scrollX_, fromY = scrollY_;
    // The clock runs a copy of the listener each step, so the time so far lives outside it.
    auto elapsed = std::make_shared<double>(0);
    animation_ = FrameClock::main().onAdvance(life(), [=, this](double step) {
        *elapsed += step;
        double t = std::min(1.0, *elapsed / duration);
        // Halfway through the time, t is 0.5 and 1 - 0.125 = 0.875 of the distance is done.
        double eased = 1 - std::pow(1 - t, 3);  // ease out: fast start, gentle stop
        scrollX_ = float(fromX + (horizontal - fromX) * eased);
        scrollY_ = float(fromY + (vertical - fromY) * eased);
        applyScroll();
        scrollChanged();
        onScroll.emit();
        // Also clears animation_, so isScrolling() stops reporting the animation.
        if (t >= 1) stopAnimation();
    });
}

void ScrollContainer::stopAnimation() {
    if (!animation_) return;
    FrameClock::main().removeListener(animation_);
    animation_ = 0;
}

void ScrollContainer::onTouchEvent(TouchEvent& e) {
    switch (e.phase) {
        case TouchPhase::Began:
            // One touch is followed at a time; others are ignored until it ends.
            if (touchId_ >= 0) return;
            touchId_ = e.id;
            touchStart_ = e.stage;
            startX_ = scrollX_;
            startY_ = scrollY_;
            dragging_ = false;
            stopAnimation();
            return;
        case TouchPhase::Moved: {
            if (e.id != touchId_) return;
            float dx = e.stage.x - touchStart_.x, dy = e.stage.y - touchStart_.y;
            // Only an axis with room to scroll can start a drag, and the finger must move more
            // than the threshold: 10 is still a tap, 11 scrolls.
            if (!dragging_ &&
                ((maxY_ > 0 && std::fabs(dy) > DragThreshold) || (maxX_ > 0 && std::fabs(dx) > DragThreshold))) {
                dragging_ = true;
                // From here the finger scrolls: rows and buttons under it forget this touch.
                cancelTouchesUnder(*content_, e.id);
            }
            if (dragging_) {
                // Measured from where the touch began, not from the last move, so clamped moves
                // add up no error. A finger 30 higher than at the start turns a startY_ of 50 into
                // 80.
                scrollToPosition(maxX_ > 0 ? startX_ - dx : scrollX_, maxY_ > 0 ? startY_ - dy : scrollY_);
                e.stopPropagation();
            }
            return;
        }
        case TouchPhase::Ended:
            if (e.id != touchId_) return;
            touchId_ = -1;
            // The end of a plain tap is left to travel on; only a drag keeps it.
            if (dragging_) e.stopPropagation();
            dragging_ = false;
            return;
        case TouchPhase::Hover: return;
    }
}

}  // namespace platform
