#pragma once

#include <memory>

#include "platform/base/Color.h"
#include "platform/scene/DisplayObject.h"
#include "platform/render/Texture.h"

namespace platform {

// A texture (or a region of one, as a sub-texture) drawn at any size, tinted by a colour that multiplies.
// Its size starts as the texture's size; setSize stretches the picture without touching the scale.
class Image : public DisplayObject {
public:
    explicit Image(std::shared_ptr<Texture> texture = nullptr);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Keeps the current size unless keepSize is false, in which case it takes the new texture's size.
    void setTexture(std::shared_ptr<Texture> texture, bool keepSize = false);
    void setSize(float width, float height);
    Color color() const { return color_; }
    void setColor(Color tint);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool on);

    Rect localBounds() const override { return {0, 0, w_, h_}; }

protected:
    void drawContent(Renderer& renderer, const Matrix& toTarget, float alpha) override;

private:
    std::shared_ptr<Texture> texture_;
    float w_ = 0, h_ = 0;
    Color color_ = White;
    bool smoothing_ = true;
};

}  // namespace platform
