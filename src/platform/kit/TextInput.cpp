/*
 * Edits a line of text at its end, with a prompt for when it is empty and a caret for when it has
 * the focus. Typed text, backspace and scripted input all lead to setText(), which applies the
 * length limit and emits onChange. Focus belongs to the stage, and SDL text input is switched on
 * and off along with it. update() lays out text, prompt and caret, which exist from initialize()
 * on.
 */
#include "platform/kit/TextInput.h"

#include <algorithm>
#include <SDL.h>

#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Stage.h"

namespace platform {

std::size_t utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string utf8Prefix(const std::string& s, std::size_t n) {
    std::size_t count = 0, i = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Stops at the lead byte of the character after the n-th, so no character is cut in
            // half. A text with n characters or fewer comes back whole.
            if (count == n) break;
            ++count;
        }
    }
    return s.substr(0, i);
}

TextInput::TextInput() {
    onTouch.connect([this](TouchEvent& e) { onTouchEvent(e); }, life());
    // Leaving the stage gives up the focus, so the stage keeps no focus on a field that is gone
    // from it.
    onRemovedFromStage.connect([this] { clearFocus(); }, life());
}

void TextInput::initialize() {
    textBlock_ = std::make_shared<TextBlock>();
    promptBlock_ = std::make_shared<TextBlock>();
    caret_ = std::make_shared<Quad>(2, 10, 0xFFFFFF);
    caret_->setVisible(false);
    for (auto& o :
         {std::static_pointer_cast<DisplayObject>(textBlock_), std::static_pointer_cast<DisplayObject>(promptBlock_),
          std::static_pointer_cast<DisplayObject>(caret_)}) {
        // The parts must not take touches, so that a tap lands on the field itself; the caret is
        // added last and draws on top.
        o->setTouchable(false);
        add(o);
    }
}

void TextInput::setText(std::string text) {
    // The cut comes before the comparison, so typing into a full field changes nothing and emits
    // no onChange.
    if (maxChars_ > 0 && utf8Length(text) > std::size_t(maxChars_)) text = utf8Prefix(text, std::size_t(maxChars_));
    if (text == text_) return;
    text_ = std::move(text);
    invalidate(Invalid::Data);
    onChange.emit();
}

void TextInput::setPrompt(std::string prompt) {
    prompt_ = std::move(prompt);
    invalidate(Invalid::Data);
}

void TextInput::setMaxChars(int n) {
    maxChars_ = std::max(0, n);
    // Setting the same text again makes setText() shorten it to the new limit and report the
    // change.
    if (maxChars_ > 0 && utf8Length(text_) > std::size_t(maxChars_)) setText(text_);
}

void TextInput::setDisplayAsPassword(bool on) {
    password_ = on;
    invalidate(Invalid::Data);
}

void TextInput::setEditable(bool on) {
    editable_ = on;
    if (!on) clearFocus();
    invalidate(Invalid::State);
}

void TextInput::setBackgroundSkin(std::shared_ptr<DisplayObject> skin) { replaceChild(background_, std::move(skin)); }

void TextInput::setPadding(float top, float right, float bottom, float left) {
    if (pad_.set(top, right, bottom, left)) invalidate(Invalid::Layout);
}

void TextInput::setTextFormat(const TextFormat& format) {
    format_ = format;
    invalidate(Invalid::Styles);
}

void TextInput::setPromptFormat(const TextFormat& format) {
    promptFormat_ = format;
    promptFormatSet_ = true;
    invalidate(Invalid::Styles);
}

void TextInput::setEmbedFonts(bool on) {
    embed_ = on;
    invalidate(Invalid::Styles);
}

std::string TextInput::shown() const {
    if (!password_) return text_;
    // One dot a character, not a byte, so a password's length shows truly.
    std::string dots;
    for (std::size_t i = 0, n = utf8Length(text_); i < n; ++i) dots += "\xE2\x80\xA2";
    return dots;
}

std::string TextInput::ownText() const {
    if (!visible()) return {};
    return text_.empty() ? std::string() : shown();
}

bool TextInput::hasFocus() const {
    Stage* s = stage();
    return s && s->focus() == this;
}

void TextInput::setFocus() {
    if (!editable_ || !isEnabled() || !stage()) return;
    // The base version is named explicitly: this class's focusInput() calls setFocus(), and a
    // virtual call would recurse without end.
    DisplayObject::focusInput();
    SDL_StartTextInput();
    invalidate(Invalid::State);
}

