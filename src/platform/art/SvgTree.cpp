#include "platform/art/SvgTree.h"

#include <cctype>

namespace platform {

namespace {

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == ':' || c == '_' || c == '-' || c == '.';
}

class Parser {
public:
    Parser(std::string_view xml, SvgTree& tree) : xml_(xml), tree_(tree) {}
    std::string error;

    bool skipPast(std::string_view end) {
        std::size_t at = xml_.find(end, pos_);
        if (at == std::string_view::npos) return fail("unterminated markup");
        pos_ = at + end.size();
        return true;
    }
    bool fail(std::string why) {
        if (error.empty()) error = std::move(why) + " near byte " + std::to_string(pos_);
        return false;
    }
    bool startsWith(std::string_view s) const { return xml_.substr(pos_, s.size()) == s; }

    std::string_view xml_;
    std::size_t pos_ = 0;
    SvgTree& tree_;
};

}  // namespace

std::optional<SvgTree> SvgTree::parse(std::string_view xml, std::string* error) {
    SvgTree tree;
    Parser p(xml, tree);
    int current = -1;
    auto done = [&](bool ok) -> std::optional<SvgTree> {
        if (!ok || tree.root_ < 0 || current != -1) {
            if (ok) p.fail(tree.root_ < 0 ? "no root element" : "unclosed element");
            if (error) *error = p.error;
            return std::nullopt;
        }
        return tree;
    };
    while (p.pos_ < xml.size()) {
        if (xml[p.pos_] != '<') {
            std::size_t next = xml.find('<', p.pos_);
            if (next == std::string_view::npos) next = xml.size();
            std::string_view text = xml.substr(p.pos_, next - p.pos_);
            if (current >= 0) tree.addText(current, std::string(text));
            p.pos_ = next;
            continue;
        }
        if (p.startsWith("<!--")) {
            if (!p.skipPast("-->")) return done(false);
            continue;
        }
        if (p.startsWith("<![CDATA[")) {
            std::size_t start = p.pos_;
            if (!p.skipPast("]]>")) return done(false);
            if (current >= 0) {
                Node n;
                n.kind = Kind::Verbatim;
                n.text = std::string(xml.substr(start, p.pos_ - start));
                n.parent = current;
                int index = tree.add(std::move(n));
                tree.nodes_[std::size_t(current)].children.push_back(index);
            }
            continue;
        }
        if (p.startsWith("<?")) {
            if (!p.skipPast("?>")) return done(false);
            continue;
        }
        if (p.startsWith("<!")) {  // a DOCTYPE, with or without an internal subset
            int depth = 0;
            for (; p.pos_ < xml.size(); ++p.pos_) {
                char c = xml[p.pos_];
                if (c == '[')
                    ++depth;
                else if (c == ']')
                    --depth;
                else if (c == '>' && depth <= 0)
                    break;
            }
            if (p.pos_ >= xml.size()) return done(p.fail("unterminated DOCTYPE"));
            ++p.pos_;
            continue;
        }
        if (p.startsWith("</")) {
            p.pos_ += 2;
            std::size_t start = p.pos_;
            while (p.pos_ < xml.size() && isNameChar(xml[p.pos_])) ++p.pos_;
            std::string_view name = xml.substr(start, p.pos_ - start);
            if (current < 0 || tree.nodes_[std::size_t(current)].name != name)
                return done(p.fail("mismatched closing tag"));
            if (!p.skipPast(">")) return done(false);
            current = tree.nodes_[std::size_t(current)].parent;
            continue;
        }
        ++p.pos_;
        std::size_t start = p.pos_;
        while (p.pos_ < xml.size() && isNameChar(xml[p.pos_])) ++p.pos_;
        if (p.pos_ == start) return done(p.fail("bad element name"));
        if (current < 0 && tree.root_ >= 0) return done(p.fail("second root element"));
        Node element;
        element.name = std::string(xml.substr(start, p.pos_ - start));
        element.parent = current;
        bool selfClosing = false;
        while (true) {
            while (p.pos_ < xml.size() && std::isspace(static_cast<unsigned char>(xml[p.pos_]))) ++p.pos_;
            if (p.pos_ >= xml.size()) return done(p.fail("unterminated tag"));
            if (xml[p.pos_] == '>') {
                ++p.pos_;
                break;
            }
            if (p.startsWith("/>")) {
                p.pos_ += 2;
                selfClosing = true;
                break;
            }
            std::size_t nameStart = p.pos_;
            while (p.pos_ < xml.size() && isNameChar(xml[p.pos_])) ++p.pos_;
            std::string attrName(xml.substr(nameStart, p.pos_ - nameStart));
            while (p.pos_ < xml.size() && std::isspace(static_cast<unsigned char>(xml[p.pos_]))) ++p.pos_;
            if (attrName.empty() || p.pos_ >= xml.size() || xml[p.pos_] != '=') return done(p.fail("bad attribute"));
            ++p.pos_;
            while (p.pos_ < xml.size() && std::isspace(static_cast<unsigned char>(xml[p.pos_]))) ++p.pos_;
            if (p.pos_ >= xml.size() || (xml[p.pos_] != '"' && xml[p.pos_] != '\''))
                return done(p.fail("unquoted attribute"));
            char quote = xml[p.pos_++];
            std::size_t end = xml.find(quote, p.pos_);
            if (end == std::string_view::npos) return done(p.fail("unterminated attribute"));
            std::string value(xml.substr(p.pos_, end - p.pos_));
            // Values are written back in double quotes, so a double quote inside single ones is escaped.
            if (quote == '\'') {
                std::string fixed;
                for (char c : value) fixed += c == '"' ? std::string("&quot;") : std::string(1, c);
                value = fixed;
            }
            element.attributes.emplace_back(std::move(attrName), std::move(value));
            p.pos_ = end + 1;
        }
        int index = tree.add(std::move(element));
        if (current >= 0)
            tree.nodes_[std::size_t(current)].children.push_back(index);
        else
            tree.root_ = index;
        if (!selfClosing) current = index;
    }
    return done(true);
}

int SvgTree::add(Node node) {
    nodes_.push_back(std::move(node));
    return int(nodes_.size()) - 1;
}

const std::string* SvgTree::attribute(int index, std::string_view name) const {
    for (const auto& [key, value] : node(index).attributes)
        if (key == name) return &value;
    return nullptr;
}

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
        out += value;
        out += '"';
    }
}

std::string SvgTree::escape(std::string_view plain) {
    std::string out;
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
