/*
 * Draws a whole texture stretched over a w_ by h_ rectangle. The setters store state for
 * drawContent and call markChanged; colour and smoothing skip that call when the value is
 * unchanged.
 */
#include "platform/scene/Image.h"

#include "platform/render/Renderer.h"

namespace platform {

Image::Image(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {
    if (texture_) {
        w_ = texture_->width();
        h_ = texture_->height();
    }
}

void Image::setTexture(std::shared_ptr<Texture> texture, bool keepSize) {
    texture_ = std::move(texture);
    // Without keepSize a null texture shrinks the image to 0 by 0; with it, the old bounds remain
    // although drawContent then draws nothing.
    if (!keepSize) {
        w_ = texture_ ? texture_->width() : 0;
        h_ = texture_ ? texture_->height() : 0;
    }
    markChanged();
}

void Image::setSize(float width, float height) {
    w_ = std::max(0.f, width);
    h_ = std::max(0.f, height);
    markChanged();
}

void Image::setColor(Color tint) {
    if (tint == color_) return;
    color_ = tint;
    markChanged();
}

void Image::setSmoothing(bool on) {
    if (on == smoothing_) return;
    smoothing_ = on;
    markChanged();
}

void Image::drawContent(Renderer& renderer, const Matrix& toTarget, float alpha) {
    if (!texture_) return;
    renderer.drawTexture(*texture_, {0, 0, texture_->width(), texture_->height()}, {0, 0, w_, h_}, toTarget, color_,
                         alpha, smoothing_);
}

}  // namespace platform
