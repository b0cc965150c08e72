/*
 * Checks storage on real files in a temporary folder: big-endian integers and raw bytes written
 * through FileWriter and read back through FileReader, whole-file replacement, and the data and
 * asset folder settings. A writer changes the target when commit() runs; one that is dropped or
 * killed before that leaves the old contents in place. A reader that runs past the end turns ok()
 * false and hands out zeros.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "TempFolder.h"
#include "platform/store/FileReader.h"
#include "platform/store/FileWriter.h"
#include "platform/store/Files.h"

using platform::FileReader;
using platform::Files;
using platform::FileWriter;

namespace {
// Counts by walking from the first entry to a default-constructed iterator, which is the end
// position. Subfolders count as one entry and are not entered.
std::size_t entriesIn(const std::filesystem::path& folder) {
    return std::size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
}
}  // namespace

TEST(Files, StreamsWriteBigEndianIntegersAndBytes) {
    TempFolder folder;
    auto file = folder / "TitleBG";
    FileWriter out(file);
    for (std::int32_t v : {0, 1, -1, 1280, INT32_MIN, INT32_MAX}) out.writeInt(v);
    // The length is passed by hand, since raw bytes need not end at a NUL.
    out.writeBytes("\xff\x01\x02", 3);
    ASSERT_TRUE(out.commit());

    std::string bytes = *Files::read(file);
    // The explicit 12 keeps the string from ending at its first NUL. The bytes are 0, 1 and -1,
    // four bytes apiece with the high byte first.
    EXPECT_EQ(bytes.substr(0, 12), std::string("\0\0\0\0\0\0\0\1\xff\xff\xff\xff", 12));
    // 1280 is 5 * 256, hence 00 00 05 00.
    EXPECT_EQ(bytes.substr(12, 4), std::string("\0\0\x05\x00", 4));

    FileReader in(file);
    ASSERT_TRUE(in.isOpen());
    for (std::int32_t v : {0, 1, -1, 1280, INT32_MIN, INT32_MAX}) EXPECT_EQ(in.readInt(), v);
    EXPECT_EQ(in.remaining(), 3u);
    EXPECT_EQ(in.readRest(), "\xff\x01\x02");
    EXPECT_TRUE(in.ok());
}

TEST(Files, ShortFileReadsAsFailureNotGarbage) {
    TempFolder folder;
    // Six bytes hold one whole integer, 2, and half of another.
    ASSERT_TRUE(Files::replace(folder / "short", std::string("\0\0\0\x02\0\0", 6)));
    FileReader in(folder / "short");
    EXPECT_EQ(in.readInt(), 2);
    EXPECT_EQ(in.readInt(), 0);
    EXPECT_FALSE(in.ok());
    char pixels[4] = {1, 1, 1, 1};
    EXPECT_FALSE(in.readBytes(pixels, 4));
    // The failed read also clears the buffer, so the earlier ones do not survive as pixels.
    EXPECT_EQ(std::string(pixels, 4), std::string(4, '\0'));
    EXPECT_FALSE(FileReader(folder / "absent").isOpen());
    EXPECT_FALSE(FileReader(folder.path()).isOpen()) << "a folder is not a file";
    EXPECT_EQ(Files::read(folder / "absent"), std::nullopt);
}

TEST(Files, ReplaceIsAllOrNothing) {
    TempFolder folder;
    auto file = folder / "StableBG";
    ASSERT_TRUE(Files::replace(file, "old contents"));
    {
        FileWriter abandoned(file);
        abandoned.writeBytes("new but never committed");
    }
    EXPECT_EQ(Files::read(file), "old contents");
    EXPECT_EQ(entriesIn(folder.path()), 1u) << "an abandoned temporary is removed";

    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // SIGKILL runs no destructors, so this covers a writer that gets no chance to clean up
        // after itself.
        FileWriter dying(file);
        dying.writeBytes(std::string(100000, 'n'));
        ::raise(SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Files::read(file), "old contents") << "a crash mid-write leaves the old file";

    ASSERT_TRUE(Files::replace(file, "new contents"));
    EXPECT_EQ(Files::read(file), "new contents");
    EXPECT_FALSE(Files::replace(folder / "no-such-folder" / "file", "x"));
}

TEST(Files, DataFolderHoldsStorageAndCacheForTheOwnerOnly) {
    TempFolder folder;
    Files::setDataFolder(folder / "data");
    EXPECT_EQ(Files::storageFolder(), folder / "data");
    EXPECT_EQ(Files::cacheFolder(), folder / "data" / "cache");
    for (auto p : {folder / "data", folder / "data" / "cache"}) {
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
    }
    // The folder settings are shared by the whole process, so the data folder is cleared before
    // the temporary folder goes away.
    Files::setDataFolder({});
    Files::setAppFolder(folder / "assets");
    EXPECT_EQ(Files::appFolder(), folder / "assets");
}