void TextInput::clearFocus() {
    Stage* s = stage();
    // SDL text input is global, so it stops only if this field holds the focus; otherwise another
    // field could lose its typing.
    if (s && s->focus() == this) {
        s->setFocus(nullptr);
        SDL_StopTextInput();
    }
    invalidate(Invalid::State);
}

void TextInput::focusInput() { setFocus(); }

void TextInput::setInputText(const std::string& text) {
    // What a player cannot type into, a script cannot either.
    if (!editable_ || !isEnabled()) return;
    setText(text);
}

void TextInput::handleTextInput(const std::string& text) {
    if (!editable_ || !isEnabled()) return;
    setText(text_ + text);
}

void TextInput::handleKey(Key key) {
    if (!editable_ || !isEnabled()) return;
    if (key == Key::Backspace && !text_.empty()) {
        std::size_t n = utf8Length(text_);
        // Removes a whole character, which may be several bytes.
        setText(utf8Prefix(text_, n - 1));
    } else if (key == Key::Enter) {
        onEnter.emit();
    }
}

void TextInput::onTouchEvent(TouchEvent& e) {
    // Remembers the first finger, so the end of another one does not give the focus.
    if (e.phase == TouchPhase::Began && touchId_ < 0) touchId_ = e.id;
    if (e.phase != TouchPhase::Ended || e.id != touchId_) return;
    touchId_ = -1;
    Stage* s = stage();
    if (!s) return;
    // Tested where the finger lifts, not where it went down: sliding off the field before release
    // leaves the focus alone.
    DisplayObject* hit = s->hitTest(s->globalToLocal(e.stage));
    if (hit == this || (hit && contains(hit))) setFocus();
}

void TextInput::update(unsigned) {
    if (!textBlock_) return;
    textBlock_->setFormat(format_);
    textBlock_->setEmbedFonts(embed_);
    textBlock_->setText(shown());
    promptBlock_->setFormat(promptFormatSet_ ? promptFormat_ : format_);
    promptBlock_->setEmbedFonts(embed_);
    promptBlock_->setText(prompt_);
    promptBlock_->setAlpha(promptFormatSet_ ? 1.f : 0.5f);
    promptBlock_->setVisible(text_.empty() && !prompt_.empty());
    // The taller of text and prompt sets the line height, so the field keeps its height when the
    // first letter hides the prompt.
    float lineH = std::max(textBlock_->textHeight(), promptBlock_->textHeight());
    // Without any measured height the font size stands in: size 20 gives a line of 24.
    if (lineH <= 0) lineH = format_.size * 1.2f;
    float natural = std::max(textBlock_->textWidth(), promptBlock_->textWidth());
    saveMeasurements(natural + pad_.left + pad_.right, lineH + pad_.top + pad_.bottom);
    float w = actualWidth(), h = actualHeight();
    float inner = std::max(0.f, w - pad_.left - pad_.right);
    // Centres the line between the paddings: height 60, paddings of 10 and a line of 24 give 10 +
    // (40 - 24) / 2 = 18.
    float y = pad_.top + (h - pad_.top - pad_.bottom - lineH) / 2;
    for (auto* b : {textBlock_.get(), promptBlock_.get()}) {
        b->setBoxWidth(inner);
        b->setPosition(pad_.left, y);
    }
    if (background_) sizeSkin(*background_, w, h);
    caret_->setSize(std::max(1.f, format_.size / 12), lineH);
    caret_->setColor(format_.color);
    float textW = textBlock_->textWidth();
    // Puts the caret at the end of the text for each alignment. With inner 200 and a text 80 wide
    // that is 140 when centred, 200 when right-aligned and 80 otherwise.
    float cx = format_.align == TextAlign::Center ? (inner + textW) / 2
        : format_.align == TextAlign::Right       ? inner
                                                  : textW;
    // A text wider than the field would push the caret out, so it stops at the inner edge.
    caret_->setPosition(pad_.left + std::min(inner, cx), y);
}

void TextInput::draw(Renderer& renderer, const Matrix& toTarget, float alpha) {
    // The focus is asked for at each draw because the stage can move it elsewhere without telling
    // this field to update.
    if (caret_) caret_->setVisible(hasFocus());
    Control::draw(renderer, toTarget, alpha);
}

}  // namespace platform
