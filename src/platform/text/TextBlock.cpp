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

TTF_Font* faceOf(const TextRun& run) { return Fonts::open(run.font, pixels(run.size), styleOf(run)); }

float widthOf(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return float(w);
}

constexpr const char* Ellipsis = "\xE2\x80\xA6";  // U+2026

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The code point starting at i, and i moved past it; a byte that starts no whole sequence is read alone, as
// 0xFFFD.
char32_t nextCodePoint(const std::string& s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t extra = 0;
    char32_t c = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
        extra = 3;
        c = lead & 0x07;
    } else if (lead >= 0xE0) {
        extra = lead < 0xF0 ? 2 : 9;
        c = lead & 0x0F;
    } else if (lead >= 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if (lead >= 0x80) {
        extra = 9;
    }
    bool whole = extra < 9 && i + extra < s.size();
    for (std::size_t k = 1; whole && k <= extra; ++k) {
        whole = continuationByte(s[i + k]);
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    if (!whole) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return c;
}

// Marks that join or vary the letter before them (the zero-width joiner, variation selectors): drawn in
// that letter's face, or not at all when it has no glyph for them.
bool joinsPrevious(char32_t c) { return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF); }

// The face a letter of the run is drawn in: the run's own when it has the letter, else the first fallback face
// that has it, else the run's own again, which shows it as missing. The font's name goes to `font`.
TTF_Font* faceForLetter(const TextRun& run, TTF_Font* own, char32_t c, std::string& font) {
    font = run.font;
    if (c == 0xFFFD || TTF_GlyphIsProvided32(own, c)) return own;
    for (const std::string& fallback : Fonts::fallbacks()) {
        TTF_Font* alt = Fonts::open(fallback, pixels(run.size), styleOf(run));
        if (alt && TTF_GlyphIsProvided32(alt, c)) {
            font = fallback;
            return alt;
        }
    }
    return own;
}

// The run cut where its letters change face, appended to out.
void addInFacesWithTheirGlyphs(const TextRun& run, TTF_Font* own, std::vector<TextRun>& out) {
    TextRun piece = run;
    piece.text.clear();
    TTF_Font* face = own;
    std::string font;
    for (std::size_t i = 0; i < run.text.size();) {
        std::size_t start = i;
        char32_t c = nextCodePoint(run.text, i);
        if (joinsPrevious(c)) {
            if (TTF_GlyphIsProvided32(face, c)) piece.text.append(run.text, start, i - start);
            continue;
        }
        TTF_Font* next = faceForLetter(run, own, c, font);
        if (next != face && !piece.text.empty()) {
            out.push_back(piece);
            piece.text.clear();
        }
        piece.font = font;
        face = next;
        piece.text.append(run.text, start, i - start);
    }
    if (!piece.text.empty() || run.text.empty()) out.push_back(std::move(piece));
}

// The runs again, each cut where its letters change face.
std::vector<TextRun> inFacesWithTheirGlyphs(const std::vector<TextRun>& runs) {
    std::vector<TextRun> out;
    out.reserve(runs.size());
    for (const TextRun& run : runs) {
        TTF_Font* own = run.lineBreak ? nullptr : faceOf(run);
        if (own)
            addInFacesWithTheirGlyphs(run, own, out);
        else
            out.push_back(run);
    }
    return out;
}

// How many bytes of the text make the longest start, of one letter at least, that fits the room.
std::size_t fittingPrefix(TTF_Font* font, const std::string& text, float room) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < text.size();) {
        nextCodePoint(text, i);
        ends.push_back(i);
    }
    std::size_t lo = 0, hi = ends.size() - 1;  // ends[lo] always taken; find the last that fits
    while (lo < hi) {
        std::size_t mid = (lo + hi + 1) / 2;
        if (widthOf(font, text.substr(0, ends[mid])) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    return ends[lo];
}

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

void TextBlock::setEllipsis(bool on) {
    if (on == ellipsis_) return;
    ellipsis_ = on;
    changed();
}

void TextBlock::setWholeWords(bool on) {
    if (on == whole_) return;
    whole_ = on;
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
    shownText_ = HtmlText::textOf(runs_);
    runs_ = inFacesWithTheirGlyphs(runs_);
    scale_ = 1;
    layOutRuns();
    // Whole words: shrink every run in proportion until the widest word or line fits, a step past the share
    // the widths ask for where the fonts' whole pixel sizes round it up.
    const float box = isSet(boxWidth_) ? boxWidth_ : 0;
    if (whole_ && box > 0 && !(ellipsis_ && !wrap_)) {
        const std::vector<TextRun> made = runs_;
        for (float widest = widestUnit(); widest > box && scale_ > 0.05f; widest = widestUnit()) {
            scale_ = std::max(0.05f, std::min(scale_ * box / widest, scale_ - 0.02f));
            runs_ = made;
            for (auto& r : runs_) r.size *= scale_;
            layOutRuns();
        }
    }
    if (ellipsis_ && !wrap_ && isSet(boxWidth_))
        for (auto& l : lines_) endWithEllipsis(l, boxWidth_);
    measureAndFindLinks();
}

// Fills the lines from the runs at their present sizes.
void TextBlock::layOutRuns() const {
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
        if (TTF_Font* font = faceOf(run)) addRunPieces(ri, font, limit, line);
    }
    if (!line.segments.empty() || lines_.empty() || (!runs_.empty() && runs_.back().lineBreak)) endLine(line);
    if (text_.empty()) lines_.clear();
}

