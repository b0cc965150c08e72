#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "records/Item.h"
#include "shell/BasePage.h"

namespace platform {
class Image;
}  // namespace platform

namespace sendrix {

// The saddle design over the shop: three swatches (saddle, pattern, number) opening the palette, the saddle
// picture in its colours and DONE, which hands the colours to the shop's purchase. Each opening starts from
// new random colours; the design is not kept.
class SaddlePainter : public BasePage {
public:
    static SaddlePainter& instance();

    // The saddle being designed: its catalogue id and the background (nSpecial1), number (nSpecial2) and
    // pattern (nSpecial3) colours.
    Item oItem;

    void initSaddle(int32_t nItemID);
    void draw() override;
    void undraw() override;
    void clickDone();
    // A colour chosen for a swatch: 0 saddle, 1 pattern, 2 number.
    void setColour(int swatch, std::uint32_t colour);
    std::uint32_t colour(int swatch) const;

private:
    void drawSaddle();

    std::array<std::shared_ptr<platform::Image>, 3> swatches_;
    std::shared_ptr<platform::Image> saddle_;
};

}  // namespace sendrix
