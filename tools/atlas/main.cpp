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

namespace {

struct Arguments {
    std::string svgDir, requiredFile, imagePath, descriptorPath;
    std::vector<std::string> required;
    AtlasPacker::Options options;
};

// The command line read into `args`; false (after saying why) when it names an unknown option.
bool readArguments(int argc, char** argv, Arguments& args) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i], value = argv[i + 1];
        if (key == "--svg-dir")
            args.svgDir = value;
        else if (key == "--required")
            args.requiredFile = value;
        else if (key == "--require")
            args.required.push_back(value);
        else if (key == "--image")
            args.imagePath = value;
        else if (key == "--descriptor")
            args.descriptorPath = value;
        else if (key == "--padding")
            args.options.padding = std::atoi(value.c_str());
        else if (key == "--extrude")
            args.options.extrude = std::atoi(value.c_str());
        else {
            std::cerr << "sendrix-atlas: unknown option " << key << "\n";
            return false;
        }
    }
    return true;
}

// Adds the names listed in the file to `required`; false (after saying why) when it cannot be read.
bool readRequiredNames(const std::string& file, std::vector<std::string>& required) {
    std::ifstream in(file);
    if (!in) {
        std::cerr << "sendrix-atlas: cannot read " << file << "\n";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    for (auto& name : AtlasPacker::readNameList(text.str())) required.push_back(name);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!readArguments(argc, argv, args)) return 2;
    if (args.svgDir.empty() || args.imagePath.empty() || args.descriptorPath.empty()) {
        std::cerr << "usage: sendrix-atlas --svg-dir DIR --required FILE --image OUT.png --descriptor OUT.txt\n";
        return 2;
    }
    bool failed = false;
    setErrorHandler([&](const std::string& what) {
        std::cerr << "sendrix-atlas: " << what << "\n";
        failed = true;
    });
    if (!args.requiredFile.empty() && !readRequiredNames(args.requiredFile, args.required)) return 1;

    VectorLibrary library;
    std::vector<std::string> errors;
    if (library.loadFolder(args.svgDir, &errors) > 0) {
        for (const auto& e : errors) std::cerr << "sendrix-atlas: " << e << "\n";
        return 1;
    }
    std::vector<std::pair<std::string, Bitmap>> pictures;
    for (const std::string& name : library.names()) pictures.emplace_back(name, library.create(name)->rasterize());
    if (failed) return 1;

    AtlasPacker::Result result = AtlasPacker::pack(pictures, args.options);
    if (!result.ok) {
        std::cerr << "sendrix-atlas: " << result.error << "\n";
        return 1;
    }
    auto missing = AtlasPacker::missingNames(result.entries, args.required);
    if (!missing.empty()) {
        std::cerr << "sendrix-atlas: the atlas lacks " << missing.size() << " required name(s):";
        for (const auto& name : missing) std::cerr << " " << name;
        std::cerr << "\n";
        return 1;
    }
    if (!CairoPixels::writePng(result.image, args.imagePath)) {
        std::cerr << "sendrix-atlas: cannot write " << args.imagePath << "\n";
        return 1;
    }
    std::ofstream out(args.descriptorPath, std::ios::binary);
    out << AtlasEntry::writeDescriptor(result.entries);
    if (!out) {
        std::cerr << "sendrix-atlas: cannot write " << args.descriptorPath << "\n";
        return 1;
    }
    std::printf("sendrix-atlas: %zu pictures in %d x %d\n", result.entries.size(), result.image.width,
                result.image.height);
    return 0;
}