// The widest thing that must fit the box whole: a word of one run when wrapping, else a line.
float TextBlock::widestUnit() const {
    float widest = 0;
    if (!wrap_) {
        for (const Line& l : lines_) widest = std::max(widest, l.width);
        return widest;
    }
    for (const TextRun& run : runs_) {
        TTF_Font* font = run.lineBreak ? nullptr : faceOf(run);
        if (!font) continue;
        for (std::size_t i = 0; i < run.text.size();) {
            std::size_t j = run.text.find(' ', i);
            if (j == std::string::npos) j = run.text.size();
            if (j > i) widest = std::max(widest, widthOf(font, run.text.substr(i, j - i)));
            i = j + 1;
        }
    }
    return widest;
}

// Closes the line being filled and starts the next.
void TextBlock::endLine(Line& line) const {
    // Trailing blanks take no room at a line's end.
    while (!line.segments.empty() && line.segments.back().text.find_first_not_of(' ') == std::string::npos) {
        line.width = line.segments.back().x;
        line.segments.pop_back();
    }
    if (line.height == 0) {
        TTF_Font* f = Fonts::open(embed_ ? format_.font : Fonts::DeviceFont, pixels(format_.size * scale_));
        line.height = f ? float(TTF_FontLineSkip(f)) : format_.size;
        line.ascent = f ? float(TTF_FontAscent(f)) : format_.size;
    }
    lines_.push_back(std::move(line));
    line = Line{};
}

// Adds a run's words and the blanks between them to the lines, so lines break at blanks; a word wider than a
// whole line breaks inside it, as many letters on each line as fit. A wrapped line starts with no blank.
void TextBlock::addRunPieces(std::size_t run, TTF_Font* font, float limit, Line& line) const {
    const std::string& text = runs_[run].text;
    std::size_t i = 0;
    while (i < text.size()) {
        bool blank = text[i] == ' ';
        std::size_t j = i;
        while (j < text.size() && (text[j] == ' ') == blank) ++j;
        std::string piece = text.substr(i, j - i);
        i = j;
        float w = widthOf(font, piece);
        if (!blank && line.width + w > limit && !line.segments.empty()) endLine(line);
        if (blank && line.segments.empty() && !lines_.empty() && limit < INFINITY) continue;
        while (!blank && line.width + w > limit) {
            std::size_t cut = fittingPrefix(font, piece, limit - line.width);
            if (cut >= piece.size()) break;
            addSegment(run, font, piece.substr(0, cut), line);
            endLine(line);
            piece.erase(0, cut);
            w = widthOf(font, piece);
        }
        addSegment(run, font, std::move(piece), line);
    }
}

void TextBlock::addSegment(std::size_t run, TTF_Font* font, std::string piece, Line& line) const {
    float w = widthOf(font, piece);
    line.segments.push_back({std::move(piece), run, line.width, w});
    line.width += w;
    line.height = std::max(line.height, float(TTF_FontLineSkip(font)));
    line.ascent = std::max(line.ascent, float(TTF_FontAscent(font)));
}

// Takes letters off the line's end until it fits the box with an ellipsis after them, in the face of the
// text it ends.
void TextBlock::endWithEllipsis(Line& line, float box) const {
    if (line.width <= box || line.segments.empty()) return;
    std::size_t run = line.segments.back().run;
    while (!line.segments.empty()) {
        Segment& s = line.segments.back();
        run = s.run;
        TTF_Font* font = faceOf(runs_[s.run]);
        bool blank = s.text.find_first_not_of(' ') == std::string::npos;
        if (!font) return;
        if (!blank && s.x + s.width + widthOf(font, Ellipsis) <= box) break;
        std::size_t cut = s.text.size() - 1;
        while (cut > 0 && continuationByte(s.text[cut])) --cut;
        s.text.erase(blank ? 0 : cut);
        if (s.text.empty())
            line.segments.pop_back();
        else
            s.width = widthOf(font, s.text);
    }
    if (!line.segments.empty()) run = line.segments.back().run;
    TTF_Font* font = faceOf(runs_[run]);
    if (!font) return;
    float x = line.segments.empty() ? 0 : line.segments.back().x + line.segments.back().width;
    line.segments.push_back({Ellipsis, run, x, widthOf(font, Ellipsis)});
    line.width = x + line.segments.back().width;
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
    return shownText_;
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
    TTF_Font* font = faceOf(run);
    if (!font) return;
    float top = y + line.ascent - float(TTF_FontAscent(font));
    Color c = run.color;
    SDL_Color col{Uint8(c >> 16), Uint8(c >> 8), Uint8(c), 255};
    if (s.text.find_first_not_of(' ') != std::string::npos) {
        if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, s.text.c_str(), col)) {
            blendOver(picture, takeSurface(glyphs), int(std::lround(shift + s.x)), int(std::lround(top)));
        }
    }
    if (!run.underline) return;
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
