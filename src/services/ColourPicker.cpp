#include "services/ColourPicker.h"

#include <cmath>
#include <random>

#include "platform/kit/Button.h"
#include "platform/layout/AnchorLayout.h"
#include "platform/layout/AnchorLayoutData.h"
#include "platform/layout/LayoutGroup.h"
#include "platform/scene/Container.h"
#include "platform/scene/Image.h"
#include "platform/scene/Quad.h"
#include "shell/Game.h"
#include "shell/PageFX.h"
#include "shell/ScreenParts.h"
#include "shell/Sounds.h"
#include "theme/SendrixTheme.h"

namespace sendrix {

namespace {

constexpr int Columns = 15;
// The palette starts with black, seven greys in steps of 32 and white.
constexpr std::size_t FixedCells = 9;
// A dark rim keeps dark cells apart from the brown backdrop.
constexpr platform::Color RimColour = 0x29241E;
// How far a tap may fall outside a cell's edge and still count: the rounding of the edges' positions.
constexpr float EdgeSlack = 0.01f;

struct Grid {
    float u, block, pitch;
};

Grid grid() {
    const float W = ScreenParts::stageWidth(), u = ScreenParts::stageHeight() * 0.04f;
    const float pitch = (W - u / 2) / Columns;
    return {u, pitch - u / 2, pitch};
}

std::shared_ptr<platform::AnchorLayoutData> anchors(float top) {
    auto data = std::make_shared<platform::AnchorLayoutData>();
    data->setTop(top);
    return data;
}

}  // namespace

std::uint32_t ColourPicker::randomColour() {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<std::uint32_t>(0, 0xFFFFFF)(generator);
}

void ColourPicker::init(ColourHandler onColour, std::function<void()> onCancel, std::uint32_t colour) {
    onColour_ = std::move(onColour);
    onCancel_ = std::move(onCancel);
    selectedColor = colour & 0xFFFFFF;
    nColPicked = selectedColor;
    if (Game::current) Game::current->addBack([] { close(); });
    if (!onStage) draw();
    if (swatch_) swatch_->setColor(nColPicked);
    generateNewColours();
}

void ColourPicker::close() {
    if (Game::current) Game::current->removeBack();
    undraw();
}

void ColourPicker::undraw() {
    if (!onStage) return;
    ScreenParts::dispose(container);
    area_.reset();
    rims_.reset();
    palette.reset();
    swatch_.reset();
    onStage = false;
}

void ColourPicker::draw() {
    const float u = ScreenParts::stageHeight() * 0.04f;
    container = ScreenParts::screen("brown");
    container->setLayout(std::make_shared<platform::AnchorLayout>());

    auto randomize = container->add(ScreenParts::button(
        "RANDOMIZE", [] { clickRandomize(); }, Sounds::soundClick2));
    auto randomizeAt = anchors(u / 2);
    randomizeAt->setLeft(u);
    randomize->setLayoutData(randomizeAt);

    auto back = PageFX::addBackButton(*container, [] { close(); });
    back->setName("back");
    auto use = container->add(ScreenParts::button(
        "USE SELECTED", [] { clickUseSelected(); }, Sounds::soundClick3));
    auto useAt = anchors(u / 2);
    useAt->setRight(u);
    useAt->setRightAnchor(back);
    use->setLayoutData(useAt);
    ScreenParts::measure();

    // A picture takes no layout data: a small group carries the swatch beside USE SELECTED.
    const float side = use->actualHeight();
    auto swatchBox = container->add(std::make_shared<platform::LayoutGroup>());
    swatch_ = swatchBox->add(std::make_shared<platform::Image>(SendrixTheme::texture("colour-box")));
    swatch_->setSize(side, side);
    swatch_->setName("swatch");
    swatchBox->setSize(side, side);
    auto swatchAt = std::make_shared<platform::AnchorLayoutData>();
    swatchAt->setRight(u);
    swatchAt->setRightAnchor(use);
    swatchAt->setVerticalCenter(0);
    swatchAt->setVerticalCenterAnchor(use);
    swatchBox->setLayoutData(swatchAt);
    ScreenParts::measure();

    paletteTop_ = use->y() + use->actualHeight() + u;
    area_ = container->add(std::make_shared<platform::Container>());
    area_->setPosition(0, paletteTop_);
    area_->setName("palette");
    // One target under the whole area: the cells themselves take no touches, so a tap between them lands
    // here and is worked out from the grid.
    auto target = area_->add(std::make_shared<platform::Quad>(ScreenParts::stageWidth(),
                                                              ScreenParts::stageHeight() - paletteTop_, RimColour));
    target->setAlpha(0);
    target->onTap.connect(
        [](platform::TapEvent& e) {
            if (!area_) return;
            auto at = area_->globalToLocal(e.stage);
            int cell = cellAt(at.x, at.y);
            if (cell >= 0) pickCell(cell);
        },
        target->life());
    onStage = true;
    container->setVisible(true);
}

void ColourPicker::generateNewColours() {
    if (!area_) return;
    const Grid g = grid();
    nBlockSize = g.block;
    if (palette) palette->removeFromParent(true);
    if (rims_) rims_->removeFromParent(true);
    rims_ = area_->add(std::make_shared<platform::Container>());
    rims_->setTouchable(false);
    palette = area_->add(std::make_shared<platform::Container>());
    palette->setTouchable(false);

    // A row is laid while its cells end more than half a unit above the stage's bottom.
    const float lastTop = ScreenParts::stageHeight() - paletteTop_ - g.block - g.u / 2;
    rows_ = 0;
    while (float(rows_) * g.pitch < lastTop) ++rows_;
    const std::size_t cells = std::size_t(rows_) * Columns;

    if (bPalInit) aColours.clear();
    const float rim = std::max(1.f, std::round(g.u / 16));
    for (std::size_t i = 0; i < cells; ++i) {
        // A taller stage than the last build's needs more cells than the palette holds: they get new colours.
        if (i >= aColours.size()) aColours.push_back(newColour(i));
        const std::size_t row = i / Columns, column = i % Columns;
        const float x = float(column) * g.pitch + g.u / 2, y = float(row) * g.pitch;
        auto frame = rims_->add(std::make_shared<platform::Quad>(g.block + 2 * rim, g.block + 2 * rim, RimColour));
        frame->setPosition(x - rim, y - rim);
        auto cell = palette->add(std::make_shared<platform::Quad>(g.block, g.block, aColours[i]));
        cell->setPosition(x, y);
    }
    bPalInit = false;
}

std::uint32_t ColourPicker::newColour(std::size_t index) {
    if (index < FixedCells - 1) return std::uint32_t(32 * index) * 0x010101u;
    if (index == FixedCells - 1) return 0xFFFFFF;
    return randomColour();
}

int ColourPicker::cellAt(float x, float y) {
    const Grid g = grid();
    const float fromLeft = x - g.u / 2;
    // A point on a cell's left or top edge may come out a hair before it: the slack keeps it in that cell.
    const int column = int(std::floor((fromLeft + EdgeSlack) / g.pitch));
    const int row = int(std::floor((y + EdgeSlack) / g.pitch));
    if (column < 0 || row < 0 || column >= Columns || row >= rows_) return -1;
    const float intoX = fromLeft - float(column) * g.pitch, intoY = y - float(row) * g.pitch;
    if (intoX > g.block + EdgeSlack || intoY > g.block + EdgeSlack) return -1;
    return row * Columns + column;
}

void ColourPicker::pickCell(int index) {
    if (index < 0 || std::size_t(index) >= aColours.size()) return;
    Sounds::playSound(Sounds::soundClick);
    nColPicked = aColours[std::size_t(index)];
    if (swatch_) swatch_->setColor(nColPicked);
}

void ColourPicker::clickRandomize() {
    bPalInit = true;
    generateNewColours();
}

void ColourPicker::clickUseSelected() {
    // The handler may redraw its screen: the colour is taken first, and the palette closes after.
    auto handler = onColour_;
    std::uint32_t colour = nColPicked;
    if (handler) handler(colour);
    close();
}

}  // namespace sendrix
