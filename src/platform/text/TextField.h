#pragma once

#include <memory>
#include <string>

#include "platform/base/Color.h"
#include "platform/scene/DisplayObject.h"
#include "platform/render/Texture.h"

namespace platform {

// One line of text in one font, rasterised at its real pixel size and cached as one texture until the
// text or its format changes. The control kit builds labels and text inputs on it.
class TextField : public DisplayObject {
public:
    static constexpr const char* DefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    explicit TextField(std::string text = {}, float pixelSize = 24, Color color = White,
                       std::string fontFile = DefaultFont);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    float pixelSize() const { return pixelSize_; }
    void setPixelSize(float px);
    Color color() const { return color_; }
    void setColor(Color c);
    void setFont(std::string fontFile);

    std::string ownText() const override { return text_; }
    Rect localBounds() const override;

protected:
    void drawContent(Renderer& renderer, const Matrix& toTarget, float alpha) override;

private:
    void rasterise() const;

    std::string text_;
    float pixelSize_;
    Color color_;
    std::string fontFile_;
    mutable std::shared_ptr<Texture> texture_;
    mutable bool dirty_ = true;
};

}  // namespace platform
