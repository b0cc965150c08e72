/*
 * Shows text through a TextBlock that initialize() creates and update() feeds. The setters store a
 * value and invalidate; update() then hands all settings to the renderer, settles the box width,
 * saves the measured size and lays the frame lines along the final box. Touch handling works only
 * with a style sheet, following one touch until its release and reporting the link found there.
 */
#include "platform/kit/Label.h"

#include <cmath>

#include "platform/scene/Quad.h"
#include "platform/scene/Stage.h"

namespace platform {

std::function<std::shared_ptr<TextBlock>()> Label::defaultTextRendererFactory;

Label::Label() {
    setTouchable(false);
    setHitsOwnArea(true);
    onTouch.connect([this](TouchEvent& e) { onTouchEvent(e); }, life());
}

Label::Label(std::string text) : Label() { text_ = std::move(text); }

void Label::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    invalidate(Invalid::Data);
}

void Label::setTextFormat(const TextFormat& format) {
    if (format == format_) return;
    format_ = format;
    invalidate(Invalid::Styles);
}

void Label::setWordWrap(bool on) {
    if (on == wrap_) return;
    wrap_ = on;
    invalidate(Invalid::Styles);
}

void Label::setHtml(bool on) {
    if (on == html_) return;
    html_ = on;
    invalidate(Invalid::Data);
}

void Label::setCondenseWhite(bool on) {
    if (on == condense_) return;
    condense_ = on;
    invalidate(Invalid::Data);
}

void Label::setEmbedFonts(bool on) {
    if (on == embed_) return;
    embed_ = on;
    invalidate(Invalid::Styles);
}

void Label::setEllipsis(bool on) {
    if (on == ellipsis_) return;
    ellipsis_ = on;
    invalidate(Invalid::Styles);
}

void Label::setWholeWords(bool on) {
    if (on == whole_) return;
    whole_ = on;
    invalidate(Invalid::Styles);
}

void Label::setBorder(bool on, Color color) {
    border_ = on;
    borderColor_ = color;
    invalidate(Invalid::Styles);
}

// Three tenths of the font size, rounded, but at least 2: size 20 gives 6, size 4 gives 2.
float Label::frameMargin() const { return std::max(2.f, std::round(format_.size * 0.3f)); }

void Label::setStyleSheet(std::shared_ptr<StyleSheet> sheet) {
    sheet_ = std::move(sheet);
    invalidate(Invalid::Styles);
}

void Label::initialize() {
    // An own factory that returns null leads straight to the plain TextBlock; the default factory
    // is not tried then.
    renderer_ = textRendererFactory  ? textRendererFactory()
        : defaultTextRendererFactory ? defaultTextRendererFactory()
                                     : nullptr;
    if (!renderer_) renderer_ = std::make_shared<TextBlock>();
    add(renderer_);
}

std::string Label::ownText() const {
    if (!visible()) return {};
    // Before initialize() there is no renderer, so the raw text stands in.
    return renderer_ ? renderer_->ownText() : text_;
}

void Label::update(unsigned) {
    if (!renderer_) return;
    renderer_->setText(text_);
    renderer_->setFormat(format_);
    // A style sheet switches the renderer to HTML even while isHtml() is false.
    renderer_->setHtml(html_ || sheet_ != nullptr);
    renderer_->setStyleSheet(sheet_);
    renderer_->setCondenseWhite(condense_);
    renderer_->setEmbedFonts(embed_);
    renderer_->setWordWrap(wrap_);
    renderer_->setEllipsis(ellipsis_);
    renderer_->setWholeWords(whole_);
    // A framed text stands a margin inside its frame, so the lines never touch its letters.
    const float margin = border_ ? frameMargin() : 0;
    renderer_->setPosition(margin, margin);
    if (isSet(explicitWidth())) {
        renderer_->setBoxWidth(std::max(0.f, explicitWidth() - 2 * margin));
    } else {
        // The width left by an earlier update is cleared first, so that it cannot influence the
        // natural width read next.
        renderer_->setBoxWidth(Unset);
        float natural = renderer_->textWidth();
        // Limits apply to the whole label, so both margins come off: with margin 4, maximum 200
        // and natural width 300 the box is 192, and 200 is saved. Where the limits conflict, the
        // minimum wins.
        float limit = std::max(minWidth() - 2 * margin, std::min(maxWidth() - 2 * margin, natural));
        if (limit != natural) renderer_->setBoxWidth(std::max(0.f, limit));
    }
    float w = isSet(renderer_->boxWidth()) ? renderer_->boxWidth() : renderer_->textWidth();
    saveMeasurements(w + 2 * margin, renderer_->textHeight() + 2 * margin);
    // The four lines are made once, when a border is first needed; later updates show or hide
    // them.
    if (border_ && borderLines_.empty())
        for (int i = 0; i < 4; ++i) borderLines_.push_back(add(std::make_shared<Quad>(1, 1, borderColor_)));
    float bw = actualWidth(), bh = actualHeight();
    // Top, bottom, left and right, each 1 thick and inside the box: at 100x20 the bottom line is
    // at y 19, the right one at x 99.
    Rect sides[4] = {{0, 0, bw, 1}, {0, bh - 1, bw, 1}, {0, 0, 1, bh}, {bw - 1, 0, 1, bh}};
    for (std::size_t i = 0; i < borderLines_.size(); ++i) {
        auto* q = static_cast<Quad*>(borderLines_[i].get());
        q->setVisible(border_);
        q->setColor(borderColor_);
        q->setPosition(sides[i].x, sides[i].y);
        q->setSize(sides[i].width, sides[i].height);
    }
}

void Label::onTouchEvent(TouchEvent& e) {
    if (!sheet_ || !renderer_) return;
    // -1 means that no touch is followed; while one is, further fingers are ignored.
    if (e.phase == TouchPhase::Began && touchId_ < 0) touchId_ = e.id;
    if (e.phase != TouchPhase::Ended || e.id != touchId_) return;
    touchId_ = -1;
    // The point of release decides which link counts, not the point where the touch began.
    std::string href = renderer_->linkAt(renderer_->globalToLocal(e.stage));
    if (!href.empty()) onLinkTouched.emit(href);
}

}  // namespace platform
