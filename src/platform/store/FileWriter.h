#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace platform {

// Writes a file through a temporary beside it; commit() flushes it to the device and renames it over the
// target, so a crash or a full disk leaves either the old file or the new one, never half of one. Without a
// commit the temporary is removed and the target is untouched. Numbers are big-endian.
class FileWriter {
public:
    explicit FileWriter(std::filesystem::path target);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void writeInt(std::int32_t value);
    void writeBytes(const void* data, std::size_t size);
    void writeBytes(std::string_view bytes) { writeBytes(bytes.data(), bytes.size()); }

    // False when anything failed; the target then keeps what it held.
    bool commit();
    bool ok() const { return fd_ >= 0 && ok_; }

private:
    void discard();

    std::filesystem::path target_;
    std::filesystem::path temp_;
    int fd_ = -1;
    bool ok_ = true;
};

}  // namespace platform
