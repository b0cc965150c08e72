#pragma once

// Helpers the fuzz targets share: the input as text, split into parts, and a check that aborts with a reason,
// so a broken promise shows up in libFuzzer as a crash with its input saved.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);
}

// The input cut at each `separator` byte (a line break, a NUL): one argument list, one request's parts.
inline std::vector<std::string> split(std::string_view input, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find(separator, start);
        if (end == std::string_view::npos) end = input.size();
        parts.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

}  // namespace fuzz
