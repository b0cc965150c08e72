/*
 * Loads an SVG drawing, finds and changes its named parts, and draws the result to a bitmap
 * through librsvg. Text edits go straight into the tree, while visibility, tints, glows, masks and
 * frame choices are kept beside it, keyed by node index. To draw, a writer turns the tree and
 * those effects into a fresh SVG string sized for the wanted picture, which librsvg then renders
 * onto a Cairo surface. The tree's indices must therefore stay stable for as long as effects refer
 * to them.
 */
#include "platform/art/VectorArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>

#include <librsvg/rsvg.h>

#include "platform/art/Affine.h"
#include "platform/art/CairoPixels.h"
#include "platform/base/Errors.h"

namespace platform {

namespace {

// Gives nothing for a missing, relative, zero, negative or unreadable length, so that the caller
// can fall back on the viewBox. A unit after the number is ignored: "120px" reads as 120.
std::optional<double> readLength(const std::string* text) {
    if (!text || text->find('%') != std::string::npos) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(text->c_str(), &end);
    if (end == text->c_str() || !(value > 0)) return std::nullopt;
    return value;
}

std::string number(double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.9g", v);
    return buffer;
}

std::string colorText(std::uint32_t rgb) {
    char buffer[8];
    // The mask keeps the text to six digits, which with the "#" and the terminator fill the buffer
    // exactly; 0x1FF gives "#0001ff".
    std::snprintf(buffer, sizeof buffer, "#%06x", unsigned(rgb & 0xFFFFFF));
    return buffer;
}

// Removes one property from an inline style so that an attribute set beside it takes effect.
std::string withoutStyleProperty(const std::string& style, std::string_view property) {
    std::string out;
    std::size_t start = 0;
    while (start <= style.size()) {
        std::size_t end = style.find(';', start);
        if (end == std::string::npos) end = style.size();
        std::string item = style.substr(start, end - start);
        std::size_t colon = item.find(':');
        // Without a colon the whole item counts as the key, so malformed items are kept as they
        // are unless they equal the property.
        std::string key = item.substr(0, colon);
        key.erase(0, key.find_first_not_of(" \t\n"));
        // For a blank key the search finds nothing, and adding one to that result wraps to 0,
        // which leaves the key empty.
        key.erase(key.find_last_not_of(" \t\n") + 1);
        // Removing "fill" from "fill:red; stroke:blue" leaves " stroke:blue"; kept items retain
        // their own blanks, and the empty item after a last semicolon is dropped.
        if (!item.empty() && key != property) {
            if (!out.empty()) out += ';';
            out += item;
        }
        start = end + 1;
    }
    return out;
}

// The box a Flash-style blur of `size` pixels spreads over, repeated `passes` times, as one Gaussian.
double blurSigma(double size, int passes) {
    if (size <= 1) return 0;
    // A box of n pixels has variance (n * n - 1) / 12, and the variances of repeated passes add
    // up. Size 5 with 2 passes gives 2 * 24 / 12 = 4, so a sigma of 2. A box of one pixel or less
    // spreads nothing and has returned already.
    return std::sqrt(std::max(1, passes) * (size * size - 1) / 12.0);
}

// The value of one property of an inline style, trimmed; empty when the style does not set it.
std::string styleProperty(const std::string& style, std::string_view property) {
    std::size_t start = 0;
    while (start < style.size()) {
        std::size_t end = style.find(';', start);
        if (end == std::string::npos) end = style.size();
        std::string item = style.substr(start, end - start);
        // Splitting at the first colon keeps later ones in the value. When a property is set
        // twice, the first setting is the one returned.
        std::size_t colon = item.find(':');
        if (colon != std::string::npos) {
            std::string key = item.substr(0, colon), value = item.substr(colon + 1);
            key.erase(0, key.find_first_not_of(" \t\n"));
            key.erase(key.find_last_not_of(" \t\n") + 1);
            value.erase(0, value.find_first_not_of(" \t\n"));
            value.erase(value.find_last_not_of(" \t\n") + 1);
            if (key == property) return value;
        }
        start = end + 1;
    }
    return {};
}

// Whether a blank-separated list (a class attribute) holds the word.
bool hasWord(std::string_view list, std::string_view word) {
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find_first_of(" \t\n", start);
        if (end == std::string_view::npos) end = list.size();
        // Whole words are compared, so "mcEyes" does not match "mcEyesLeft". Two blanks in a row
        // give an empty word, which matches no real name.
        if (list.substr(start, end - start) == word) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

std::optional<VectorArt> VectorArt::fromSvg(std::string_view svg, std::string* error) {
    auto tree = SvgTree::parse(svg, error);
    if (!tree) return std::nullopt;
    return fromTree(std::move(*tree), error);
}

std::optional<VectorArt> VectorArt::fromTree(SvgTree tree, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<VectorArt> {
        if (error) *error = why;
        return std::nullopt;
    };
    // The caller's tree may have been built by hand, so the root is checked here and not just in
    // the parser.
    if (tree.root() < 0 || tree.node(tree.root()).name != "svg") return fail("the root element is not <svg>");
    VectorArt art;
    int root = tree.root();
    auto width = readLength(tree.attribute(root, "width"));
    auto height = readLength(tree.attribute(root, "height"));
    if (const std::string* viewBox = tree.attribute(root, "viewBox")) {
        double v[4];
        std::string text = *viewBox;
        // The format below accepts blanks between the numbers, while a viewBox may also use
        // commas.
        std::replace(text.begin(), text.end(), ',', ' ');
        if (std::sscanf(text.c_str(), "%lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3]) == 4 && v[2] > 0 && v[3] > 0) {
            art.viewX_ = v[0];
            art.viewY_ = v[1];
            art.viewWidth_ = v[2];
            art.viewHeight_ = v[3];
        }
    }
    // Each side falls back on its own: width="200" with viewBox="0 0 100 50" and no height gives a
    // natural size of 200 by 50, so a unit is two wide and one high.
    art.naturalWidth_ = width.value_or(art.viewWidth_);
    art.naturalHeight_ = height.value_or(art.viewHeight_);
    if (!(art.naturalWidth_ > 0) || !(art.naturalHeight_ > 0)) return fail("the drawing has no width and height");
    // With no usable view size, one user unit equals one natural unit.
    if (!(art.viewWidth_ > 0)) {
        art.viewWidth_ = art.naturalWidth_;
        art.viewHeight_ = art.naturalHeight_;
    }
    art.tree_ = std::move(tree);
    return art;
}

int VectorArt::find(int within, std::string_view name) const {
    // The search by name covers all levels before classes are tried, so a deep part with the right
    // id wins over a nearer one with the class. The node asked is not itself a candidate.
    int named = findNamed(within, name, false);
    // Art that repeats a part name in several places scopes the ids ("mcHorse1_mcEyes") and keeps the plain
    // name as a class, so the name still reaches the part inside the parent it is asked of.
    return named >= 0 ? named : findNamed(within, name, true);
}

int VectorArt::findNamed(int within, std::string_view name, bool byClass) const {
    for (int child : tree_.node(within).children) {
        if (tree_.node(child).kind != SvgTree::Kind::Element) continue;
        if (byClass) {
            if (const std::string* classes = tree_.attribute(child, "class"); classes && hasWord(*classes, name))
                return child;
        } else {
            // A data-name replaces the id: when it is present but different, a matching id does
            // not count.
            const std::string* own = tree_.attribute(child, "data-name");
            if (!own) own = tree_.attribute(child, "id");
            if (own && *own == name) return child;
        }
        // A child's whole subtree is searched before its next sibling, so the first match in
        // document order wins.
        int inner = findNamed(child, name, byClass);
        if (inner >= 0) return inner;
    }
    return -1;
}

// Looks at the node's own attribute and inline style; a hidden ancestor does not count.
bool VectorArt::hiddenByArt(int node) const {
    const std::string* display = tree_.attribute(node, "display");
    if (display && *display == "none") return true;
    const std::string* style = tree_.attribute(node, "style");
    return style && styleProperty(*style, "display") == "none";
}

// Gives a group's frame number, or 0 when it is not a frame, which callers use to tell frames from
// ordinary children. "walk_f12" gives 12, "walk_3" gives 3 and a bare "7" gives 7, while "f12"
// without an underscore gives 0.
int VectorArt::frameNumber(int node) const {
    const SvgTree::Node& n = tree_.node(node);
    if (n.kind != SvgTree::Kind::Element || n.name != "g" || n.parent < 0) return 0;
    const std::string* label = tree_.attribute(node, "inkscape:label");
    if (!label) label = tree_.attribute(node, "data-name");
    if (!label) label = tree_.attribute(node, "id");
    if (!label || label->empty()) return 0;
    std::size_t underscore = label->rfind('_');
    std::string digits = underscore == std::string::npos ? *label : label->substr(underscore + 1);
    // "<clip>_f12" is how our art names frame 12.
    if (underscore != std::string::npos && digits.size() > 1 && digits[0] == 'f') digits.erase(0, 1);
    // The limit of six digits keeps the conversion within the range of an int.
    if (digits.empty() || digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return 0;
    return std::atoi(digits.c_str());
}

const VectorArt::Effects* VectorArt::effectsOf(int node) const {
    auto it = effects_.find(node);
    return it == effects_.end() ? nullptr : &it->second;
}

VectorArt::Part VectorArt::part(std::string_view name) { return whole().part(name); }

VectorArt::Part VectorArt::Part::part(std::string_view name) const {
    // An unknown name gives an empty part, and asking an empty part gives another, so a chain of
    // lookups needs one test at its end.
    if (!*this) return {};
    int found = art_->find(node_, name);
    return found < 0 ? Part() : Part(art_, found);
}

void VectorArt::Part::setVisible(bool visible) {
    if (!*this) return;
    Effects& fx = art_->effects(node_);
    // Two flags are needed because there are three states: hidden, shown against the art's own
    // "display: none", and, with neither set, left to the art.
    fx.hidden = !visible;
    fx.shown = visible;
}

bool VectorArt::Part::visible() const {
    if (!*this) return false;
    const Effects* fx = art_->effectsOf(node_);
    // Hidden is decisive when both flags are set, which happens when isolate() hides a part that
    // was shown earlier. The writer tests it first too.
    if (fx && (fx->hidden || fx->shown)) return !fx->hidden;
    return !art_->hiddenByArt(node_);
}

void VectorArt::Part::isolate() {
    if (!*this) return;
    static const std::set<std::string, std::less<>> drawn = {"g",        "path",    "rect", "circle", "ellipse", "line",
                                                             "polyline", "polygon", "text", "use",    "image",   "svg"};
    const SvgTree& tree = art_->tree_;
    // Climbs from the part to the root and hides the siblings at each level, leaving the part's
    // ancestors and its own contents alone. Names outside the list, such as defs and style, are
    // spared because the part may refer to gradients or rules in them.
    for (int at = node_; tree.node(at).parent >= 0; at = tree.node(at).parent)
        for (int sibling : tree.node(tree.node(at).parent).children) {
            const SvgTree::Node& n = tree.node(sibling);
            if (sibling != at && n.kind == SvgTree::Kind::Element && drawn.count(n.name))
                art_->effects(sibling).hidden = true;
        }
}

void VectorArt::Part::tint(std::uint32_t rgb) {
    if (*this) art_->effects(node_).tint = rgb & 0xFFFFFF;
}

void VectorArt::Part::clearTint() {
    if (*this) art_->effects(node_).tint.reset();
}

void VectorArt::Part::setGlow(const Glow& glow) {
    if (*this) art_->effects(node_).glow = glow;
}

void VectorArt::Part::clearGlow() {
    if (*this) art_->effects(node_).glow.reset();
}

void VectorArt::Part::setMask(Part mask) {
    // A mask must be another part of the same art, since it is stored as a node index. A part
    // masking itself would make the writer recurse without end, and the root is refused because it
    // is written without a mask group.
    if (!*this || mask.art_ != art_ || !mask || mask.node_ == node_ || node_ == art_->tree_.root()) return;
    art_->effects(node_).mask = mask.node_;
}

void VectorArt::Part::clearMask() {
    if (*this) art_->effects(node_).mask = -1;
}

int VectorArt::Part::textNode() const {
    if (!*this) return -1;
    const SvgTree& tree = art_->tree_;
    if (tree.node(node_).name == "text") return node_;
    // The queue is taken from the front, so the search goes level by level and the text nearest
    // the part wins over one nested deeper.
    std::vector<int> pending{node_};
    while (!pending.empty()) {
        int at = pending.front();
        pending.erase(pending.begin());
        for (int child : tree.node(at).children) {
            if (tree.node(child).name == "text") return child;
            pending.push_back(child);
        }
    }
    return -1;
}

void VectorArt::Part::setText(std::string_view text) {
    int node = textNode();
    if (node < 0) return;
    SvgTree& tree = art_->tree_;
    // Keep the first line's placement (editors put x and y on a tspan) and drop any other lines.
    std::optional<SvgTree::Node> firstLine;
    for (int child : tree.node(node).children)
        if (tree.node(child).name == "tspan") {
            // Copied by value, because its attributes are needed after the tree has been changed
            // and its nodes may have moved.
            firstLine = tree.node(child);
            break;
        }
    tree.removeChildren(node);
    int target = node;
    if (firstLine) {
        target = tree.addElement(node, "tspan");
        for (const auto& [key, value] : firstLine->attributes) tree.setAttribute(target, key, value);
    }
    tree.addText(target, SvgTree::escape(text));
}

std::string VectorArt::Part::text() const {
    int node = textNode();
    if (node < 0) return {};
    const SvgTree& tree = art_->tree_;
    std::string out;
    std::vector<int> stack{node};
    while (!stack.empty()) {
        int at = stack.back();
        stack.pop_back();
        const auto& n = tree.node(at);
        if (n.kind == SvgTree::Kind::Text) out += n.text;
        // Children are pushed last to first so that they come off the stack in document order and
        // the pieces of text join correctly.
        for (auto it = n.children.rbegin(); it != n.children.rend(); ++it) stack.push_back(*it);
    }
    return out;
}

void VectorArt::Part::setTextColor(std::uint32_t rgb) {
    int node = textNode();
    if (node < 0) return;
    SvgTree& tree = art_->tree_;
    std::vector<int> stack{node};
    while (!stack.empty()) {
        int at = stack.back();
        stack.pop_back();
        if (tree.node(at).kind != SvgTree::Kind::Element) continue;
        // The colour goes on the text and on the elements inside it, since a tspan with its own
        // fill would otherwise keep it.
        tree.setAttribute(at, "fill", colorText(rgb));
        tree.removeAttribute(at, "fill-opacity");
        // An inline style beats an attribute in CSS, so a fill left in it would hide the new
        // colour.
        if (const std::string* style = tree.attribute(at, "style"))
            tree.setAttribute(at, "style", withoutStyleProperty(withoutStyleProperty(*style, "fill"), "fill-opacity"));
        for (int child : tree.node(at).children) stack.push_back(child);
    }
}

void VectorArt::Part::gotoAndStop(int frame) {
    // Frames count from 1, so lower numbers become 1. There is no upper limit here; the writer
    // picks the nearest earlier frame that exists.
    if (*this) art_->effects(node_).frame = std::max(1, frame);
}

// Gives the number asked for, which can be above totalFrames() or fall between two drawn frames.
int VectorArt::Part::currentFrame() const {
    if (!*this) return 0;
    const Effects* fx = art_->effectsOf(node_);
    return fx ? fx->frame : 1;
}

int VectorArt::Part::totalFrames() const {
    if (!*this) return 0;
    int most = 0;
    // This is the highest frame number and not a count: frames 1, 5 and 10 give 10. A part without
    // numbered children gives 0.
    for (int child : art_->tree_.node(node_).children) most = std::max(most, art_->frameNumber(child));
    return most;
}

// Writes the edited tree as the SVG librsvg draws: hidden parts and frames left out, tints and glows as
// filters, masks as alpha masks, and every effect's region bounded by the bitmap so nothing is drawn off it.
class VectorArt::Writer {
public:
    Writer(const VectorArt& art, Affine canvas, int pixelWidth, int pixelHeight, std::optional<Cut> cut)
        : art_(art), tree_(art.tree_), canvas_(canvas), pixelWidth_(pixelWidth), pixelHeight_(pixelHeight), cut_(cut) {
        // Mask parts are collected before any writing, because one may stand earlier in the
        // document than the part it masks and must already be left out there.
        for (const auto& [node, fx] : art.effects_)
            if (fx.mask >= 0) maskSources_.insert(fx.mask);
    }

    std::string write() {
        std::string out;
        element(tree_.root(), out, false);
        return out;
    }

private:
    Affine ctm(int node) const {
        Affine m;
        // Collects transforms from the node upward, putting each parent's on the left so that it
        // applies after the child's. The root's own transform is not included.
        for (int at = node; at >= 0 && at != tree_.root(); at = tree_.node(at).parent)
            if (const std::string* t = tree_.attribute(at, "transform")) m = Affine::parseSvg(*t) * m;
        return m;
    }
    // The groups for masks and filters are written around a part, outside its own transform, so
    // their coordinates are those of its parent.
    Affine parentCtm(int node) const {
        int parent = tree_.node(node).parent;
        return parent < 0 ? Affine() : ctm(parent);
    }

    // The bitmap's area in the given user space, grown by a margin (in that space's units).
    std::string region(const Affine& space, double marginX, double marginY) const {
        // The four corners are taken back into user space and their bounding box is used, which
        // still covers the bitmap when the space is rotated. At two pixels a unit with no margin,
        // a 100 by 50 bitmap gives a region of 50 by 25.
        Affine back = (canvas_ * space).inverse();
        double xs[4], ys[4];
        double px[4] = {0, double(pixelWidth_), 0, double(pixelWidth_)};
        double py[4] = {0, 0, double(pixelHeight_), double(pixelHeight_)};
        for (int i = 0; i < 4; ++i) {
            xs[i] = back.mapX(px[i], py[i]);
            ys[i] = back.mapY(px[i], py[i]);
        }
        double x0 = *std::min_element(xs, xs + 4) - marginX, x1 = *std::max_element(xs, xs + 4) + marginX;
        double y0 = *std::min_element(ys, ys + 4) - marginY, y1 = *std::max_element(ys, ys + 4) + marginY;
        return " x=\"" + number(x0) + "\" y=\"" + number(y0) + "\" width=\"" + number(x1 - x0) + "\" height=\"" +
            number(y1 - y0) + "\"";
    }

    std::string filter(const Affine& space, const Effects& fx) {
        std::string id = "sendrix-fx-" + std::to_string(nextId_++);
        Affine toPixels = canvas_ * space;
        // These are the pixels one unit covers along each axis; the lower limit prevents a
        // division by zero for a part scaled to nothing.
        double unitX = std::max(1e-9, std::hypot(toPixels.a, toPixels.b));
        double unitY = std::max(1e-9, std::hypot(toPixels.c, toPixels.d));
        double sigmaX = 0, sigmaY = 0;
        if (fx.glow) {
            // Blur sizes are in bitmap pixels but the filter measures in user units, so a glow
            // keeps its width when the art is scaled. A sigma of 2 pixels at 4 pixels a unit
            // becomes 0.5 units, and the margin below becomes 3 * 0.5 + 2 / 4 = 2 units.
            sigmaX = blurSigma(fx.glow->blurX, fx.glow->quality) / unitX;
            sigmaY = blurSigma(fx.glow->blurY, fx.glow->quality) / unitY;
        }
        // SVG filters work in linear light by default; sRGB is named so that tint and glow colours
        // come out as given.
        std::string def = "<filter id=\"" + id +
            "\" filterUnits=\"userSpaceOnUse\" color-interpolation-filters=\"sRGB\"" +
            region(space, 3 * sigmaX + 2 / unitX, 3 * sigmaY + 2 / unitY) + ">";
        std::string art = "SourceGraphic";
        if (fx.tint) {
            std::uint32_t c = *fx.tint;
            // The zero columns discard the art's colour, the last column puts in the tint and the
            // final row keeps the alpha. A tint of 0xFF8000 gives the constants 1, 0.501960784 and
            // 0.
            def += "<feColorMatrix in=\"SourceGraphic\" type=\"matrix\" result=\"tinted\" values=\"0 0 0 0 " +
                number((c >> 16 & 255) / 255.0) + " 0 0 0 0 " + number((c >> 8 & 255) / 255.0) + " 0 0 0 0 " +
                number((c & 255) / 255.0) + " 0 0 0 1 0\"/>";
            art = "tinted";
        }
        if (fx.glow) {
            const Glow& g = *fx.glow;
            def += "<feGaussianBlur in=\"SourceAlpha\" stdDeviation=\"" + number(sigmaX) + " " + number(sigmaY) +
                "\" result=\"spread\"/>";
            // Strength multiplies the blurred alpha, which the renderer limits to 1. A halo of 0.3
            // at strength 2 becomes 0.6, and a glow alpha of 0.5 then makes it 0.3.
            def += "<feComponentTransfer in=\"spread\" result=\"halo\"><feFuncA type=\"linear\" slope=\"" +
                number(std::max(0.0, g.strength)) + "\"/></feComponentTransfer>";
            def += "<feFlood flood-color=\"" + colorText(g.color) + "\" flood-opacity=\"" +
                number(std::clamp(g.alpha, 0.0, 1.0)) + "\"/>";
            // This step names no first input and so takes the result just before it; the flood
            // must stay directly above.
            def += "<feComposite in2=\"halo\" operator=\"in\" result=\"glow\"/>";
            def += "<feMerge><feMergeNode in=\"glow\"/><feMergeNode in=\"" + art + "\"/></feMerge>";
        }
        def += "</filter>";
        defs_ += def;
        return id;
    }

    std::string mask(int masked, int source) {
        std::string id = "sendrix-mask-" + std::to_string(nextId_++);
        Affine space = parentCtm(masked);
        std::string content;
        // The content is written to its own string first, because its parts may add filters or
        // masks to the shared definitions, which must not land in the middle of this mask.
        element(source, content, true);
        // The mask is read in the masked part's parent space, so the source is carried there from
        // its own: out of its parent's space, then back through the other's inverse. Under a
        // common parent the two cancel out. The alpha type lets coverage decide, whatever the
        // source's colour.
        defs_ += "<mask id=\"" + id + "\" mask-type=\"alpha\" maskUnits=\"userSpaceOnUse\"" + region(space, 1, 1) +
            "><g transform=\"" + (space.inverse() * parentCtm(source)).svg() + "\">" + content + "</g></mask>";
        return id;
    }

    int frameShown(int clip) const {
        const Effects* fx = art_.effectsOf(clip);
        int wanted = fx ? fx->frame : 1;
        int best = -1, bestNumber = 0, lowest = -1, lowestNumber = 0;
        for (int child : tree_.node(clip).children) {
            int number = art_.frameNumber(child);
            if (number <= 0) continue;
            // Chooses the highest frame not above the one wanted, or the lowest when all are above
            // it. With frames 1, 5 and 10, asking for 7 shows 5; with 5 and 10, asking for 3 shows
            // 5. Of equal numbers the first child wins, and -1 means no frames.
            if (number <= wanted && number > bestNumber) {
                best = child;
                bestNumber = number;
            }
            if (lowest < 0 || number < lowestNumber) {
                lowest = child;
                lowestNumber = number;
            }
        }
        return best >= 0 ? best : lowest;
    }

    static void appendAttribute(std::string& out, const std::string& key, const std::string& value) {
        out.append(" ").append(key).append("=\"").append(value).append("\"");
    }

    // The opening tag without the art's own "display: none": a part the game shows, or a clip's shown frame,
    // is drawn even where the art hides it at first.
    void openTagShown(int node, std::string& out) const {
        out += "<" + tree_.node(node).name;
        for (const auto& [key, value] : tree_.node(node).attributes) {
            if (key == "display") continue;
            appendAttribute(out, key, key == "style" ? withoutStyleProperty(value, "display") : value);
        }
    }

    static bool filtered(const Effects* fx) { return fx && (fx->tint || fx->glow); }

    void element(int node, std::string& out, bool asMask, bool shownFrame = false) {
        const SvgTree::Node& n = tree_.node(node);
        if (n.kind != SvgTree::Kind::Element) {
            out += n.text;
            return;
        }
        const Effects* fx = art_.effectsOf(node);
        // A mask source is left out of the picture itself. When written as a mask it passes this
        // test even if it is hidden, though its children are tested as usual.
        if (!asMask && ((fx && fx->hidden) || maskSources_.count(node))) return;
        if (node == tree_.root()) {
            rootElement(node, fx, out);
            return;
        }
        // The groups open before the part's tag and close after it, so they enclose its own
        // transform.
        std::string closers = openEffects(node, fx, out);
        if (shownFrame || (fx && fx->shown))
            openTagShown(node, out);
        else
            tree_.writeOpenTag(node, out);
        out += '>';
        children(node, out);
        out += "</" + n.name + ">";
        out += closers;
    }

    // The groups that mask and filter a part, opened around it; returns their closing tags.
    std::string openEffects(int node, const Effects* fx, std::string& out) {
        std::string closers;
        // The mask group is the outer one, so it cuts the finished part, including its tint and
        // the spread of its glow.
        if (fx && fx->mask >= 0) {
            out += "<g mask=\"url(#" + mask(node, fx->mask) + ")\">";
            closers += "</g>";
        }
        if (filtered(fx)) {
            out += "<g filter=\"url(#" + filter(parentCtm(node), *fx) + ")\">";
            closers += "</g>";
        }
        return closers;
    }

    // The root sized to the picture drawn, its own filter inside it and the definitions the parts made last.
    void rootElement(int node, const Effects* fx, std::string& out) {
        const SvgTree::Node& n = tree_.node(node);
        out += "<svg";
        // Size and view attributes are left out here because new ones are written below, and an
        // attribute given twice would make the document invalid.
        for (const auto& [key, value] : n.attributes)
            if (key != "width" && key != "height" && key != "viewBox" && key != "preserveAspectRatio")
                appendAttribute(out, key, value);
        if (!tree_.attribute(node, "xmlns")) out += " xmlns=\"http://www.w3.org/2000/svg\"";
        if (cut_) {
            out += " width=\"" + number(cut_->pixelWidth) + "\" height=\"" + number(cut_->pixelHeight) +
                "\" viewBox=\"" + number(cut_->x) + " " + number(cut_->y) + " " + number(cut_->width) + " " +
                number(cut_->height) + "\"";
        } else {
            out += " width=\"" + number(art_.naturalWidth_) + "\" height=\"" + number(art_.naturalHeight_) +
                "\" viewBox=\"" + number(art_.viewX_) + " " + number(art_.viewY_) + " " + number(art_.viewWidth_) +
                " " + number(art_.viewHeight_) + "\"";
        }
        // The two axes may be scaled differently, so the view is stretched to the size instead of
        // being fitted and centred.
        out += " preserveAspectRatio=\"none\">";
        if (filtered(fx)) out += "<g filter=\"url(#" + filter(Affine(), *fx) + ")\">";
        children(node, out);
        if (filtered(fx)) out += "</g>";
        // Writing the children is what fills the definitions, so they can be added only after it.
        // References to them work by id and may come earlier.
        out += "<defs>" + defs_ + "</defs>";
        out += "</" + n.name + ">";
    }

    // The children, of a clip only the frame shown.
    void children(int node, std::string& out) {
        int frame = frameShown(node);
        for (int child : tree_.node(node).children) {
            // Children without a frame number, such as a background shared by the frames, are
            // drawn along with the chosen frame.
            if (frame >= 0 && child != frame && art_.frameNumber(child) > 0) continue;
            element(child, out, false, frame >= 0 && child == frame);
        }
    }

    const VectorArt& art_;
    const SvgTree& tree_;
    Affine canvas_;
    int pixelWidth_, pixelHeight_;
    std::optional<Cut> cut_;
    std::set<int> maskSources_;
    std::string defs_;
    int nextId_ = 0;
};

// A picture of a piece of the art (smaller than the art, or moved) is drawn from a document cut down to it:
// librsvg makes its working surfaces (filters, clips) the document's size, so a small piece of big art then costs
// what its own pixels cost. The margin keeps in what a glow just outside the piece spreads into it.
std::optional<VectorArt::Cut> VectorArt::cutFor(int pixelWidth, int pixelHeight, double moveX, double moveY) const {
    // A picture that holds the whole unmoved art gains nothing from a cut. The small tolerance
    // keeps rounding in the scale from forcing one.
    if (moveX == 0 && moveY == 0 && pixelWidth >= width() - 1e-7 && pixelHeight >= height() - 1e-7) return {};
    double reach = 0;
    for (const auto& [node, fx] : effects_)
        if (fx.glow)
            reach = std::max(reach, 3 * blurSigma(std::max(fx.glow->blurX, fx.glow->blurY), fx.glow->quality) + 2);
    // Where the art lies on the picture, and the picture with the margin round it, in pixels.
    double pad = std::ceil(reach) + 1;
    // Art 1000 wide with a view of 500 from 0, scale 1, moved by -300 onto a 100 pixel picture
    // without glows has a pad of 1. The cut then starts at pixel -1 and is 102 wide; at 2 pixels a
    // unit that is x = 149.5 and a width of 51.
    double artLeft = moveX * scaleX_, artTop = moveY * scaleY_;
    Cut cut;
    cut.left = std::max(artLeft, -pad);
    cut.top = std::max(artTop, -pad);
    cut.pixelWidth = std::min(artLeft + naturalWidth_ * scaleX_, pixelWidth + pad) - cut.left;
    cut.pixelHeight = std::min(artTop + naturalHeight_ * scaleY_, pixelHeight + pad) - cut.top;
    // The art misses the picture and its margin altogether, so there is no piece to cut and the
    // full document is used.
    if (!(cut.pixelWidth > 0 && cut.pixelHeight > 0)) return {};
    double unitX = naturalWidth_ * scaleX_ / viewWidth_, unitY = naturalHeight_ * scaleY_ / viewHeight_;
    cut.x = viewX_ + (cut.left - artLeft) / unitX;
    cut.y = viewY_ + (cut.top - artTop) / unitY;
    cut.width = cut.pixelWidth / unitX;
    cut.height = cut.pixelHeight / unitY;
    return cut;
}

std::string VectorArt::renderedSvg(int pixelWidth, int pixelHeight, double moveX, double moveY,
                                   const std::optional<Cut>& cut) const {
    // Read from right to left: the view's corner goes to the origin, units become pixels, and the
    // move is added. With a view 100 wide from 0, a natural width of 200, scale 2 and a move of
    // 10, x = 5 lands at 5 * 4 + 20 = 40. The cut plays no part, since it leaves the art's place
    // on the bitmap unchanged.
    Affine canvas = Affine::translation(moveX * scaleX_, moveY * scaleY_) *
        Affine::scaling(naturalWidth_ * scaleX_ / viewWidth_, naturalHeight_ * scaleY_ / viewHeight_) *
        Affine::translation(-viewX_, -viewY_);
    return Writer(*this, canvas, pixelWidth, pixelHeight, cut).write();
}

Bitmap VectorArt::rasterize() const {
    // A scale chosen to hit a size exactly can land a hair above it; that must not cost a whole pixel.
    auto pixels = [](double size) { return int(std::ceil(size - 1e-7)); };
    // So 100.00000001 gives 100 pixels, while 100.2 gives 101.
    return rasterize(pixels(width()), pixels(height()));
}

Bitmap VectorArt::rasterize(int pixelWidth, int pixelHeight, double moveX, double moveY) const {
    // Sizes out of range give a blank bitmap with each side limited, so 20000 by 100 returns 16384
    // by 100 and a negative side becomes 0.
    if (pixelWidth <= 0 || pixelHeight <= 0 || pixelWidth > 16384 || pixelHeight > 16384 || !(scaleX_ > 0) ||
        !(scaleY_ > 0))
        return Bitmap(std::clamp(pixelWidth, 0, 16384), std::clamp(pixelHeight, 0, 16384));
    // The first thread to reach this line is taken as the art thread for the rest of the process.
    // Calls from other threads report an error and get a blank bitmap of the size asked for.
    static const std::thread::id artThread = std::this_thread::get_id();
    if (std::this_thread::get_id() != artThread) {
        reportError("vector art rasterised off its thread; librsvg is not thread-safe");
        return Bitmap(pixelWidth, pixelHeight);
    }
    std::optional<Cut> cut = cutFor(pixelWidth, pixelHeight, moveX, moveY);
    std::string svg = renderedSvg(pixelWidth, pixelHeight, moveX, moveY, cut);
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        reportError(std::string("vector art could not be read: ") + (error ? error->message : "unknown"));
        if (error) g_error_free(error);
        return Bitmap(pixelWidth, pixelHeight);
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{moveX * scaleX_, moveY * scaleY_, naturalWidth_ * scaleX_, naturalHeight_ * scaleY_};
    // The viewport says where the document lies on the surface. With a cut it is the cut's own
    // rectangle, which may start left of or above the surface, so the art lands where the full
    // document would have put it.
    if (cut) viewport = {cut->left, cut->top, cut->pixelWidth, cut->pixelHeight};
    // A drawing error is reported but does not return early, so the Cairo and librsvg objects
    // below are still released.
    if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) {
        reportError(std::string("vector art could not be drawn: ") + (error ? error->message : "unknown"));
        if (error) g_error_free(error);
    }
    cairo_destroy(cr);
    // The pixels must be taken before the surface is destroyed, and the context is released first
    // so that its drawing is finished.
    Bitmap out = CairoPixels::toBitmap(surface);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    // An empty conversion is replaced by a blank bitmap, so the caller gets the size asked for.
    if (out.empty()) out = Bitmap(pixelWidth, pixelHeight);
    return out;
}

}  // namespace platform
