#include "platform/scene/NineSliceImage.h"

#include "platform/render/Renderer.h"

namespace platform {

namespace {

// One axis of the grid: fixed ends a and b around a stretching middle.
void axis(float size, float start, float length, float target, std::array<float, 4>& src, std::array<float, 4>& dst) {
    start = std::clamp(start, 0.f, size);
    length = std::clamp(length, 0.f, size - start);
    float a = start, b = size - start - length;
    target = std::max(0.f, target);
    src = {0, start, start + length, size};
    if (a + b > target) {
        // Too small for the fixed ends: they share what there is in proportion and the middle goes.
        // Rounding may carry a * k a hair past the target: the cells are held in order.
        float k = a + b > 0 ? target / (a + b) : 0;
        float end = std::min(a * k, target);
        dst = {0, end, end, target};
    } else {
        dst = {0, a, std::max(a, target - b), target};
    }
}

}  // namespace

NineSliceGrid NineSliceGrid::compute(float texW, float texH, Rect centre, float targetW, float targetH) {
    NineSliceGrid g;
    axis(texW, centre.x, centre.width, targetW, g.srcX, g.dstX);
    axis(texH, centre.y, centre.height, targetH, g.srcY, g.dstY);
    return g;
}

NineSliceImage::NineSliceImage(std::shared_ptr<Texture> texture, Rect centre)
    : texture_(std::move(texture)), centre_(centre) {
    if (texture_) {
        w_ = texture_->width();
        h_ = texture_->height();
    }
}

void NineSliceImage::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    markChanged();
}

void NineSliceImage::setCentre(Rect centre) {
    centre_ = centre;
    markChanged();
}

void NineSliceImage::setSize(float width, float height) {
    w_ = std::max(0.f, width);
    h_ = std::max(0.f, height);
    markChanged();
}

void NineSliceImage::setColor(Color tint) {
    color_ = tint;
    markChanged();
}

void NineSliceImage::setSmoothing(bool on) {
    smoothing_ = on;
    markChanged();
}

NineSliceGrid NineSliceImage::grid() const {
    if (!texture_) return NineSliceGrid::compute(0, 0, centre_, w_, h_);
    return NineSliceGrid::compute(texture_->width(), texture_->height(), centre_, w_, h_);
}

void NineSliceImage::drawContent(Renderer& renderer, const Matrix& toTarget, float alpha) {
    if (!texture_) return;
    NineSliceGrid g = grid();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect part{g.srcX[col], g.srcY[row], g.srcX[col + 1] - g.srcX[col], g.srcY[row + 1] - g.srcY[row]};
            Rect target{g.dstX[col], g.dstY[row], g.dstX[col + 1] - g.dstX[col], g.dstY[row + 1] - g.dstY[row]};
            renderer.drawTexture(*texture_, part, target, toTarget, color_, alpha, smoothing_);
        }
    }
}

}  // namespace platform
