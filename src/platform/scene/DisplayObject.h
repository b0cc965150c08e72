#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/base/Lifetime.h"
#include "platform/base/LiveCount.h"
#include "platform/base/Signal.h"
#include "platform/input/Touch.h"

namespace platform {

class Container;
class Filter;
class Renderer;
class Stage;

// Something on the display list. Owned by its parent through a shared_ptr (see Container); anyone else
// keeps a weak_ptr, or a shared_ptr that stays safe to use after dispose (a disposed object does nothing).
// Listeners and clock work bound to life() stop when the object is disposed or destroyed.
//
// Transform order: pivot, scale (negative mirrors), rotation (radians, clockwise on screen), then position.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    // Display objects alive now, on the display list or not.
    static std::int64_t alive() { return LiveCount<DisplayObject>::alive(); }

    float x() const { return x_; }
    float y() const { return y_; }
    void setX(float v) { set(x_, v); }
    void setY(float v) { set(y_, v); }
    void setPosition(float x, float y) {
        setX(x);
        setY(y);
    }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScaleX(float v) { set(scaleX_, v); }
    void setScaleY(float v) { set(scaleY_, v); }
    void setScale(float v) {
        setScaleX(v);
        setScaleY(v);
    }
    float rotation() const { return rotation_; }
    void setRotation(float radians) { set(rotation_, radians); }
    float pivotX() const { return pivotX_; }
    float pivotY() const { return pivotY_; }
    void setPivot(float x, float y) {
        set(pivotX_, x);
        set(pivotY_, y);
    }
    float alpha() const { return alpha_; }
    void setAlpha(float v) { set(alpha_, v < 0 ? 0 : (v > 1 ? 1 : v)); }
    bool visible() const { return visible_; }
    void setVisible(bool v);
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Size of the bounds in the parent's space (so transforms count). Setting one changes the scale.
    float width() const { return bounds().width; }
    float height() const { return bounds().height; }
    void setWidth(float w);
    void setHeight(float h);

    // Own content rectangle, in own coordinates (children included for containers).
    virtual Rect localBounds() const { return {}; }
    Rect bounds() const;  // in the parent's space
    Rect boundsIn(const DisplayObject* space) const;  // in any object's space; null means the stage

    Matrix transform() const;  // own space -> parent space
    Matrix transformTo(const DisplayObject* space) const;  // own space -> space (null: the stage / root)
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;

    Container* parent() const { return parent_; }
    Stage* stage() const;  // null while not on a stage
    bool onStage() const { return stage() != nullptr; }
    void removeFromParent(bool dispose = false);

    // Ends the object: detaches it from its parent, disposes children, ends its life (listeners bound
    // to it stop) and drops its filter. Safe to call twice; a disposed object draws and hits nothing.
    virtual void dispose();
    bool isDisposed() const { return disposed_; }
    const Lifetime& lifetime() const { return life_; }
    std::weak_ptr<void> life() const { return life_.watch(); }

    // Touches and taps. A touch swallower catches every touch that reaches it in hit order, even outside
    // its bounds (modal overlays and busy screens block everything below them).
    Signal<TouchEvent&> onTouch;
    Signal<TapEvent&> onTap;
    Signal<> onAddedToStage;
    Signal<> onRemovedFromStage;
    void setSwallowsTouches(bool v) { swallowsTouches_ = v; }
    bool swallowsTouches() const { return swallowsTouches_; }
    // The topmost visible, touchable object under p (p in own coordinates), or null.
    virtual DisplayObject* hitTest(Point local);

    // Text hooks: labels, buttons and rows answer with their own text so the headless driver can find and
    // read them; text inputs say so and take text.
    virtual std::string ownText() const { return {}; }
    virtual bool isTextInput() const { return false; }
    virtual void setInputText(const std::string&) {}
    virtual void focusInput();  // takes the stage's text focus
    virtual void handleTextInput(const std::string&) {}  // typed text while focused
    virtual void handleKey(Key) {}  // editing keys while focused

    // One filter (glow, drop shadow); the object is then drawn once into a texture and that texture is
    // reused until something inside changes.
    void setFilter(std::shared_ptr<Filter> filter);
    const std::shared_ptr<Filter>& filter() const { return filter_; }

    // Draws only what falls inside this rectangle of own coordinates (scroll regions); hits outside
    // it miss the object's content too. A turned clip clips to its bounding box on screen.
    void setClipRect(std::optional<Rect> r);
    const std::optional<Rect>& clipRect() const { return clipRect_; }

    // Tells the object that what it draws changed (setters do this themselves); filters re-render.
    void markChanged();
    std::uint64_t changeCount() const { return changes_; }

    // The renderer's side: draws own content with the given transform (own -> target) and alpha.
    virtual void draw(Renderer& renderer, const Matrix& toTarget, float alpha);

protected:
    virtual void drawContent(Renderer&, const Matrix&, float) {}
    // Hit test of own content only (not children); p in own coordinates.
    virtual bool hitsContent(Point local) const { return localBounds().contains(local); }

private:
    friend class Container;
    // Where an object sits changes its parent's picture, not its own (a cached filter picture stays).
    void set(float& field, float v);
    void drawFiltered(Renderer& renderer, const Matrix& toTarget, float alpha);

    float x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, pivotX_ = 0, pivotY_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool touchable_ = true;
    bool swallowsTouches_ = false;
    bool disposed_ = false;
    std::string name_;
    Container* parent_ = nullptr;
    Lifetime life_;
    std::uint64_t changes_ = 0;
    std::shared_ptr<Filter> filter_;
    std::optional<Rect> clipRect_;
    struct FilterCache;
    std::shared_ptr<FilterCache> filterCache_;
    [[no_unique_address]] LiveCount<DisplayObject> counted_;
};

}  // namespace platform
