#pragma once

#include "platform/base/Color.h"
#include "platform/scene/DisplayObject.h"

namespace platform {

// A plain rectangle of one colour (alpha comes from the object's alpha).
class Quad : public DisplayObject {
public:
    Quad(float width, float height, Color color = White);

    Color color() const { return color_; }
    void setColor(Color c);
    void setSize(float width, float height);

    Rect localBounds() const override { return {0, 0, w_, h_}; }

protected:
    void drawContent(Renderer& renderer, const Matrix& toTarget, float alpha) override;

private:
    float w_, h_;
    Color color_;
};

}  // namespace platform
