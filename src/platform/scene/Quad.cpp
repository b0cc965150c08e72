/*
 * Draws a single-colour rectangle from its stored size and colour. Negative sizes become 0 in both
 * the constructor and setSize, and setters call markChanged, except when the colour stays the
 * same.
 */
#include "platform/scene/Quad.h"

#include "platform/render/Renderer.h"

namespace platform {

Quad::Quad(float width, float height, Color color)
    : w_(std::max(0.f, width)), h_(std::max(0.f, height)), color_(color) {}

void Quad::setColor(Color c) {
    if (c == color_) return;
    color_ = c;
    markChanged();
}

void Quad::setSize(float width, float height) {
    w_ = std::max(0.f, width);
    h_ = std::max(0.f, height);
    markChanged();
}

void Quad::drawContent(Renderer& renderer, const Matrix& toTarget, float alpha) {
    renderer.drawRect({0, 0, w_, h_}, toTarget, color_, alpha);
}

}  // namespace platform
