#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Bitmap.h"
#include "platform/scene/Image.h"
#include "platform/store/KeyValueStore.h"
#include "platform/base/Signal.h"
#include "platform/render/Texture.h"
#include "shell/AssetCacheItem.h"

namespace sendrix {

// Large art rasterised once per client version and stage size into one file per piece, named as the piece:
// width and height as big-endian 32-bit integers, then the pixels row by row from the top, each as alpha, red,
// green, blue bytes, not premultiplied. The client version and the stage size ("1280x720") that made the files
// are kept in the store "objectCache": pieces fitted to one stage would show stretched on another.
//
// A file whose header does not match its size is never trusted: it reads as missing. When the folder cannot
// be written (a full disk, no permission), the pieces stay in memory for the run and the version is not
// stored, so the next start tries again.
class AssetCache {
public:
    static constexpr const char* versionCacheName = "objectCache";
    // Larger than any screen's art; a header beyond it is damage, not a picture.
    static constexpr int MaxSide = 16384;

    // Sent when a processing run has ended.
    static platform::Signal<>& dispatcher();

    static void addItemToProcess(platform::VectorArt art, std::string name);
    static const std::vector<AssetCacheItem>& itemsToProcess() { return items_; }
    // Whether the stored version and stage size are these (nothing stored never is).
    static bool cacheExists(const std::string& version = "", const std::string& stageSize = "");
    // Rasterises and writes every queued piece in order, empties the queue, stores the version and stage size,
    // sends complete.
    static void process(const std::string& version = "", const std::string& stageSize = "");

    static platform::Bitmap rasterize(const platform::VectorArt& art);
    // False when the file could not be written; the picture is then kept in memory for the run.
    static bool cacheBitmapData(const platform::Bitmap& bitmap, const std::string& name);

    // The piece's picture. A missing or damaged file calls rebuild once (when given and mustExist is false)
    // and reads again; still nothing gives one opaque white pixel.
    static platform::Bitmap getBitmapDataFromCache(const std::string& name, const std::function<void()>& rebuild = {},
                                                   bool mustExist = false);
    // The same as a texture at one pixel per stage unit that keeps its pixels for a lost graphics context,
    // or as an image showing it. Each call reads anew and makes a new texture.
    static std::shared_ptr<platform::Texture> getTexture(const std::string& name,
                                                         const std::function<void()>& rebuild = {},
                                                         bool mustExist = false);
    static std::shared_ptr<platform::Image> getImage(const std::string& name, const std::function<void()>& rebuild = {},
                                                     bool mustExist = false);

    // The folder of the files: "artCache" in the storage folder unless set (tests, tools).
    static std::filesystem::path workingDirectory();
    static void setWorkingDirectory(std::filesystem::path folder);
    static std::filesystem::path fileOf(const std::string& name) { return workingDirectory() / name; }

    // Forgets the pictures kept in memory and the queue (a new test, a tool's second run).
    static void reset();

private:
    static std::shared_ptr<platform::KeyValueStore> versionStore();
    static std::optional<platform::Bitmap> readFile(const std::filesystem::path& file);

    static std::vector<AssetCacheItem> items_;
    static std::filesystem::path workingDirectory_;
    static std::map<std::string, platform::Bitmap> inMemory_;
};

}  // namespace sendrix
