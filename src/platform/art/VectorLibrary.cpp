/*
 * Turns SVG text into named drawings held in one map, from which create() copies. A folder load
 * goes file by file through loadFile to loadSvg, which parses the text and builds one VectorArt
 * for each symbol found, or one for the whole document when there are none. Loading a name again
 * replaces the drawing held under it.
 */
#include "platform/art/VectorLibrary.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// Depth first, in document order. The walk does not enter a symbol it has taken, so one nested
// inside stays part of its content; a symbol without an id is searched like a plain group.
void collectSymbols(const SvgTree& tree, int node, std::vector<int>& out) {
    for (int child : tree.node(node).children) {
        const auto& n = tree.node(child);
        if (n.kind != SvgTree::Kind::Element) continue;
        if (n.name == "symbol" && tree.attribute(child, "id"))
            out.push_back(child);
        else
            collectSymbols(tree, child, out);
    }
}

// One symbol as a document of its own: the file's namespaces, defs and styles, the symbol's size and view box
// (without a size of its own a symbol is as big as its view box), then its content.
SvgTree symbolDocument(const SvgTree& tree, int symbol) {
    SvgTree own = SvgTree::withRoot();
    int root = own.root();
    // Copied content may use prefixed names such as xlink:href, which are well formed only if the
    // new root declares the prefix.
    for (const auto& [key, value] : tree.node(tree.root()).attributes)
        if (key.starts_with("xmlns")) own.setAttribute(root, key, value);
    const std::string* viewBox = tree.attribute(symbol, "viewBox");
    for (const char* key : {"width", "height", "viewBox"})
        if (const std::string* value = tree.attribute(symbol, key)) own.setAttribute(root, key, *value);
    double x, y, w, h;
    // With viewBox "0 0 40 20" and no width, the root gets width 40 and height 20.
    if (viewBox && !tree.attribute(symbol, "width") &&
        std::sscanf(viewBox->c_str(), "%lf %lf %lf %lf", &x, &y, &w, &h) == 4) {
        own.setAttribute(root, "width", std::to_string(w));
        own.setAttribute(root, "height", std::to_string(h));
    }
    // Only direct children of the root are looked at. These come before the symbol's own content.
    for (int child : tree.node(tree.root()).children) {
        const auto& n = tree.node(child);
        if (n.kind == SvgTree::Kind::Element && (n.name == "defs" || n.name == "style"))
            own.copySubtree(tree, child, root);
    }
    for (int child : tree.node(symbol).children) own.copySubtree(tree, child, root);
    return own;
}

}  // namespace

bool VectorLibrary::loadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return loadSvg(std::filesystem::path(path).stem().string(), text.str(), error);
}

int VectorLibrary::loadFolder(const std::string& folder, std::vector<std::string>* errors) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception. The extension must match in case too.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".svg") files.push_back(entry.path());
    if (ec && errors) errors->push_back("cannot read " + folder);
    // Directory order is unspecified; sorting makes the same file win on every run when two define
    // one name.
    std::sort(files.begin(), files.end());
    int failures = ec ? 1 : 0;
    for (const auto& file : files) {
        std::string why;
        if (!loadFile(file.string(), &why)) {
            ++failures;
            if (errors) errors->push_back(file.string() + ": " + why);
        }
    }
    return failures;
}

bool VectorLibrary::loadSvg(std::string_view fileName, std::string_view svg, std::string* error) {
    auto tree = SvgTree::parse(svg, error);
    if (!tree) return false;
    std::vector<int> symbols;
    collectSymbols(*tree, tree->root(), symbols);
    if (symbols.empty()) {
        auto art = VectorArt::fromTree(std::move(*tree), error);
        if (!art) return false;
        symbols_.insert_or_assign(std::string(fileName), std::move(*art));
        return true;
    }
    // Stops at the first symbol that fails; those stored before it stay in the library.
    for (int symbol : symbols) {
        SvgTree own = symbolDocument(*tree, symbol);
        // The id is there to dereference, since collectSymbols takes no symbol without one.
        std::string name = *tree->attribute(symbol, "id");
        auto art = VectorArt::fromTree(std::move(own), error);
        if (!art) {
            if (error) *error = name + ": " + *error;
            return false;
        }
        symbols_.insert_or_assign(name, std::move(*art));
    }
    return true;
}

std::optional<VectorArt> VectorLibrary::create(std::string_view name) const {
    auto it = symbols_.find(std::string(name));
    if (it == symbols_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> VectorLibrary::names() const {
    std::vector<std::string> out;
    // The map keeps its keys sorted, so the names come out in order.
    for (const auto& [name, art] : symbols_) out.push_back(name);
    return out;
}

}  // namespace platform
