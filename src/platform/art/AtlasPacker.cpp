/*
 * Lays named pictures out in one image and records where each one landed. pack() first checks
 * every picture and turns it into a padded cell, then tries growing sizes until stb_rect_pack
 * places all cells, and only then copies pixels and writes entries. Any error returns early with
 * ok still false. readNameList and missingNames are separate helpers that compare the packed names
 * with a required list.
 */
#include "platform/art/AtlasPacker.h"

#include <algorithm>
#include <set>
#include <sstream>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace platform {

namespace {

// True only when every rectangle was placed. With as many nodes as the target has columns,
// stb_rect_pack need not round widths up. The positions left by a failed try are overwritten by
// the next one.
bool tryPack(std::vector<stbrp_rect>& rects, int width, int height) {
    stbrp_context context;
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
    stbrp_init_target(&context, width, height, nodes.data(), int(nodes.size()));
    stbrp_setup_heuristic(&context, STBRP_HEURISTIC_Skyline_BL_sortHeight);
    return stbrp_pack_rects(&context, rects.data(), int(rects.size())) == 1;
}

// Why a picture cannot go into the atlas, or "" when it can.
std::string pictureError(const std::string& name, const Bitmap& bitmap, std::set<std::string>& seen) {
    if (name.empty() || name.find_first_of(" \t\r\n") != std::string::npos)
        return "atlas name \"" + name + "\" is empty or holds white space";
    // The check also records the name, so this must run exactly once for each picture.
    if (!seen.insert(name).second) return "atlas name \"" + name + "\" comes twice";
    if (bitmap.empty()) return "atlas picture \"" + name + "\" has no pixels";
    return "";
}

// Copies the picture with its top-left pixel at (left, top), its edge pixels repeated `extrude` pixels outwards.
void copyExtruded(Bitmap& image, const Bitmap& bitmap, int left, int top, int extrude) {
    for (int y = -extrude; y < bitmap.height + extrude; ++y)
        for (int x = -extrude; x < bitmap.width + extrude; ++x) {
            // Coordinates in the ring lie outside the picture; clamping them picks the nearest
            // edge pixel, and the corner pixel in the ring's corners.
            int sx = std::clamp(x, 0, bitmap.width - 1), sy = std::clamp(y, 0, bitmap.height - 1);
            image.at(left + x, top + y) = bitmap.at(sx, sy);
        }
}

}  // namespace

AtlasPacker::Result AtlasPacker::pack(const std::vector<std::pair<std::string, Bitmap>>& pictures,
                                      const Options& options) {
    Result result;
    int padding = std::max(0, options.padding);
    int extrude = std::max(0, options.extrude);
    std::set<std::string> seen;
    std::vector<stbrp_rect> rects;
    long long area = 0;
    int widest = 1, tallest = 1;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto& [name, bitmap] = pictures[i];
        result.error = pictureError(name, bitmap, seen);
        if (!result.error.empty()) return result;
        // A cell is the picture, its extruded ring, and the gap to the next cell on its right and below.
        stbrp_rect r{};
        r.id = int(i);
        // With the default options a 10x10 picture needs a cell of 10 + 2 + 2 = 14 pixels each
        // way.
        r.w = bitmap.width + 2 * extrude + padding;
        r.h = bitmap.height + 2 * extrude + padding;
        // The packing area is smaller than the image by one padding, so the image must have room
        // for the cell plus that gap: 16 for a cell of 14.
        widest = std::max(widest, r.w + padding);
        tallest = std::max(tallest, r.h + padding);
        area += (long long)r.w * r.h;
        rects.push_back(r);
    }
    // Start at the smallest power of two that could hold everything and grow until it fits.
    int side = 16;
    while ((long long)side * side < area || side < widest) side *= 2;
    // Tries 16x8, 16x16, 32x16, 32x32 and so on. The height never exceeds the width, so the limit
    // needs testing against the width alone.
    int width = side, height = side / 2;
    while (true) {
        if (width > options.maxSize) {
            result.error = "the atlas pictures do not fit into " + std::to_string(options.maxSize) + " pixels";
            return result;
        }
        // The whole packing area starts `padding` pixels in, so the first pictures keep the gap to the edge too.
        if (height >= tallest && tryPack(rects, width - padding, height - padding)) break;
        if (height < width)
            height = width;
        else
            width *= 2;
        for (auto& r : rects) r.was_packed = 0;
    }
    int usedHeight = 0;
    // r.y counts from the packing area, which starts one padding down, hence the added padding.
    // Unused rows below the lowest cell are cut off, so the final height need not be a power of
    // two.
    for (const auto& r : rects) usedHeight = std::max(usedHeight, r.y + r.h + padding);
    result.image = Bitmap(width, std::max(1, usedHeight));
    for (const auto& r : rects) {
        const auto& [name, bitmap] = pictures[std::size_t(r.id)];
        AtlasEntry e;
        e.name = name;
        // Points at the picture itself, inside its ring: a cell at 0 with padding 2 and extrude 1
        // gives 3. The ring is then pixel 2 and the gap is pixels 0 and 1.
        e.x = padding + r.x + extrude;
        e.y = padding + r.y + extrude;
        e.width = bitmap.width;
        e.height = bitmap.height;
        e.frameWidth = bitmap.width;
        e.frameHeight = bitmap.height;
        copyExtruded(result.image, bitmap, e.x, e.y, extrude);
        result.entries.push_back(std::move(e));
    }
    std::sort(result.entries.begin(), result.entries.end(),
              [](const AtlasEntry& a, const AtlasEntry& b) { return a.name < b.name; });
    result.ok = true;
    return result;
}

std::vector<std::string> AtlasPacker::readNameList(std::string_view text) {
    std::vector<std::string> names;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        // Without a '#', find gives npos and the whole line stays. Each word left on the line
        // counts as a name.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string name;
        while (words >> name) names.push_back(name);
    }
    return names;
}

std::vector<std::string> AtlasPacker::missingNames(const std::vector<AtlasEntry>& entries,
                                                   const std::vector<std::string>& required) {
    std::set<std::string> present;
    for (const AtlasEntry& e : entries) present.insert(e.name);
    std::vector<std::string> missing;
    // A name that is required twice and absent is reported twice.
    for (const std::string& name : required)
        if (!present.count(name)) missing.push_back(name);
    return missing;
}

}  // namespace platform
