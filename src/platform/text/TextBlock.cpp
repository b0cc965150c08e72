/*
 * Turns a string and its format into one texture in two cached steps. layOut() splits the text
 * into runs, fills lines with measured segments and notes where links sit; rasterise() paints
 * those lines into a bitmap. Both run on demand from const getters and drawContent(), which is why
 * their results are mutable. Setters drop both caches through changed(). Segments name their run
 * by index, so runs_ has to stay as it is for as long as lines_ is in use.
 */
#include "platform/text/TextBlock.h"

#include <algorithm>
#include <cmath>
#include <SDL_ttf.h>

#include "platform/text/Fonts.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Renderer.h"

namespace platform {

namespace {

// Underline is left out because drawSegment() paints it as a bar of its own.
int styleOf(const TextRun& r) { return (r.bold ? TTF_STYLE_BOLD : 0) | (r.italic ? TTF_STYLE_ITALIC : 0); }

int pixels(float size) { return std::max(1, int(std::lround(size))); }

// Line feeds count as white space here, so condensing also joins the lines of plain text. Blanks
// at either end shrink to one but stay.
std::string condensed(const std::string& s) {
    std::string out;
    bool space = false;
    for (char c : s) {
        bool white = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (white) {
            if (!space) out += ' ';
            space = true;
        } else {
            out += c;
            space = false;
        }
    }
    return out;
}

// Blends glyphs (not premultiplied) over the picture at x, y.
void blendOver(Bitmap& dst, const Bitmap& src, int ox, int oy) {
    for (int y = 0; y < src.height; ++y) {
        int dy = oy + y;
        if (dy < 0 || dy >= dst.height) continue;
        for (int x = 0; x < src.width; ++x) {
            int dx = ox + x;
            if (dx < 0 || dx >= dst.width) continue;
            std::uint32_t s = src.at(x, y);
            std::uint32_t sa = s >> 24;
            if (!sa) continue;
            std::uint32_t& d = dst.at(dx, dy);
            std::uint32_t da = d >> 24;
            // Alpha adds what the glyph leaves uncovered: 128 over an opaque 255 gives 128 + 255 *
            // 127 / 255 = 255. Over an empty pixel it stays 128 and mix() returns the glyph's own
            // colour.
            std::uint32_t oa = sa + da * (255 - sa) / 255;
            auto mix = [&](int shift) {
                std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
                return oa ? (sc * sa + dc * da * (255 - sa) / 255) / oa : 0;
            };
            d = (oa << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
        }
    }
}

}  // namespace

void TextBlock::changed() {
    laidOut_ = false;
    rendered_ = false;
    markChanged();
}

void TextBlock::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}

void TextBlock::setFormat(const TextFormat& format) {
    if (format == format_) return;
    format_ = format;
    changed();
}

void TextBlock::setHtml(bool on) {
    if (on == html_) return;
    html_ = on;
    changed();
}

void TextBlock::setStyleSheet(std::shared_ptr<StyleSheet> sheet) {
    // No test for equality: the sheet is shared, so the same pointer may come back with altered
    // rules and need a new layout.
    sheet_ = std::move(sheet);
    changed();
}

void TextBlock::setWordWrap(bool on) {
    if (on == wrap_) return;
    wrap_ = on;
    changed();
}

void TextBlock::setCondenseWhite(bool on) {
    if (on == condense_) return;
    condense_ = on;
    changed();
}

void TextBlock::setEmbedFonts(bool on) {
    if (on == embed_) return;
    embed_ = on;
    changed();
}

void TextBlock::setBoxWidth(float w) {
    if (w == boxWidth_ || (!isSet(w) && !isSet(boxWidth_))) return;
    boxWidth_ = w;
    changed();
}

void TextBlock::layOut() const {
    if (laidOut_) return;
    laidOut_ = true;
    std::string source = condense_ ? condensed(text_) : text_;
    runs_ = html_ ? HtmlText::parse(source, format_, sheet_.get()) : HtmlText::plain(source, format_);
    if (!embed_)
        for (auto& r : runs_) r.font = Fonts::DeviceFont;
    lines_.clear();
    links_.clear();
    float limit = wrap_ && isSet(boxWidth_) ? boxWidth_ : INFINITY;
    Line line;
    for (std::size_t ri = 0; ri < runs_.size(); ++ri) {
        const TextRun& run = runs_[ri];
        if (run.lineBreak) {
            endLine(line);
            continue;
        }
        if (TTF_Font* font = Fonts::open(run.font, pixels(run.size), styleOf(run))) addRunPieces(ri, font, limit, line);
    }
    // A text that ends in a break gets one more, empty line: a word and a break make two lines.
    if (!line.segments.empty() || lines_.empty() || (!runs_.empty() && runs_.back().lineBreak)) endLine(line);
    if (text_.empty()) lines_.clear();
    measureAndFindLinks();
}

// Closes the line being filled and starts the next.
void TextBlock::endLine(Line& line) const {
    // Trailing blanks take no room at a line's end.
    while (!line.segments.empty() && line.segments.back().text.find_first_not_of(' ') == std::string::npos) {
        // A dropped blank gives its width back: a word 30 wide and a blank of 8 end at 30, not 38.
        // The loop is there because blanks from several runs can follow each other.
        line.width = line.segments.back().x;
        line.segments.pop_back();
    }
    // Zero height means the line took no segment, as between two breaks; it then gets its height
    // from the base format.
    if (line.height == 0) {
        TTF_Font* f = Fonts::open(embed_ ? format_.font : Fonts::DeviceFont, pixels(format_.size));
        line.height = f ? float(TTF_FontLineSkip(f)) : format_.size;
        line.ascent = f ? float(TTF_FontAscent(f)) : format_.size;
    }
    lines_.push_back(std::move(line));
    line = Line{};
}

// Adds a run's words and the blanks between them to the lines, so lines break only at blanks; a wrapped line
// starts with no blank.
void TextBlock::addRunPieces(std::size_t run, TTF_Font* font, float limit, Line& line) const {
    const std::string& text = runs_[run].text;
    std::size_t i = 0;
    while (i < text.size()) {
        bool blank = text[i] == ' ';
        std::size_t j = i;
        while (j < text.size() && (text[j] == ' ') == blank) ++j;
        std::string piece = text.substr(i, j - i);
        i = j;
        int w = 0, h = 0;
        TTF_SizeUTF8(font, piece.c_str(), &w, &h);
        // With a limit of 100, a line of 80 and a word of 30, the word starts a new line. A word
        // wider than the limit is not split and sticks out.
        if (!blank && line.width + float(w) > limit && !line.segments.empty()) endLine(line);
        // This meets blanks after a hard break; a soft wrap puts its word on the new line at once.
        // The first line keeps its leading blanks.
        if (blank && line.segments.empty() && !lines_.empty() && limit < INFINITY) continue;
        line.segments.push_back({piece, run, line.width, float(w)});
        line.width += float(w);
        line.height = std::max(line.height, float(TTF_FontLineSkip(font)));
        line.ascent = std::max(line.ascent, float(TTF_FontAscent(font)));
    }
}

// The text's size from its lines, and where each link sits, for touches.
void TextBlock::measureAndFindLinks() const {
    width_ = 0;
    height_ = 0;
    for (auto& l : lines_) {
        width_ = std::max(width_, l.width);
        height_ += l.height;
    }
    width_ = std::ceil(width_);
    height_ = std::ceil(height_);
    float box = isSet(boxWidth_) ? boxWidth_ : width_;
    float y = 0;
    for (auto& l : lines_) {
        float shift = lineShift(l, box);
        for (auto& s : l.segments)
            if (!runs_[s.run].link.empty())
                links_.push_back({Rect{shift + s.x, y, s.width, l.height}, runs_[s.run].link});
        y += l.height;
    }
}

// How far the line moves right in a box of that width to take the text's alignment.
float TextBlock::lineShift(const Line& line, float box) const {
    if (format_.align == TextAlign::Center) return (box - line.width) / 2;
    if (format_.align == TextAlign::Right) return box - line.width;
    return 0;
}

float TextBlock::textWidth() const {
    layOut();
    return width_;
}

float TextBlock::textHeight() const {
    layOut();
    return height_;
}

std::string TextBlock::linkAt(Point p) const {
    layOut();
    for (auto& [r, href] : links_)
        if (r.contains(p)) return href;
    return {};
}

std::string TextBlock::ownText() const {
    if (!visible()) return {};
    layOut();
    // Read from the runs, which wrapping leaves alone, so a soft wrap adds no line break here.
    return HtmlText::textOf(runs_);
}

Rect TextBlock::localBounds() const {
    layOut();
    return {0, 0, isSet(boxWidth_) ? boxWidth_ : width_, height_};
}

void TextBlock::rasterise() const {
    layOut();
    if (rendered_) return;
    rendered_ = true;
    texture_.reset();
    float box = isSet(boxWidth_) ? std::max(boxWidth_, 0.f) : width_;
    int w = int(std::ceil(std::max(box, width_))), h = int(std::ceil(height_));
    if (w <= 0 || h <= 0 || lines_.empty()) return;
    ++renders_;
    Bitmap picture(w, h, 0);
    float y = 0;
    for (auto& l : lines_) {
        // A line wider than the box would get a negative shift and lose its start, so it begins at
        // the left edge.
        float shift = std::max(0.f, lineShift(l, box));
        for (auto& s : l.segments) drawSegment(picture, s, l, shift, y);
        y += l.height;
    }
    texture_ = Texture::fromBitmap(std::move(picture));
}

// Draws one segment's glyphs on its line's baseline, and its underline when its run has one.
void TextBlock::drawSegment(Bitmap& picture, const Segment& s, const Line& line, float shift, float y) const {
    const TextRun& run = runs_[s.run];
    TTF_Font* font = Fonts::open(run.font, pixels(run.size), styleOf(run));
    if (!font) return;
    // Smaller text is lowered to the shared baseline: with a line ascent of 30 and a font ascent
    // of 18 it starts 12 below the line's top.
    float top = y + line.ascent - float(TTF_FontAscent(font));
    Color c = run.color;
    SDL_Color col{Uint8(c >> 16), Uint8(c >> 8), Uint8(c), 255};
    // Blanks have no glyphs to draw but still go on to the underline, which so runs unbroken
    // between words.
    if (s.text.find_first_not_of(' ') != std::string::npos) {
        if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, s.text.c_str(), col)) {
            blendOver(picture, takeSurface(glyphs), int(std::lround(shift + s.x)), int(std::lround(top)));
        }
    }
    if (!run.underline) return;
    // One pixel for each full 16 of size, at least one: 24 gives 1, 48 gives 3. The bar starts
    // that same distance below the baseline.
    int thickness = std::max(1, pixels(run.size) / 16);
    int uy = int(std::lround(y + line.ascent)) + thickness;
    int w = picture.width, h = picture.height;
    for (int t = 0; t < thickness; ++t)
        for (int x = int(shift + s.x); x < int(shift + s.x + s.width); ++x)
            if (x >= 0 && x < w && uy + t >= 0 && uy + t < h) picture.at(x, uy + t) = 0xFF000000u | c;
}

void TextBlock::drawContent(Renderer& renderer, const Matrix& toTarget, float alpha) {
    rasterise();
    if (!texture_) return;
    Rect r{0, 0, texture_->width(), texture_->height()};
    renderer.drawTexture(*texture_, r, r, toTarget, White, alpha, true);
}

}  // namespace platform
