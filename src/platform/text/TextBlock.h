#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/Control.h"
#include "platform/text/Fonts.h"
#include "platform/text/HtmlText.h"
#include "platform/render/Texture.h"

namespace platform {

// Text of one or more lines in one picture: plain or simple HTML, word-wrapped to a box width, aligned in
// it; a word wider than the box breaks inside it, unless the text keeps its words whole (a control's label),
// when the whole text shrinks until its longest word fits. Letters the text's font lacks come from the fallback faces
// (see Fonts). Rasterised at the real pixel size into one texture, which is made again only when the text, the
// format or the box changes. Labels, buttons and text inputs show their texts with it.
class TextBlock : public DisplayObject {
public:
    TextBlock() = default;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const TextFormat& format() const { return format_; }
    void setFormat(const TextFormat& format);
    bool isHtml() const { return html_; }
    void setHtml(bool on);
    void setStyleSheet(std::shared_ptr<StyleSheet> sheet);
    bool wordWrap() const { return wrap_; }
    void setWordWrap(bool on);
    // Runs of white space shown as one blank.
    void setCondenseWhite(bool on);
    // A line that does not wrap and is wider than the box ends in an ellipsis at the box's edge.
    void setEllipsis(bool on);
    // A word never breaks inside it: where the longest word (the longest line, when not wrapping) is wider than
    // the box, every run shrinks in proportion until it fits. For the short words of a control's label.
    void setWholeWords(bool on);
    // False draws every text in the device font.
    void setEmbedFonts(bool on);
    // The width the text wraps to and aligns in; Unset: as wide as its longest line.
    float boxWidth() const { return boxWidth_; }
    void setBoxWidth(float w);

    // The text's own size (longest line, all lines), wrapped at the box width when wrapping.
    float textWidth() const;
    float textHeight() const;
    // The link under a point of own space ("" when none).
    std::string linkAt(Point local) const;
    // How many times the picture was made (tests prove that nothing re-renders without a change).
    std::size_t renderCount() const { return renders_; }

    std::string ownText() const override;
    Rect localBounds() const override;

protected:
    void drawContent(Renderer& renderer, const Matrix& toTarget, float alpha) override;

private:
    struct Segment {
        std::string text;
        std::size_t run;
        float x, width;
    };
    struct Line {
        std::vector<Segment> segments;
        float width = 0, height = 0, ascent = 0;
    };
    void changed();
    void layOut() const;
    void layOutRuns() const;
    float widestUnit() const;
    void endLine(Line& line) const;
    void addRunPieces(std::size_t run, TTF_Font* font, float limit, Line& line) const;
    void addSegment(std::size_t run, TTF_Font* font, std::string piece, Line& line) const;
    void endWithEllipsis(Line& line, float box) const;
    void measureAndFindLinks() const;
    float lineShift(const Line& line, float box) const;
    void rasterise() const;
    void drawSegment(Bitmap& picture, const Segment& s, const Line& line, float shift, float y) const;

    std::string text_;
    TextFormat format_;
    bool html_ = false, wrap_ = false, condense_ = false, embed_ = true, ellipsis_ = false, whole_ = false;
    float boxWidth_ = Unset;
    std::shared_ptr<StyleSheet> sheet_;

    mutable bool laidOut_ = false, rendered_ = false;
    mutable std::vector<TextRun> runs_;
    mutable float scale_ = 1;  // the sizes' share the runs are drawn at, below 1 where a whole word must fit  // each
                               // drawn in one face: the text's own or a fallback face
    mutable std::string shownText_;
    mutable std::vector<Line> lines_;
    mutable float width_ = 0, height_ = 0;
    mutable std::shared_ptr<Texture> texture_;
    mutable std::size_t renders_ = 0;
    mutable std::vector<std::pair<Rect, std::string>> links_;
};

}  // namespace platform
