/*
 * Settles where the application, storage and cache folders are, and reads or replaces whole files
 * in one call. The paths sit in one shared Folders object: setters fill it, and getters work out a
 * default when a path is still empty and then keep it. Setters therefore belong before the first
 * getter call.
 */
#include "platform/store/Files.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/store/FileReader.h"
#include "platform/store/FileWriter.h"

namespace platform {
namespace {
// An empty path means not chosen yet; the names only serve to build the default data folder.
struct Folders {
    std::filesystem::path app;
    std::filesystem::path data;
    std::string organisation = "Sendrix";
    std::string application = "Sendrix";
};
Folders& folders() {
    static Folders f;
    return f;
}

std::filesystem::path ensureFolder(std::filesystem::path folder) {
    std::error_code ec;
    // A folder we make holds the login token, so nobody but the owner may look in. One that exists is
    // left as its owner set it (it may be a --data-dir the developer shares).
    if (std::filesystem::create_directories(folder, ec)) ::chmod(folder.c_str(), 0700);
    return folder;
}

std::filesystem::path defaultDataFolder() {
    auto& f = folders();
    if (char* pref = SDL_GetPrefPath(f.organisation.c_str(), f.application.c_str())) {
        // Copies the path before SDL's string is freed.
        std::filesystem::path path(pref);
        SDL_free(pref);
        return path;
    }
    const char* home = std::getenv("HOME");
    // Without a preference path, a hidden folder in HOME is used, or in the current directory when
    // HOME is not set.
    return std::filesystem::path(home ? home : ".") / ("." + f.application);
}
}  // namespace

void Files::setAppFolder(std::filesystem::path folder) { folders().app = std::move(folder); }

std::filesystem::path Files::appFolder() {
    auto& f = folders();
    if (f.app.empty()) {
        if (char* base = SDL_GetBasePath()) {
            f.app = std::filesystem::path(base) / "assets";
            SDL_free(base);
        } else {
            f.app = "assets";
        }
    }
    return f.app;
}

void Files::setAppName(std::string organisation, std::string application) {
    folders().organisation = std::move(organisation);
    folders().application = std::move(application);
}

void Files::setDataFolder(std::filesystem::path folder) { folders().data = std::move(folder); }

std::filesystem::path Files::storageFolder() {
    auto& f = folders();
    // The default is kept after the first call, so a later setAppName() no longer moves the
    // storage folder.
    if (f.data.empty()) f.data = defaultDataFolder();
    return ensureFolder(f.data);
}

// Going through storageFolder() creates the parent first, with its own owner-only permissions,
// before the cache folder is made.
std::filesystem::path Files::cacheFolder() { return ensureFolder(storageFolder() / "cache"); }

bool Files::replace(const std::filesystem::path& file, std::string_view bytes) {
    FileWriter writer(file);
    writer.writeBytes(bytes);
    // A failed write needs no check of its own: the writer remembers it and commit() returns
    // false.
    return writer.commit();
}

std::optional<std::string> Files::read(const std::filesystem::path& file) {
    FileReader reader(file);
    // A file that cannot be opened gives nullopt, while an empty one gives an empty string.
    if (!reader.isOpen()) return std::nullopt;
    return reader.readRest();
}

}  // namespace platform
