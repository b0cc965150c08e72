#pragma once

#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/kit/Label.h"
#include "platform/text/TextFormat.h"
#include "platform/kit/TextInput.h"

namespace sendrix {

enum class LabelGlow { None, Glow, GlowBig, Outline, OutlineBig };

// What a label's style names make of it, worked out before anything is set on the label.
struct LabelLook {
    platform::TextFormat format;
    bool wordWrap = true;
    bool html = false;
    bool condenseWhite = false;
    bool border = false;
    platform::Color borderColor = 0x777777;
    LabelGlow glow = LabelGlow::None;
    bool embedFonts = true;
    bool styleSheet = false;
    float sizeFactor = 1;
};

// Screens never pick fonts, sizes or colours: labels and text inputs get them here from their names.
// Modifiers (colour, size, alignment, wrap, HTML) combine; of the main styles the first in the table wins.
class LabelStyles {
public:
    static LabelLook labelLook(const std::vector<std::string>& names, float stageHeight);
    static void labelInitializer(platform::Label& label);
    static void textInputInitializer(platform::TextInput& input);
};

}  // namespace sendrix
