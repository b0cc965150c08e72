// Builds the texture atlas: rasterises every SVG of a folder at base scale, checks that each name the game
// asks for is there, packs them and writes the atlas image and its descriptor.
//
// sendrix-atlas --svg-dir DIR --required FILE --image OUT.png --descriptor OUT.txt
//               [--require NAME]... [--padding N] [--extrude N]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/art/AtlasPacker.h"
#include "platform/art/CairoPixels.h"
#include "platform/base/Errors.h"
#include "platform/art/VectorLibrary.h"

using namespace platform;

int main(int argc, char** argv) {
    std::string svgDir, requiredFile, imagePath, descriptorPath;
    std::vector<std::string> required;
    AtlasPacker::Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i], value = argv[i + 1];
        if (key == "--svg-dir") svgDir = value;
        else if (key == "--required") requiredFile = value;
        else if (key == "--require") required.push_back(value);
        else if (key == "--image") imagePath = value;
        else if (key == "--descriptor") descriptorPath = value;
        else if (key == "--padding") options.padding = std::atoi(value.c_str());
        else if (key == "--extrude") options.extrude = std::atoi(value.c_str());
        else {
            std::cerr << "sendrix-atlas: unknown option " << key << "\n";
            return 2;
        }
    }
    if (svgDir.empty() || imagePath.empty() || descriptorPath.empty()) {
        std::cerr << "usage: sendrix-atlas --svg-dir DIR --required FILE --image OUT.png --descriptor OUT.txt\n";
        return 2;
    }
    bool failed = false;
    setErrorHandler([&](const std::string& what) {
        std::cerr << "sendrix-atlas: " << what << "\n";
        failed = true;
    });
    if (!requiredFile.empty()) {
        std::ifstream in(requiredFile);
        if (!in) {
            std::cerr << "sendrix-atlas: cannot read " << requiredFile << "\n";
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        for (auto& name : AtlasPacker::readNameList(text.str())) required.push_back(name);
    }

    VectorLibrary library;
    std::vector<std::string> errors;
    if (library.loadFolder(svgDir, &errors) > 0) {
        for (const auto& e : errors) std::cerr << "sendrix-atlas: " << e << "\n";
        return 1;
    }
    std::vector<std::pair<std::string, Bitmap>> pictures;
    for (const std::string& name : library.names()) pictures.emplace_back(name, library.create(name)->rasterize());
    if (failed) return 1;

    AtlasPacker::Result result = AtlasPacker::pack(pictures, options);
    if (!result.ok) {
        std::cerr << "sendrix-atlas: " << result.error << "\n";
        return 1;
    }
    auto missing = AtlasPacker::missingNames(result.entries, required);
    if (!missing.empty()) {
        std::cerr << "sendrix-atlas: the atlas lacks " << missing.size() << " required name(s):";
        for (const auto& name : missing) std::cerr << " " << name;
        std::cerr << "\n";
        return 1;
    }
    if (!CairoPixels::writePng(result.image, imagePath)) {
        std::cerr << "sendrix-atlas: cannot write " << imagePath << "\n";
        return 1;
    }
    std::ofstream out(descriptorPath, std::ios::binary);
    out << AtlasEntry::writeDescriptor(result.entries);
    if (!out) {
        std::cerr << "sendrix-atlas: cannot write " << descriptorPath << "\n";
        return 1;
    }
    std::printf("sendrix-atlas: %zu pictures in %d x %d\n", result.entries.size(), result.image.width,
                result.image.height);
    return 0;
}
