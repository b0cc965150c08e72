/*
 * Reads a text descriptor that names rectangles in one image and hands them out as sub-textures.
 * Parsing happens once, in the constructor, which keeps the entries in the image's pixels; bad
 * lines are reported and skipped. Lookups convert to points by the texture's scale, and
 * sub-textures are made on first request and then shared.
 */
#include "platform/render/TextureAtlas.h"

#include <fstream>
#include <sstream>

#include "platform/render/ImageFile.h"

namespace platform {

namespace {

// Reads `count` numbers from words[from] on into out; false when there are too few or one is not a number.
bool readNumbers(const std::vector<std::string>& words, std::size_t from, std::size_t count, float* out) {
    if (words.size() < from + count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        try {
            std::size_t used = 0;
            out[i] = std::stof(words[from + i], &used);
            // stof stops at the first character it cannot use, so "12px" reads as 12 with 2 of 4
            // characters used and is refused here. Text with no leading number, or one out of
            // range, throws instead.
            if (used != words[from + i].size()) return false;
        } catch (...) {
            return false;
        }
    }
    return true;
}

// The entry from the words after its name: "x y w h [frameX frameY frameW frameH] [centre cx cy cw ch]".
// Returns what was expected where the words are wrong, "" when they are right.
std::string readEntry(const std::vector<std::string>& words, TextureAtlas::Entry& e) {
    float r[4], f[4], c[4];
    if (!readNumbers(words, 0, 4, r) || r[2] < 0 || r[3] < 0) return "expected: name x y w h";
    e.region = {r[0], r[1], r[2], r[3]};
    std::size_t at = 4;
    // A frame has no keyword, so any fifth word other than "centre" is taken as its start. In
    // "button 10 20 30 40 centre 4 4 22 32" the frame is skipped and the centre is read next.
    if (words.size() > at && words[at] != "centre") {
        if (!readNumbers(words, at, 4, f) || f[2] < 0 || f[3] < 0)
            return "expected a frame: frameX frameY frameW frameH";
        e.frame = Rect{f[0], f[1], f[2], f[3]};
        at += 4;
    }
    if (words.size() > at) {
        // The exact word count also refuses anything left over after the centre.
        if (words[at] != "centre" || !readNumbers(words, at + 1, 4, c) || words.size() != at + 5)
            return "expected: centre cx cy cw ch";
        e.centre = Rect{c[0], c[1], c[2], c[3]};
    }
    return "";
}

}  // namespace

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, const std::string& descriptor,
                           std::vector<std::string>* errors)
    : texture_(std::move(texture)) {
    std::istringstream lines(descriptor);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        if (errors) errors->push_back("atlas line " + std::to_string(number) + ": " + why);
    };
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream in(line);
        std::string name;
        // Blank lines and those starting with # are skipped after number has gone up, so messages
        // still give the line's true place in the descriptor.
        if (!(in >> name) || name[0] == '#') continue;
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        Entry e;
        // One bad line does not stop the rest from loading. When a name is repeated, the first
        // entry stays.
        if (std::string wrong = readEntry(words, e); !wrong.empty())
            fail(wrong);
        else if (entries_.count(name))
            fail("repeated name " + name);
        else
            entries_.emplace(name, e);
    }
}

// Gives null when either file cannot be read, naming the image if both fail. Bad descriptor lines
// do not make it fail: the atlas comes back with the good entries and the complaints go to errors.
std::shared_ptr<TextureAtlas> TextureAtlas::load(const std::string& imagePath, const std::string& descriptorPath,
                                                 float scale, std::vector<std::string>* errors) {
    Bitmap image = loadImageFile(imagePath);
    std::ifstream file(descriptorPath);
    if (image.empty() || !file) {
        if (errors) errors->push_back("cannot read the atlas " + (image.empty() ? imagePath : descriptorPath));
        return nullptr;
    }
    std::stringstream text;
    text << file.rdbuf();
    return std::make_shared<TextureAtlas>(Texture::fromBitmap(std::move(image), scale), text.str(), errors);
}

const TextureAtlas::Entry* TextureAtlas::entry(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
    const Entry* e = entry(name);
    if (!e || !texture_) return nullptr;
    // Repeated requests return the same object, which the atlas keeps alive.
    if (auto it = made_.find(name); it != made_.end()) return it->second;
    // The descriptor is in pixels while Texture::sub expects points, so at scale 2 an x of 64
    // becomes 32.
    float s = texture_->scale();
    Rect region{e->region.x / s, e->region.y / s, e->region.width / s, e->region.height / s};
    // Left empty when the entry has no frame, which Texture::sub takes to mean the region itself.
    Rect frame;
    if (e->frame) frame = {e->frame->x / s, e->frame->y / s, e->frame->width / s, e->frame->height / s};
    auto t = Texture::sub(texture_, region, frame);
    made_[name] = t;
    return t;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    std::vector<std::string> names;
    // Names sharing a prefix sit together in the sorted map, so the walk starts at the first
    // candidate and stops at the first mismatch. The order is by text: walk_10 comes before
    // walk_2, so numbered frames need leading zeros to play in sequence.
    for (auto it = entries_.lower_bound(prefix); it != entries_.end() && it->first.starts_with(prefix); ++it)
        names.push_back(it->first);
    return names;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<std::shared_ptr<Texture>> out;
    // Keeps the order of getNames, so the result can serve directly as animation frames. Without
    // an atlas texture the list is empty.
    for (auto& n : getNames(prefix))
        if (auto t = getTexture(n)) out.push_back(t);
    return out;
}

// The result is in points, like the sizes of the textures from getTexture. An unknown name and an
// entry without a centre both give nullopt.
std::optional<Rect> TextureAtlas::getCentre(const std::string& name) const {
    const Entry* e = entry(name);
    if (!e || !e->centre || !texture_) return std::nullopt;
    float s = texture_->scale();
    return Rect{e->centre->x / s, e->centre->y / s, e->centre->width / s, e->centre->height / s};
}

}  // namespace platform
