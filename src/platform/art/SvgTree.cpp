/*
 * Parses SVG text into a flat table of nodes linked by index, and edits, copies and escapes what
 * the table holds. The reader moves one cursor through the text and keeps the index of the open
 * element, so a new node knows its parent and a closing tag steps back up. Links are indices
 * because adding a node can move the table in memory, which would break pointers and references
 * into it. Names, text and attribute values are stored in their escaped form, so callers escape
 * plain text before adding it.
 */
#include "platform/art/SvgTree.h"

#include <cctype>

namespace platform {

namespace {

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == ':' || c == '_' || c == '-' || c == '.';
}

}  // namespace

// Reads a document into a tree in one pass. Each step reads one construct at pos_ and returns false, with the
// reason and place in error, when the document is not well formed there.
class SvgTree::Reader {
public:
    Reader(std::string_view xml, SvgTree& tree) : xml_(xml), tree_(tree) {}
    std::string error;

    bool document() {
        while (pos_ < xml_.size()) {
            if (xml_[pos_] != '<')
                text();
            else if (!markup())
                return false;
        }
        // Both checks wait for the end of the input: a file of comments alone has no root, and an
        // element still open means its closing tag never came.
        if (tree_.root_ < 0) return fail("no root element");
        if (current_ != -1) return fail("unclosed element");
        return true;
    }

private:
    bool markup() {
        // The order of these tests matters, since comments and CDATA also begin with "<!" and
        // would otherwise be read as a DOCTYPE. Comments and processing instructions are passed
        // over without making a node.
        if (startsWith("<!--")) return skipPast("-->");
        if (startsWith("<![CDATA[")) return cdata();
        if (startsWith("<?")) return skipPast("?>");
        if (startsWith("<!")) return doctype();
        if (startsWith("</")) return closingTag();
        return element();
    }

    // Text belongs to the open element; outside the root element it is dropped.
    void text() {
        std::size_t next = xml_.find('<', pos_);
        if (next == std::string_view::npos) next = xml_.size();
        if (current_ >= 0) tree_.addText(current_, std::string(xml_.substr(pos_, next - pos_)));
        pos_ = next;
    }

    bool cdata() {
        // The start is kept because the node stores the whole section, markers included, and can
        // be written out again without escaping. Outside the root it is skipped like text.
        std::size_t start = pos_;
        if (!skipPast("]]>")) return false;
        if (current_ < 0) return true;
        Node n;
        n.kind = Kind::Verbatim;
        n.text = std::string(xml_.substr(start, pos_ - start));
        n.parent = current_;
        attach(tree_.add(std::move(n)));
        return true;
    }

    // A DOCTYPE, with or without an internal subset.
    bool doctype() {
        int depth = 0;
        // A ">" inside the square brackets belongs to a declaration there, as in <!DOCTYPE svg
        // [<!ENTITY a "b">]>, so the end is the first ">" outside them.
        for (; pos_ < xml_.size(); ++pos_) {
            char c = xml_[pos_];
            if (c == '[')
                ++depth;
            else if (c == ']')
                --depth;
            else if (c == '>' && depth <= 0)
                break;
        }
        if (pos_ >= xml_.size()) return fail("unterminated DOCTYPE");
        ++pos_;
        return true;
    }

    bool closingTag() {
        pos_ += 2;
        std::string_view name = readName();
        // The test for an open element comes first, because -1 is no index into the table. Closing
        // the root sets the open element back to -1, its parent.
        if (current_ < 0 || tree_.nodes_[std::size_t(current_)].name != name) return fail("mismatched closing tag");
        if (!skipPast(">")) return false;
        current_ = tree_.nodes_[std::size_t(current_)].parent;
        return true;
    }

    bool element() {
        ++pos_;
        std::string_view name = readName();
        if (name.empty()) return fail("bad element name");
        if (current_ < 0 && tree_.root_ >= 0) return fail("second root element");
        Node element;
        element.name = std::string(name);
        element.parent = current_;
        bool selfClosing = false;
        while (true) {
            skipSpace();
            if (pos_ >= xml_.size()) return fail("unterminated tag");
            if (xml_[pos_] == '>') {
                ++pos_;
                break;
            }
            if (startsWith("/>")) {
                pos_ += 2;
                selfClosing = true;
                break;
            }
            if (!attribute(element)) return false;
        }
        // The node enters the table after its attributes are read, so a tag that fails halfway
        // adds nothing. A self-closing element never becomes the open one, so what follows it goes
        // to its parent.
        int index = tree_.add(std::move(element));
        attach(index);
        if (!selfClosing) current_ = index;
        return true;
    }

    bool attribute(Node& element) {
        std::string name(readName());
        skipSpace();
        if (name.empty() || pos_ >= xml_.size() || xml_[pos_] != '=') return fail("bad attribute");
        ++pos_;
        skipSpace();
        if (pos_ >= xml_.size() || (xml_[pos_] != '"' && xml_[pos_] != '\'')) return fail("unquoted attribute");
        char quote = xml_[pos_++];
        std::size_t end = xml_.find(quote, pos_);
        if (end == std::string_view::npos) return fail("unterminated attribute");
        std::string value(xml_.substr(pos_, end - pos_));
        // Values are written back in double quotes, so a double quote inside single ones is escaped.
        if (quote == '\'') {
            std::string fixed;
            // For example, 'say "hi"' is stored as say &quot;hi&quot;, which can stand between
            // double quotes.
            for (char c : value) fixed += c == '"' ? std::string("&quot;") : std::string(1, c);
            value = fixed;
        }
        element.attributes.emplace_back(std::move(name), std::move(value));
        pos_ = end + 1;
        return true;
    }

