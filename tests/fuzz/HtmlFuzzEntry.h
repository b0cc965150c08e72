#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/text/HtmlText.h"

namespace platform {

// One fuzz case for the label HTML: any bytes must parse without failing, and what comes out must hold
// together. False names a broken promise.
inline bool htmlFuzzCase(const std::uint8_t* data, std::size_t size) {
    std::string html(reinterpret_cast<const char*>(data), size);
    TextFormat base;
    StyleSheet sheet;
    sheet.setStyle("a", TextStyle{std::nullopt, 30.f, 0x8B3417});
    for (const StyleSheet* s : {static_cast<const StyleSheet*>(nullptr), static_cast<const StyleSheet*>(&sheet)}) {
        auto runs = HtmlText::parse(html, base, s);
        std::size_t shown = 0;
        for (auto& r : runs) {
            if (r.lineBreak && !r.text.empty()) return false;
            if (!r.lineBreak && r.text.empty()) return false;
            if (!r.lineBreak && !(r.size > 0)) return false;
            shown += r.text.size();
        }
        // Decoding never makes text longer than its source (the longest entity result is 4 bytes for 10).
        if (shown > html.size()) return false;
        if (!runs.empty() && runs.back().lineBreak) return false;
    }
    return true;
}

}  // namespace platform
