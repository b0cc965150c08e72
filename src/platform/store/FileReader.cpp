/*
 * Reads binary or text files through a stream, with one sticky failure flag. The first short read
 * clears ok(), and from then on the other reads return zeros or nothing without touching the
 * stream.
 */
#include "platform/store/FileReader.h"

#include <cstring>
#include <iterator>

namespace platform {

FileReader::FileReader(const std::filesystem::path& file) : in_(file, std::ios::binary) {
    std::error_code ec;
    // A directory can open as a stream on Linux, so the file type is checked too.
    open_ = in_.is_open() && std::filesystem::is_regular_file(file, ec);
}

bool FileReader::readBytes(void* out, std::size_t size) {
    if (!ok()) {
        std::memset(out, 0, size);
        return false;
    }
    in_.read(static_cast<char*>(out), std::streamsize(size));
    // A short read keeps the bytes it got and zeroes the rest.
    auto got = std::size_t(in_.gcount());
    if (got < size) {
        std::memset(static_cast<char*>(out) + got, 0, size - got);
        ok_ = false;
    }
    return ok_;
}

std::int32_t FileReader::readInt() {
    unsigned char b[4];
    readBytes(b, 4);
    // The first byte is the highest: 00 00 01 02 gives 258.
    return std::int32_t(std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3]);
}

std::string FileReader::readRest() {
    if (!ok()) return {};
    return std::string(std::istreambuf_iterator<char>(in_), std::istreambuf_iterator<char>());
}

std::size_t FileReader::remaining() {
    if (!ok()) return 0;
    auto here = in_.tellg();
    in_.seekg(0, std::ios::end);
    auto end = in_.tellg();
    // Measuring moves the read position to the end, so it is put back for the next read.
    in_.seekg(here);
    return here < 0 || end < here ? 0 : std::size_t(end - here);
}

}  // namespace platform
