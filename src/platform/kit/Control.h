#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/scene/Container.h"
#include "platform/base/Signal.h"

namespace platform {

class LayoutData;

// What has to be brought up to date on a control's next validation. Setters raise these; validate()
// handles them all at once, so ten changes in one frame cost one pass.
namespace Invalid {
constexpr unsigned Data = 1, Layout = 2, Styles = 4, State = 8, Size = 16, All = 31;
}

constexpr float Unset = std::numeric_limits<float>::quiet_NaN();
inline bool isSet(float v) { return !std::isnan(v); }

// The base of every control of the kit. A control carries style names (set them before the control first
// reaches the stage); on that first addition, even while hidden, it sets itself up (initialize), then the
// theme styles it once by its names, then it validates whenever something is invalid.
//
// Sizes: an explicit size (setWidth/setHeight/setSize) always wins; otherwise the control measures itself
// and stays within its minimum and maximum. setWidth here sets the explicit width (it hides the display
// object's scaling setWidth on purpose: controls are resized, never stretched).
class Control : public Container {
public:
    Control();
    ~Control() override;

    // Style names in the order added; a repeated name is kept once. A name added after the control was
    // styled is stored but changes nothing.
    void addStyleName(const std::string& name);
    bool hasStyleName(const std::string& name) const;
    const std::vector<std::string>& styleNames() const { return styleNames_; }
    bool isInitialized() const { return initialized_; }

    void setWidth(float w);
    void setHeight(float h);
    void setSize(float w, float h);
    float explicitWidth() const { return explicitWidth_; }
    float explicitHeight() const { return explicitHeight_; }
    float minWidth() const { return minWidth_; }
    float minHeight() const { return minHeight_; }
    float maxWidth() const { return maxWidth_; }
    float maxHeight() const { return maxHeight_; }
    void setMinWidth(float v);
    void setMinHeight(float v);
    void setMaxWidth(float v);
    void setMaxHeight(float v);
    float actualWidth() const { return actualWidth_; }
    float actualHeight() const { return actualHeight_; }

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool on);

    // Where a parent's layout places this control (anchor distances, for one). Changing the data's
    // values asks the parent for a new layout.
    const std::shared_ptr<LayoutData>& layoutData() const { return layoutData_; }
    void setLayoutData(std::shared_ptr<LayoutData> data);

    void invalidate(unsigned flags = Invalid::All);
    bool isInvalid(unsigned flags = Invalid::All) const { return (flags_ & flags) != 0; }
    // Brings the control up to date now (sets it up first when it is on the stage but not yet set up).
    // Invalidations raised while validating wait for the next pass: a control never validates itself in
    // a loop.
    void validate();
    // Validates every invalid control on a stage, parents first. Runs before each frame draws; tests
    // call it to see the result of their changes.
    static void validateAll();

    // Which class's style functions style this control. Each kit class answers with itself, so a toggle
    // button is never styled by the button functions; a game class publishes a provider of its own by
    // overriding this with its own type.
    virtual std::type_index styleClass() const { return typeid(Control); }

    // A touch that a scrolling parent took over: forget it, without a release.
    virtual void cancelTouch(long long) {}
    static void cancelTouchesUnder(DisplayObject& root, long long id);

    Signal<> onResize;
    Signal<> onInitialize;  // after set-up and styling, once

    Rect localBounds() const override { return {0, 0, actualWidth_, actualHeight_}; }
    DisplayObject* hitTest(Point local) override;
    void draw(Renderer& renderer, const Matrix& toTarget, float alpha) override;

protected:
    // Set-up: makes the children, once, on the first addition to the stage.
    virtual void initialize() {}
    // Brings the control up to date for the given invalid flags.
    virtual void update(unsigned flags) { (void)flags; }
    // Records the measured size, with explicit sizes winning and min/max applied; true when it changed.
    bool saveMeasurements(float measuredWidth, float measuredHeight);
    // Whether touches on the control's own rectangle (not only on its children) hit it.
    void setHitsOwnArea(bool on) { hitsOwnArea_ = on; }
    // Puts a part into its slot: the old one leaves, the new one goes in at index (0: beneath the rest).
    void replaceChild(std::shared_ptr<DisplayObject>& slot, std::shared_ptr<DisplayObject> next, int index = 0);
    float clampWidth(float w) const;
    float clampHeight(float h) const;

private:
    void firstAdded();
    static void initializeChildren(Container& box);
    void enqueue();

    std::vector<std::string> styleNames_;
    bool initialized_ = false;
    bool validating_ = false;
    bool queued_ = false;
    bool enabled_ = true;
    bool hitsOwnArea_ = true;
    unsigned flags_ = Invalid::All;
    float explicitWidth_ = Unset, explicitHeight_ = Unset;
    float minWidth_ = 0, minHeight_ = 0;
    float maxWidth_ = std::numeric_limits<float>::infinity(), maxHeight_ = std::numeric_limits<float>::infinity();
    float actualWidth_ = 0, actualHeight_ = 0;
    std::shared_ptr<LayoutData> layoutData_;
    Signal<>::Id layoutDataListener_ = 0;
};

// The size a layout sees of any display object (a control is validated first).
float itemWidth(DisplayObject& o);
float itemHeight(DisplayObject& o);

}  // namespace platform
