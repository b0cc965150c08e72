#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Where the client's files live: the application folder (the packaged assets, read only), the storage folder
// (what must survive: the local stores) and the cache folder (what can be made again). main sets them
// from the build and the command line before anything reads them. Main thread only.
class Files {
public:
    // Default: "assets" beside the executable.
    static void setAppFolder(std::filesystem::path folder);
    static std::filesystem::path appFolder();

    // The names that SDL's preference path is made of, the default storage folder.
    static void setAppName(std::string organisation, std::string application);
    // An explicit data folder (--data-dir): the storage folder itself, the cache in its "cache" folder.
    static void setDataFolder(std::filesystem::path folder);
    // Both are created on first use, readable by the owner only.
    static std::filesystem::path storageFolder();
    static std::filesystem::path cacheFolder();

    // Replaces the file as a whole or not at all (see FileWriter).
    static bool replace(const std::filesystem::path& file, std::string_view bytes);
    static std::optional<std::string> read(const std::filesystem::path& file);
};

}  // namespace platform
