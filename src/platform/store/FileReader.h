#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace platform {

// Reads a file front to back: big-endian 32-bit integers and bytes. A read past the end gives zeros and
// clears ok(), so a damaged file shows up as a failed read, never as a crash.
class FileReader {
public:
    explicit FileReader(const std::filesystem::path& file);

    bool isOpen() const { return open_; }
    bool ok() const { return open_ && ok_; }

    std::int32_t readInt();
    bool readBytes(void* out, std::size_t size);
    std::string readRest();
    // Bytes not read yet.
    std::size_t remaining();

private:
    std::ifstream in_;
    bool open_ = false;
    bool ok_ = true;
};

}  // namespace platform
