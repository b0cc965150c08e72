#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/art/VectorArt.h"

namespace platform {

// The packaged vector art by symbol name. A file holding <symbol> elements with ids gives one symbol each
// (sharing the file's defs and styles); any other file is one symbol named after the file.
// Each create() hands out a fresh copy, so one screen's tints never show up on another's.
class VectorLibrary {
public:
    // Adds the symbols of one SVG file; false (with the reason) when it cannot be read.
    bool loadFile(const std::string& path, std::string* error = nullptr);
    // Adds every .svg file of a folder; gives how many files could not be read.
    int loadFolder(const std::string& folder, std::vector<std::string>* errors = nullptr);
    bool loadSvg(std::string_view fileName, std::string_view svg, std::string* error = nullptr);

    bool has(std::string_view name) const { return symbols_.find(std::string(name)) != symbols_.end(); }
    std::optional<VectorArt> create(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, VectorArt> symbols_;
};

}  // namespace platform
