#include "platform/store/FileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

FileWriter::FileWriter(std::filesystem::path target) : target_(std::move(target)) {
    std::string pattern = target_.string() + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = ::mkstemp(name.data());  // made with owner-only permissions
    if (fd_ >= 0) temp_ = name.data();
}

FileWriter::~FileWriter() { discard(); }

void FileWriter::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

void FileWriter::writeInt(std::int32_t value) {
    auto v = std::uint32_t(value);
    unsigned char bytes[4] = {(unsigned char)(v >> 24), (unsigned char)(v >> 16), (unsigned char)(v >> 8),
                              (unsigned char)v};
    writeBytes(bytes, 4);
}

void FileWriter::writeBytes(const void* data, std::size_t size) {
    if (!ok()) return;
    auto* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd_, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok_ = false;
            return;
        }
        p += n;
        size -= std::size_t(n);
    }
}

bool FileWriter::commit() {
    if (!ok()) {
        discard();
        return false;
    }
    // The data must be on the device before the rename makes it the file, or a power cut could leave an
    // empty file under the real name.
    bool done = ::fsync(fd_) == 0;
    done = ::close(fd_) == 0 && done;
    fd_ = -1;
    if (done) done = std::rename(temp_.c_str(), target_.c_str()) == 0;
    if (!done) {
        discard();
        return false;
    }
    temp_.clear();
    std::filesystem::path folder = target_.parent_path();
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);  // makes the rename itself durable
        ::close(dir);
    }
    return true;
}

}  // namespace platform
