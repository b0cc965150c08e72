/*
 * Turns atlas entries into lines of text and back; the writer and the reader must keep the same
 * nine fields in the same order.
 */
#include "platform/AtlasEntry.h"

#include <sstream>

namespace platform {

std::string AtlasEntry::writeDescriptor(const std::vector<AtlasEntry>& entries) {
    std::ostringstream out;
    out << "# name x y w h frameX frameY frameW frameH\n";
    for (const AtlasEntry& e : entries)
        out << e.name << ' ' << e.x << ' ' << e.y << ' ' << e.width << ' ' << e.height << ' ' << e.frameX << ' '
            << e.frameY << ' ' << e.frameWidth << ' ' << e.frameHeight << '\n';
    return out.str();
}

std::optional<std::vector<AtlasEntry>> AtlasEntry::readDescriptor(std::string_view text, std::string* error) {
    std::vector<AtlasEntry> entries;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline strips only the newline, so a file with Windows line ends would leave a carriage
        // return here and blank lines would not count as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        AtlasEntry e;
        std::string extra;
        // Exactly nine fields must be there, so a name containing a space fails. Frame values are
        // not range checked, as offsets may be negative.
        if (!(fields >> e.name >> e.x >> e.y >> e.width >> e.height >> e.frameX >> e.frameY >> e.frameWidth >>
              e.frameHeight) || (fields >> extra) || e.width <= 0 || e.height <= 0 || e.x < 0 || e.y < 0) {
            // One bad line rejects the whole text. Comment and blank lines are counted too.
            if (error) *error = "bad atlas entry on line " + std::to_string(number);
            return std::nullopt;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace platform
