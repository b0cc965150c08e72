/*
 * Writes atlas entries as text lines in the order given; names go out unquoted between spaces, so
 * the format relies on names without white space, which AtlasPacker enforces.
 */
#include "platform/art/AtlasEntry.h"

#include <sstream>

namespace platform {

std::string AtlasEntry::writeDescriptor(const std::vector<AtlasEntry>& entries) {
    std::ostringstream out;
    out << "# name x y w h [frameX frameY frameW frameH]\n";
    for (const AtlasEntry& e : entries) {
        out << e.name << ' ' << e.x << ' ' << e.y << ' ' << e.width << ' ' << e.height;
        if (e.trimmed()) out << ' ' << e.frameX << ' ' << e.frameY << ' ' << e.frameWidth << ' ' << e.frameHeight;
        out << '\n';
    }
    return out.str();
}

}  // namespace platform
