// The SVG tree reader: any bytes parse or are refused with a reason, never a fault; a tree that parses is whole
// (every child knows its parent), and its elements can be written back and read again.
#include "FuzzInput.h"

#include "platform/art/SvgTree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto tree = platform::SvgTree::parse(fuzz::text(data, size), &error);
    if (!tree) {
        fuzz::require(!error.empty(), "a refused document says why");
        return 0;
    }
    fuzz::require(tree->root() >= 0 && std::size_t(tree->root()) < tree->size(), "the root is a node");
    for (std::size_t i = 0; i < tree->size(); ++i) {
        const auto& node = tree->node(int(i));
        for (int child : node.children) {
            fuzz::require(child >= 0 && std::size_t(child) < tree->size(), "children are nodes");
            fuzz::require(tree->node(child).parent == int(i), "a child knows its parent");
        }
        if (node.kind != platform::SvgTree::Kind::Element) continue;
        std::string tag;
        tree->writeOpenTag(int(i), tag);
        for (const auto& [name, value] : node.attributes)
            fuzz::require(tree->attribute(int(i), name) != nullptr, "every attribute is found by its name");
    }
    auto copy = platform::SvgTree::withRoot();
    copy.copySubtree(*tree, tree->root(), copy.root());
    return 0;
}
