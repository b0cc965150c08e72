#pragma once

#include "platform/layout/Padding.h"
#include <memory>
#include <string>

#include "platform/layout/LayoutGroup.h"
#include "platform/kit/ScrollBar.h"
#include "platform/kit/ScrollSign.h"

namespace platform {

enum class ScrollPolicy { Auto, On, Off };
enum class ScrollBarDisplayMode { Float, None };

// A view on content that may be larger: a background skin, a layout for the content, scroll policies
// per axis, a vertical scroll bar (style name "vertical-scroll-bar") shown or hidden, scrolling to a
// position at once or animated on the frame clock, and drag scrolling. A drag that scrolls takes the
// touch from the rows and buttons under it, so they neither press nor trigger.
//
// A view that scrolls vertically always says so: with its bar shown the content is laid out beside the
// bar, never under it; with the bar turned off a sign (style name "scroll-sign") lies over the bottom edge
// while more content is below and over the top edge while more is above.
//
// add()/make() put children into the scrolled content.
class ScrollContainer : public Control {
public:
    static constexpr const char* DefaultChildNameVerticalScrollBar = "vertical-scroll-bar";
    static constexpr const char* DefaultChildNameScrollSign = "scroll-sign";
    // How far a finger moves before it scrolls rather than taps.
    static constexpr float DragThreshold = 10;

    ScrollContainer();

    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> child) {
        return content_->add(std::move(child));
    }
    template <class T>
    std::shared_ptr<T> addAt(std::shared_ptr<T> child, int index) {
        return content_->addAt(std::move(child), index);
    }
    template <class T, class... Args>
    std::shared_ptr<T> make(Args&&... args) {
        return content_->add(std::make_shared<T>(std::forward<Args>(args)...));
    }
    const std::shared_ptr<LayoutGroup>& content() const { return content_; }

    void setLayout(std::shared_ptr<Layout> layout) { content_->setLayout(std::move(layout)); }
    const std::shared_ptr<Layout>& layout() const { return content_->layout(); }
    void setBackgroundSkin(std::shared_ptr<DisplayObject> skin);
    const std::shared_ptr<DisplayObject>& backgroundSkin() const { return background_; }
    void setPadding(float all) { setPadding(all, all, all, all); }
    void setPadding(float top, float right, float bottom, float left);
    float paddingTop() const { return pad_.top; }
    float paddingRight() const { return pad_.right; }
    float paddingBottom() const { return pad_.bottom; }
    float paddingLeft() const { return pad_.left; }

    void setHorizontalScrollPolicy(ScrollPolicy p);
    void setVerticalScrollPolicy(ScrollPolicy p);
    void setScrollBarDisplayMode(ScrollBarDisplayMode m);
    const std::shared_ptr<ScrollBar>& verticalScrollBar() const { return vBar_; }
    // The signs of more content above and below the view (shown only while the bar is not).
    const std::shared_ptr<ScrollSign>& moreAboveSign() const { return signAbove_; }
    const std::shared_ptr<ScrollSign>& moreBelowSign() const { return signBelow_; }

    float horizontalScrollPosition() const { return scrollX_; }
    float verticalScrollPosition() const { return scrollY_; }
    float maxHorizontalScrollPosition() const { return maxX_; }
    float maxVerticalScrollPosition() const { return maxY_; }
    // Positions are clamped to what the content allows; duration 0 scrolls at once.
    void scrollToPosition(float horizontal, float vertical, double duration = 0);
    void setVerticalScrollPosition(float v) { scrollToPosition(scrollX_, v); }
    void setHorizontalScrollPosition(float v) { scrollToPosition(v, scrollY_); }
    bool isScrolling() const { return dragging_ || animation_ != 0; }

    Signal<> onScroll;

    std::type_index styleClass() const override { return typeid(ScrollContainer); }

protected:
    void initialize() override;
    void update(unsigned flags) override;
    // Room taken around the view (padding; panels add their header and footer).
    virtual void calculateViewPortOffsets(float& top, float& right, float& bottom, float& left);
    // Lays out the content for a view of the given size (Unset: measure); lists lay out their rows here.
    virtual void layoutContent(float viewWidth, float viewHeight, float minViewWidth, float minViewHeight);
    // The content's size after layoutContent.
    virtual float contentWidth() const;
    virtual float contentHeight() const;
    // Called after the view has its final size, for the parts around it (a panel's header and footer).
    virtual void layoutChrome() {}
    virtual void scrollChanged() {}
    float viewWidth() const { return viewW_; }
    float viewHeight() const { return viewH_; }
    void applyScroll();

private:
    void onTouchEvent(TouchEvent& e);
    void stopAnimation();
    void measure(float top, float right, float bottom, float left);
    bool barShown() const;
    void placeSigns();

    std::shared_ptr<LayoutGroup> content_;
    std::shared_ptr<DisplayObject> background_;
    Rect backgroundNatural_;  // a picture background gives a container without a size its own
    std::shared_ptr<ScrollBar> vBar_;
    std::shared_ptr<ScrollSign> signAbove_, signBelow_;
    Padding pad_;
    ScrollPolicy hPolicy_ = ScrollPolicy::Auto, vPolicy_ = ScrollPolicy::Auto;
    ScrollBarDisplayMode barMode_ = ScrollBarDisplayMode::Float;
    float scrollX_ = 0, scrollY_ = 0, maxX_ = 0, maxY_ = 0;
    float viewW_ = 0, viewH_ = 0, offsetTop_ = 0, offsetLeft_ = 0;
    long long touchId_ = -1;
    Point touchStart_;
    float startX_ = 0, startY_ = 0;
    bool dragging_ = false;
    std::uint64_t animation_ = 0;
    // A position asked for before the content was laid out (a saved position on a new view).
    bool pending_ = false;
    float pendingX_ = 0, pendingY_ = 0;
};

}  // namespace platform
