#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/base/Color.h"

namespace platform {

// Rules for HTML texts by tag name ("p" for paragraphs, "a" for links): each may set the font, the size
// in pixels and the colour; what a rule leaves out comes from the text's format.
struct TextStyle {
    std::optional<std::string> font;
    std::optional<float> size;
    std::optional<Color> color;
};

class StyleSheet {
public:
    void setStyle(const std::string& tag, TextStyle style) { rules_[tag] = std::move(style); }
    const TextStyle* style(const std::string& tag) const {
        auto it = rules_.find(tag);
        return it == rules_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, TextStyle> rules_;
};

}  // namespace platform
