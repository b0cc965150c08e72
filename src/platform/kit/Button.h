#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/kit/Control.h"
#include "platform/layout/Padding.h"
#include "platform/layout/Layout.h"
#include "platform/text/TextBlock.h"

namespace platform {

enum class ButtonState { Up, Down, Hover, Disabled };
enum class IconPosition { Left, Right, Top, Bottom };

// A push button: a skin per state (down, hover and disabled fall back to up), an optional icon per state,
// a label. Paddings and a gap place icon and label, aligned in the button. onTriggered fires on a touch
// that began on the button and ends inside it.
class Button : public Control {
public:
    Button();
    explicit Button(std::string label);

    const std::string& label() const { return label_; }
    void setLabel(std::string text);
    void setLabelFormat(const TextFormat& format);
    const TextFormat& labelFormat() const { return labelFormat_; }
    void setWordWrap(bool on);
    void setEmbedFonts(bool on);
    // The label's words never break inside them: the label shrinks until its longest word fits the button
    // (a button given a width that does not wrap: until the whole label fits).
    void setWholeWords(bool on);

    void setSkin(ButtonState state, std::shared_ptr<DisplayObject> skin);
    void setDefaultSkin(std::shared_ptr<DisplayObject> skin) { setSkin(ButtonState::Up, std::move(skin)); }
    void setDownSkin(std::shared_ptr<DisplayObject> skin) { setSkin(ButtonState::Down, std::move(skin)); }
    void setIcon(ButtonState state, std::shared_ptr<DisplayObject> icon);
    void setDefaultIcon(std::shared_ptr<DisplayObject> icon) { setIcon(ButtonState::Up, std::move(icon)); }
    // The skin or icon showing now (null when none).
    DisplayObject* currentSkin() const { return currentSkin_; }
    DisplayObject* currentIcon() const { return currentIcon_; }

    void setPadding(float all) { setPadding(all, all, all, all); }
    void setPadding(float top, float right, float bottom, float left);
    float paddingTop() const { return pad_.top; }
    float paddingRight() const { return pad_.right; }
    float paddingBottom() const { return pad_.bottom; }
    float paddingLeft() const { return pad_.left; }
    void setGap(float gap);
    float gap() const { return gap_; }
    void setIconPosition(IconPosition p);
    IconPosition iconPosition() const { return iconPosition_; }
    void setHorizontalAlign(HorizontalAlign a);
    void setVerticalAlign(VerticalAlign a);

    ButtonState currentState() const { return state_; }
    void setEnabled(bool on) override;

    Signal<> onTriggered;

    std::string ownText() const override { return visible() ? label_ : std::string(); }
    std::type_index styleClass() const override { return typeid(Button); }
    void cancelTouch(long long id) override;

protected:
    void initialize() override;
    void update(unsigned flags) override;
    // What a completed tap does (a toggle button also flips).
    virtual void trigger();
    // The skin or icon for the state; toggle buttons look at their selection too.
    virtual DisplayObject* skinFor(ButtonState state) const;
    virtual DisplayObject* iconFor(ButtonState state) const;
    void setState(ButtonState s);
    void swapChild(std::shared_ptr<DisplayObject>& slot, std::shared_ptr<DisplayObject> next, bool below);
    DisplayObject* pick(const std::map<ButtonState, std::shared_ptr<DisplayObject>>& by, ButtonState s) const;

    std::map<ButtonState, std::shared_ptr<DisplayObject>> skins_, icons_;
    // Each skin's own size when it was given: a picture skin (an arrow) sizes the button.
    std::map<const DisplayObject*, Rect> natural_;

private:
    void onTouchEvent(TouchEvent& e);
    bool inside(Point stagePoint);
    void refreshLook();
    Rect naturalSkinSize() const;

    std::string label_;
    TextFormat labelFormat_;
    bool wrap_ = false, embed_ = true, whole_ = false;
    std::shared_ptr<TextBlock> text_;
    DisplayObject* currentSkin_ = nullptr;
    DisplayObject* currentIcon_ = nullptr;
    Padding pad_;
    float gap_ = 0;
    IconPosition iconPosition_ = IconPosition::Left;
    HorizontalAlign hAlign_ = HorizontalAlign::Center;
    VerticalAlign vAlign_ = VerticalAlign::Middle;
    ButtonState state_ = ButtonState::Up;
    long long touchId_ = -1;
};

}  // namespace platform
