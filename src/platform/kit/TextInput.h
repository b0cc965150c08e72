#pragma once

#include <memory>
#include <string>

#include "platform/kit/Control.h"
#include "platform/layout/Padding.h"
#include "platform/scene/Quad.h"
#include "platform/text/TextBlock.h"

namespace platform {

// A one-line field the player types into: a background skin, paddings, the text (or dots for a
// password), a prompt shown while it is empty, a maximum length in characters, and editable or
// read-only. A tap gives it the keyboard focus (and starts SDL text input); onChange fires on every
// change of the text, onEnter on the Enter key.
class TextInput : public Control {
public:
    TextInput();

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& prompt() const { return prompt_; }
    void setPrompt(std::string prompt);
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n);  // 0: no limit
    bool displayAsPassword() const { return password_; }
    void setDisplayAsPassword(bool on);
    bool isEditable() const { return editable_; }
    void setEditable(bool on);

    void setBackgroundSkin(std::shared_ptr<DisplayObject> skin);
    void setPadding(float all) { setPadding(all, all, all, all); }
    void setPadding(float top, float right, float bottom, float left);
    void setTextFormat(const TextFormat& format);
    const TextFormat& textFormat() const { return format_; }
    void setPromptFormat(const TextFormat& format);
    void setEmbedFonts(bool on);

    bool hasFocus() const;
    void setFocus();
    void clearFocus();

    Signal<> onChange;
    Signal<> onEnter;

    // Driver and keyboard hooks.
    std::string ownText() const override;
    bool isTextInput() const override { return true; }
    void setInputText(const std::string& text) override;
    void focusInput() override;
    void handleTextInput(const std::string& text) override;
    void handleKey(Key key) override;

    void draw(Renderer& renderer, const Matrix& toTarget, float alpha) override;
    std::type_index styleClass() const override { return typeid(TextInput); }

protected:
    void initialize() override;
    void update(unsigned flags) override;

private:
    std::string shown() const;
    void onTouchEvent(TouchEvent& e);

    std::string text_, prompt_;
    int maxChars_ = 0;
    bool password_ = false, editable_ = true, embed_ = true;
    TextFormat format_, promptFormat_;
    bool promptFormatSet_ = false;
    Padding pad_;
    std::shared_ptr<DisplayObject> background_;
    std::shared_ptr<TextBlock> textBlock_, promptBlock_;
    std::shared_ptr<Quad> caret_;
    long long touchId_ = -1;
};

// The number of characters (code points) of a UTF-8 text, and its first n characters.
std::size_t utf8Length(const std::string& s);
std::string utf8Prefix(const std::string& s, std::size_t n);

}  // namespace platform
