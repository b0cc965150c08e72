#pragma once

#include "platform/scene/NineSliceImage.h"

namespace sendrix {

// A nine-slice skin whose cell edges land on whole target pixels. Our skins are sized by text-scaled
// numbers, so their edges are rarely whole; drawn cell by cell at such edges, the software renderer
// leaves hairline gaps between neighbouring cells. Turned or skewed, it draws as a plain nine-slice.
class SnappedNineSliceImage : public platform::NineSliceImage {
public:
    using NineSliceImage::NineSliceImage;

protected:
    void drawContent(platform::Renderer& renderer, const platform::Matrix& toTarget, float alpha) override;
};

}  // namespace sendrix