    // A new node goes under the open element, or is the root.
    void attach(int index) {
        if (current_ >= 0)
            tree_.nodes_[std::size_t(current_)].children.push_back(index);
        else
            tree_.root_ = index;
    }

    std::string_view readName() {
        std::size_t start = pos_;
        while (pos_ < xml_.size() && isNameChar(xml_[pos_])) ++pos_;
        return xml_.substr(start, pos_ - start);
    }
    void skipSpace() {
        while (pos_ < xml_.size() && std::isspace(static_cast<unsigned char>(xml_[pos_]))) ++pos_;
    }
    bool skipPast(std::string_view end) {
        std::size_t at = xml_.find(end, pos_);
        if (at == std::string_view::npos) return fail("unterminated markup");
        pos_ = at + end.size();
        return true;
    }
    bool fail(std::string why) {
        // The first failure is kept, as it names the place nearest the cause.
        if (error.empty()) error = std::move(why) + " near byte " + std::to_string(pos_);
        return false;
    }
    bool startsWith(std::string_view s) const { return xml_.substr(pos_, s.size()) == s; }

    std::string_view xml_;
    std::size_t pos_ = 0;
    SvgTree& tree_;
    int current_ = -1;  // the open element, -1 before the root and after it closes
};

// The error text is written on failure alone; on success the caller's string is left as it was.
std::optional<SvgTree> SvgTree::parse(std::string_view xml, std::string* error) {
    SvgTree tree;
    Reader reader(xml, tree);
    if (reader.document()) return tree;
    if (error) *error = reader.error;
    return std::nullopt;
}

int SvgTree::add(Node node) {
    // This can move the whole table, so a reference to a node taken before the call must not be
    // used after it. The index returned stays good, because nodes are never erased.
    nodes_.push_back(std::move(node));
    return int(nodes_.size()) - 1;
}

const std::string* SvgTree::attribute(int index, std::string_view name) const {
    for (const auto& [key, value] : node(index).attributes)
        if (key == name) return &value;
    return nullptr;
}

// An existing attribute keeps its place in the order and a new one goes last. The value is stored
// as given, so it must already be escaped.
void SvgTree::setAttribute(int index, std::string_view name, std::string value) {
    auto& attributes = nodes_[std::size_t(index)].attributes;
    for (auto& [key, old] : attributes)
        if (key == name) {
            old = std::move(value);
            return;
        }
    attributes.emplace_back(std::string(name), std::move(value));
}

void SvgTree::removeAttribute(int index, std::string_view name) {
    auto& attributes = nodes_[std::size_t(index)].attributes;
    std::erase_if(attributes, [&](const auto& a) { return a.first == name; });
}

// A parent of -1 makes the new element the root, replacing the index of an earlier one.
int SvgTree::addElement(int parent, std::string name) {
    Node n;
    n.name = std::move(name);
    n.parent = parent;
    int index = add(std::move(n));
    if (parent >= 0)
        nodes_[std::size_t(parent)].children.push_back(index);
    else
        root_ = index;
    return index;
}

// Unlike an element, text needs a real parent: a negative index is not handled here.
int SvgTree::addText(int parent, std::string escapedText) {
    Node n;
    n.kind = Kind::Text;
    n.text = std::move(escapedText);
    n.parent = parent;
    int index = add(std::move(n));
    nodes_[std::size_t(parent)].children.push_back(index);
    return index;
}

void SvgTree::removeChildren(int index) {
    // The removed nodes stay in the table, unreachable; trees are small and short-lived.
    nodes_[std::size_t(index)].children.clear();
}

// The child list is emptied because its indices belong to the source tree; the recursion fills it
// with the copies' own, in the same order. The source must be a different tree, since adding nodes
// here could move the list being walked.
int SvgTree::copySubtree(const SvgTree& from, int index, int parent) {
    Node copy = from.node(index);
    copy.parent = parent;
    copy.children.clear();
    int at = add(std::move(copy));
    if (parent >= 0)
        nodes_[std::size_t(parent)].children.push_back(at);
    else
        root_ = at;
    for (int child : from.node(index).children) copySubtree(from, child, at);
    return at;
}

void SvgTree::writeOpenTag(int index, std::string& out) const {
    const Node& n = node(index);
    out += '<';
    out += n.name;
    for (const auto& [key, value] : n.attributes) {
        out += ' ';
        out += key;
        out += "=\"";
        // Stored values are already escaped, so escaping them here would turn &amp; into
        // &amp;amp;.
        out += value;
        out += '"';
    }
}

std::string SvgTree::escape(std::string_view plain) {
    std::string out;
    // Each character is replaced once, so "a < b & c" gives "a &lt; b &amp; c". Text that is
    // already escaped would have its ampersands escaped again.
    for (char c : plain) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

SvgTree SvgTree::withRoot() {
    SvgTree tree;
    tree.addElement(-1, "svg");
    return tree;
}

}  // namespace platform
