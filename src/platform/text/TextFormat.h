#pragma once

#include <string>

#include "platform/base/Color.h"

namespace platform {

enum class TextAlign { Left, Center, Right };

// How a text looks: a font by its registered name (see Fonts), the size in real pixels, colour,
// alignment within the text's box, and bold.
struct TextFormat {
    std::string font = "Avenir_Book";
    float size = 24;
    Color color = 0x000000;
    TextAlign align = TextAlign::Left;
    bool bold = false;
    bool operator==(const TextFormat&) const = default;
};

}  // namespace platform
