/*
 * Checks which documents SvgTree::parse accepts and how it refuses the rest. One table pairs
 * documents with the structure expected, which outline() flattens into a single comparable line.
 * The other pairs broken documents with the exact message, byte offset included, so a change in
 * the wording or in the place reported fails here.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/art/SvgTree.h"

namespace {

using platform::SvgTree;

// The tree in one line: an element as name[attributes]{children}, text in single quotes, verbatim parts behind
// a '!'.
std::string outline(const SvgTree& tree, int index) {
    // Children are held as indices into the tree, so the recursion passes the tree along and looks
    // each node up by number.
    const SvgTree::Node& node = tree.node(index);
    if (node.kind == SvgTree::Kind::Text) return "'" + node.text + "'";
    if (node.kind == SvgTree::Kind::Verbatim) return "!" + node.text;
    std::string out = node.name;
    if (!node.attributes.empty()) {
        out += '[';
        for (std::size_t i = 0; i < node.attributes.size(); ++i)
            out += (i ? " " : "") + node.attributes[i].first + "=\"" + node.attributes[i].second + "\"";
        out += ']';
    }
    if (!node.children.empty()) {
        out += '{';
        for (std::size_t i = 0; i < node.children.size(); ++i) out += (i ? " " : "") + outline(tree, node.children[i]);
        out += '}';
    }
    return out;
}

TEST(SvgTree, ReadsDocumentsAsWritten) {
    struct Case {
        const char* svg;
        const char* tree;
    };
    // Entities in text stay as written, and CDATA is kept whole, but the DOCTYPE, comments and
    // processing instructions leave no node. Values come back ready for double quotes, so the
    // double quotes inside the single-quoted value are escaped.
    const Case cases[] = {
        {"<svg/>", "svg"},
        {"  <svg></svg>\n", "svg"},
        {R"(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY a "b">]><!-- made by hand --><svg width="10" height='5'/>)",
         R"(svg[width="10" height="5"])"},
        {R"(<svg><g id="a">hi &amp; <b/></g>tail</svg>)", R"(svg{g[id="a"]{'hi &amp; ' b} 'tail'})"},
        {"<svg><style><![CDATA[a<b]]></style></svg>", "svg{style{!<![CDATA[a<b]]>}}"},
        {"<svg><!-- a note --><g/><?pi data?></svg>", "svg{g}"},
        {R"(<svg a='say "x"' b = "it's"  />)", R"(svg[a="say &quot;x&quot;" b="it's"])"},
        {R"(<svg xmlns:xlink="u"><use xlink:href="#a" data-part.one="1"/></svg>)",
         R"(svg[xmlns:xlink="u"]{use[xlink:href="#a" data-part.one="1"]})"},
        {"<svg><g></g ></svg>", "svg{g}"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto tree = SvgTree::parse(c.svg, &error);
        ASSERT_TRUE(tree) << c.svg << ": " << error;
        EXPECT_EQ(outline(*tree, tree->root()), c.tree) << c.svg;
        EXPECT_TRUE(error.empty()) << c.svg;
    }
}

TEST(SvgTree, RefusesMalformedDocumentsWithTheReasonAndPlace) {
    struct Case {
        const char* svg;
        const char* error;
    };
    // An unclosed comment is reported at its start, byte 5, but a cut-off closing tag at the end
    // of input, byte 10. A second root is noticed only after its name: it starts at byte 6, the
    // name takes 6 to 9, and the message says 10. In the DOCTYPE row neither > ends the
    // declaration, because its bracket is still open.
    const Case cases[] = {
        {"", "no root element near byte 0"},
        {"just text", "no root element near byte 9"},
        {"<svg>", "unclosed element near byte 5"},
        {"<svg><g></svg>", "mismatched closing tag near byte 13"},
        {"</svg>", "mismatched closing tag near byte 5"},
        {"<svg></svg", "unterminated markup near byte 10"},
        {"<svg><!-- open", "unterminated markup near byte 5"},
        {"<svg><![CDATA[x</svg>", "unterminated markup near byte 5"},
        {"<?xml", "unterminated markup near byte 0"},
        {"<!DOCTYPE svg [ <!ENTITY a '>'>", "unterminated DOCTYPE near byte 31"},
        {"<svg/><svg/>", "second root element near byte 10"},
        {"< svg/>", "bad element name near byte 1"},
        {R"(<svg a="1")", "unterminated tag near byte 10"},
        {"<svg a/>", "bad attribute near byte 6"},
        {"<svg =\"1\"/>", "bad attribute near byte 5"},
        {"<svg a=1/>", "unquoted attribute near byte 7"},
        {"<svg a=", "unquoted attribute near byte 7"},
        {R"(<svg a="1/>)", "unterminated attribute near byte 8"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SvgTree::parse(c.svg, &error)) << c.svg;
        EXPECT_EQ(error, c.error) << c.svg;
    }
    EXPECT_FALSE(SvgTree::parse("<svg>")) << "the reason is optional";
}

}  // namespace
