#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// An SVG file held as a tree of nodes that vector art edits before librsvg draws it. Text and attribute
// values keep their escaped form as written, so a tree written back is the file as read, plus the edits.
class SvgTree {
public:
    enum class Kind { Element, Text, Verbatim };  // Verbatim: comments, CDATA, processing instructions
    struct Node {
        Kind kind = Kind::Element;
        std::string name;  // element name, e.g. "g"
        std::vector<std::pair<std::string, std::string>> attributes;
        std::string text;  // Text and Verbatim content
        int parent = -1;
        std::vector<int> children;
    };

    // The tree of an SVG document, or nothing (with the reason in error) when it is not well formed.
    static std::optional<SvgTree> parse(std::string_view xml, std::string* error = nullptr);

    int root() const { return root_; }
    const Node& node(int index) const { return nodes_[std::size_t(index)]; }
    std::size_t size() const { return nodes_.size(); }

    const std::string* attribute(int index, std::string_view name) const;
    void setAttribute(int index, std::string_view name, std::string value);
    void removeAttribute(int index, std::string_view name);

    int addElement(int parent, std::string name);
    int addText(int parent, std::string escapedText);
    void removeChildren(int index);
    // Copies the subtree at index of another tree under parent here; gives the copy's index.
    int copySubtree(const SvgTree& from, int index, int parent);

    // Writes an element's opening tag with its attributes (without the closing ">").
    void writeOpenTag(int index, std::string& out) const;
    static std::string escape(std::string_view plain);

    // A new tree with an empty <svg> root.
    static SvgTree withRoot();

private:
    class Reader;
    int add(Node node);

    std::vector<Node> nodes_;
    int root_ = -1;
};

}  // namespace platform
