#pragma once

#include <array>
#include <memory>

#include "platform/base/Color.h"
#include "platform/scene/DisplayObject.h"
#include "platform/render/Texture.h"

namespace platform {

// The column and row edges of a nine-slice grid: src in texture points, dst in the image's own space.
// Index 0 is the outer left/top edge, 3 the outer right/bottom edge.
struct NineSliceGrid {
    std::array<float, 4> srcX{}, srcY{}, dstX{}, dstY{};

    // centre: the centre cell within a texture of size texW x texH. The corners keep their size, edges
    // stretch along their length, the centre both ways. When the target is smaller than the fixed cells,
    // they shrink in proportion and the centre vanishes; cells never overlap or turn inside out.
    static NineSliceGrid compute(float texW, float texH, Rect centre, float targetW, float targetH);
};

// A skin that stretches by its nine-slice grid (buttons, panels, dialogs).
class NineSliceImage : public DisplayObject {
public:
    NineSliceImage(std::shared_ptr<Texture> texture, Rect centre);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> texture);
    const Rect& centre() const { return centre_; }
    void setCentre(Rect centre);
    void setSize(float width, float height);
    Color color() const { return color_; }
    void setColor(Color tint);
    void setSmoothing(bool on);
    NineSliceGrid grid() const;

    Rect localBounds() const override { return {0, 0, w_, h_}; }

protected:
    void drawContent(Renderer& renderer, const Matrix& toTarget, float alpha) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect centre_;
    float w_ = 0, h_ = 0;
    Color color_ = White;
    bool smoothing_ = true;
};

}  // namespace platform
