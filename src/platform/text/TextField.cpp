/*
 * Shows one string in one font through a cached texture of white glyphs. Setters that alter the
 * glyphs mark the picture dirty, and rasterise() makes it again when localBounds() or
 * drawContent() next asks; the colour is applied only while drawing. Fonts come from fontFor(),
 * whose cache all text fields share.
 */
#include "platform/text/TextField.h"

#include <cmath>
#include <map>
#include <SDL_ttf.h>

#include "platform/base/Errors.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Renderer.h"

namespace platform {

namespace {

// Open fonts by file and pixel size, kept for the whole run: texts come and go, faces stay.
TTF_Font* fontFor(const std::string& file, int px) {
    static std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    auto key = std::make_pair(file, px);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), px);
    if (!font) reportError("cannot open font " + file + ": " + TTF_GetError());
    // A failed open is stored too, as null, so a missing file is reported once per size and not at
    // every change. A failed TTF_Init() returns earlier and is tried again.
    fonts[key] = font;
    return font;
}

}  // namespace

TextField::TextField(std::string text, float pixelSize, Color color, std::string fontFile)
    : text_(std::move(text)),
      pixelSize_(pixelSize > 0 ? pixelSize : 1),
      color_(color),
      fontFile_(std::move(fontFile)) {}

void TextField::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
    markChanged();
}

void TextField::setPixelSize(float px) {
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(px > 0) || px == pixelSize_) return;
    pixelSize_ = px;
    dirty_ = true;
    markChanged();
}

void TextField::setColor(Color c) {
    if (c == color_) return;
    color_ = c;
    markChanged();  // drawn as a tint: no new picture needed
}

void TextField::setFont(std::string fontFile) {
    fontFile_ = std::move(fontFile);
    dirty_ = true;
    markChanged();
}

void TextField::rasterise() const {
    if (!dirty_) return;
    // Cleared before the early returns, so a missing font isn't retried at every draw.
    dirty_ = false;
    texture_.reset();
    if (text_.empty()) return;
    TTF_Font* font = fontFor(fontFile_, int(std::lround(pixelSize_)));
    if (!font) return;
    // White glyphs, tinted when drawn, so a colour change costs nothing.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text_.c_str(), SDL_Color{255, 255, 255, 255});
    Bitmap bitmap = takeSurface(glyphs);
    if (bitmap.empty()) return;
    texture_ = Texture::fromBitmap(std::move(bitmap));
}

Rect TextField::localBounds() const {
    rasterise();
    // Text without a picture still keeps a line's height, with no width; empty text takes no room.
    if (!texture_) return {0, 0, 0, text_.empty() ? 0 : pixelSize_};
    return {0, 0, texture_->width(), texture_->height()};
}

void TextField::drawContent(Renderer& renderer, const Matrix& toTarget, float alpha) {
    rasterise();
    if (!texture_) return;
    renderer.drawTexture(*texture_, {0, 0, texture_->width(), texture_->height()},
                         {0, 0, texture_->width(), texture_->height()}, toTarget, color_, alpha, true);
}

}  // namespace platform
