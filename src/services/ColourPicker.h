#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Button;
class Container;
class Image;
class LayoutGroup;
}  // namespace platform

namespace sendrix {

// The full-screen palette a colour is chosen from, fifteen cells a row: black, the seven greys and white,
// then colours at random. It draws over everything; the screen that opened it stays drawn beneath and hears
// only of a colour chosen with USE SELECTED. The palette is kept for the run, so every opening shows the same
// cells until RANDOMIZE deals the cells from the tenth on anew.
class ColourPicker {
public:
    using ColourHandler = std::function<void(std::uint32_t colour)>;

    // Every cell's colour in cell order (24-bit RGB).
    static inline std::vector<std::uint32_t> aColours;
    // While set, the next build of the cells makes a new palette: at the first opening and after RANDOMIZE.
    static inline bool bPalInit = true;
    static inline std::uint32_t nColPicked = 0;  // what USE SELECTED hands over
    static inline std::uint32_t selectedColor = 0;  // the colour the opener passed in
    static inline float nBlockSize = 0;  // a cell's side at the last build
    static inline bool onStage = false;
    static inline std::shared_ptr<platform::LayoutGroup> container;
    // The cells of the last build, one coloured square each, in cell order.
    static inline std::shared_ptr<platform::Container> palette;

    // Opens the palette on a colour, which is the pick until a cell is tapped. onColour receives the colour
    // chosen; onCancel is never called (closing hands nothing over, so the opener keeps its colour).
    static void init(ColourHandler onColour, std::function<void()> onCancel, std::uint32_t colour);
    static void close();
    static void undraw();
    // Lays the cells for the stage's size, from a new palette while bPalInit is set, else from aColours.
    static void generateNewColours();
    static void clickRandomize();
    static void clickUseSelected();
    // The cell under a point of the palette area (its own coordinates), edges included; -1 between cells.
    static int cellAt(float x, float y);
    // Any 24-bit colour, each as likely.
    static std::uint32_t randomColour();

private:
    static void draw();
    static void pickCell(int index);
    static std::uint32_t newColour(std::size_t index);

    static inline ColourHandler onColour_;
    static inline std::function<void()> onCancel_;
    static inline std::shared_ptr<platform::Container> area_, rims_;
    static inline std::shared_ptr<platform::Image> swatch_;
    static inline float paletteTop_ = 0;
    static inline int rows_ = 0;
};

}  // namespace sendrix
