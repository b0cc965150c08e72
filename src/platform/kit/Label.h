#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/kit/Control.h"
#include "platform/text/TextBlock.h"

namespace platform {

// A text: plain or simple HTML, in a text format, wrapping to its width when word wrap is on. A label
// takes no touches unless made touchable; with a style sheet and touchable, its links report touches.
class Label : public Control {
public:
    Label();
    explicit Label(std::string text);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const TextFormat& textFormat() const { return format_; }
    void setTextFormat(const TextFormat& format);
    bool wordWrap() const { return wrap_; }
    void setWordWrap(bool on);
    bool isHtml() const { return html_; }
    void setHtml(bool on);
    void setCondenseWhite(bool on);
    void setEmbedFonts(bool on);
    // A label that does not wrap ends in an ellipsis where its text is wider than the label.
    void setEllipsis(bool on);
    // A control's label: a word never breaks inside it, the text shrinks until its longest word fits instead.
    void setWholeWords(bool on);
    // A thin frame around the label's box; the text then stands frameMargin inside it on every side.
    void setBorder(bool on, Color color = 0x000000);
    float frameMargin() const;
    const std::shared_ptr<StyleSheet>& styleSheet() const { return sheet_; }
    void setStyleSheet(std::shared_ptr<StyleSheet> sheet);
    // The renderer the label shows its text with, made at set-up from this factory, else from the
    // default one (a theme may set it), else the kit's plain TextBlock.
    std::function<std::shared_ptr<TextBlock>()> textRendererFactory;
    static std::function<std::shared_ptr<TextBlock>()> defaultTextRendererFactory;
    TextBlock* textRenderer() const { return renderer_.get(); }

    // A touch released on a link (the href). Nothing is opened: what to do is the listener's choice.
    Signal<const std::string&> onLinkTouched;

    std::string ownText() const override;
    std::type_index styleClass() const override { return typeid(Label); }

protected:
    void initialize() override;
    void update(unsigned flags) override;

private:
    void onTouchEvent(TouchEvent& e);

    std::string text_;
    TextFormat format_;
    bool wrap_ = false, html_ = false, condense_ = false, embed_ = true, ellipsis_ = false, whole_ = false;
    std::shared_ptr<StyleSheet> sheet_;
    std::shared_ptr<TextBlock> renderer_;
    bool border_ = false;
    Color borderColor_ = 0;
    std::vector<std::shared_ptr<DisplayObject>> borderLines_;
    long long touchId_ = -1;
};

}  // namespace platform
