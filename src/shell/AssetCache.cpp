/*
 * Keeps rasterized vector art as raw pixel files, so drawings need not be rasterized again for the
 * same version and stage size. Callers queue art, then process turns it into bitmaps, writes them,
 * stamps the version store and signals completion. Lookups try the file, then a copy in memory,
 * then one rebuild, and finally settle for a white pixel. The memory map holds only bitmaps that
 * could not be written.
 */
#include "shell/AssetCache.h"

#include <cstdio>
#include <system_error>

#include "platform/store/FileReader.h"
#include "platform/store/FileWriter.h"
#include "platform/store/Files.h"

namespace sendrix {

std::vector<AssetCacheItem> AssetCache::items_;
std::filesystem::path AssetCache::workingDirectory_;
std::map<std::string, platform::Bitmap> AssetCache::inMemory_;

namespace {
// The last resort of a lookup, so callers receive a bitmap they can draw even when the art is
// missing.
const platform::Bitmap& whitePixel() {
    static const platform::Bitmap pixel(1, 1, 0xFFFFFFFF);
    return pixel;
}
}  // namespace

platform::Signal<>& AssetCache::dispatcher() {
    static platform::Signal<> complete;
    return complete;
}

void AssetCache::addItemToProcess(platform::VectorArt art, std::string name) {
    items_.emplace_back(std::move(art), std::move(name));
}

std::shared_ptr<platform::KeyValueStore> AssetCache::versionStore() {
    return platform::KeyValueStore::named(versionCacheName);
}

// Both values must match exactly, since art rasterized for one stage size does not fit another.
bool AssetCache::cacheExists(const std::string& version, const std::string& stageSize) {
    auto store = versionStore();
    // A cache of an earlier client kept no stage size: it counts as made for another stage.
    return store->has("sVersion") && store->text("sVersion") == version && store->has("stageSize") &&
        store->text("stageSize") == stageSize;
}

void AssetCache::process(const std::string& version, const std::string& stageSize) {
    bool allWritten = true;
    // Taken out first: a rebuild asked for while this run goes on queues afresh instead of growing this list.
    std::vector<AssetCacheItem> items;
    items.swap(items_);
    for (const auto& item : items) {
        platform::Bitmap bitmap = rasterize(item.displayObject);
        // The write stands before the && on purpose: the other way round, one failure would skip
        // writing every later item.
        allWritten = cacheBitmapData(bitmap, item.name) && allWritten;
    }
    // The stamp vouches for the whole set. After a failed write it is left alone, so this run does
    // not mark an incomplete cache as current. An empty queue counts as written.
    if (allWritten) versionStore()->set({{"sVersion", version}, {"stageSize", stageSize}});
    // Sent after failures too, because those bitmaps can be served from memory.
    dispatcher().emit();
}

platform::Bitmap AssetCache::rasterize(const platform::VectorArt& art) { return art.rasterize(); }

bool AssetCache::cacheBitmapData(const platform::Bitmap& bitmap, const std::string& name) {
    std::error_code ec;
    std::filesystem::create_directories(workingDirectory(), ec);
    // Four bytes a pixel in the order alpha, red, green, blue, whatever the machine's own byte
    // order: 0xFF102030 is stored as FF 10 20 30. readFile must undo exactly this.
    std::string bytes(bitmap.pixels.size() * 4, '\0');
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    for (std::uint32_t argb : bitmap.pixels) {
        *out++ = static_cast<unsigned char>(argb >> 24);
        *out++ = static_cast<unsigned char>(argb >> 16);
        *out++ = static_cast<unsigned char>(argb >> 8);
        *out++ = static_cast<unsigned char>(argb);
    }
    platform::FileWriter writer(fileOf(name));
    writer.writeInt(bitmap.width);
    writer.writeInt(bitmap.height);
    writer.writeBytes(bytes);
    if (writer.commit()) {
        // Lookups try the file first, so a copy left from an earlier failed write would only take
        // up memory.
        inMemory_.erase(name);
        return true;
    }
    // Nothing the player could act on: the game plays on from memory, and the note goes to the log once.
    static bool told = false;
    if (!told)
        std::fprintf(stderr, "art cache: %s cannot be written; art is kept in memory for this run\n",
                     workingDirectory().c_str());
    told = true;
    inMemory_[name] = bitmap;
    return false;
}

// Gives a bitmap only for a file that is complete and plausible; anything else counts as absent,
// which leads the lookup on to memory or a rebuild.
std::optional<platform::Bitmap> AssetCache::readFile(const std::filesystem::path& file) {
    platform::FileReader reader(file);
    if (!reader.isOpen()) return std::nullopt;
    std::int32_t width = reader.readInt(), height = reader.readInt();
    // The sides are bounded before they are multiplied, so a damaged header cannot ask for a huge
    // buffer.
    if (!reader.ok() || width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) return std::nullopt;
    std::size_t pixelBytes = std::size_t(width) * std::size_t(height) * 4;
    // The size must match exactly: a 10 by 5 picture needs 200 bytes after the two sides, and a
    // shorter or longer file is refused.
    if (reader.remaining() != pixelBytes) return std::nullopt;
    std::string bytes(pixelBytes, '\0');
    if (!reader.readBytes(bytes.data(), bytes.size())) return std::nullopt;
    platform::Bitmap bitmap(width, height);
    auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < bitmap.pixels.size(); ++i, b += 4)
        bitmap.pixels[i] = std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
    return bitmap;
}

// rebuild must have queued and processed the art by the time it returns, because the second lookup
// follows at once. That lookup gets no rebuild and mustExist set, so it cannot recurse further and
// ends in the white pixel if the name is still unknown.
platform::Bitmap AssetCache::getBitmapDataFromCache(const std::string& name, const std::function<void()>& rebuild,
                                                    bool mustExist) {
    if (auto bitmap = readFile(fileOf(name))) return std::move(*bitmap);
    if (auto kept = inMemory_.find(name); kept != inMemory_.end()) return kept->second;
    if (mustExist || !rebuild) return whitePixel();
    rebuild();
    return getBitmapDataFromCache(name, {}, true);
}

std::shared_ptr<platform::Texture> AssetCache::getTexture(const std::string& name, const std::function<void()>& rebuild,
                                                          bool mustExist) {
    return platform::Texture::fromBitmap(getBitmapDataFromCache(name, rebuild, mustExist), 1, true);
}

std::shared_ptr<platform::Image> AssetCache::getImage(const std::string& name, const std::function<void()>& rebuild,
                                                      bool mustExist) {
    return std::make_shared<platform::Image>(getTexture(name, rebuild, mustExist));
}

std::filesystem::path AssetCache::workingDirectory() {
    // An empty path means that no folder was set, and the default is then worked out on each call.
    return workingDirectory_.empty() ? platform::Files::storageFolder() / "artCache" : workingDirectory_;
}

void AssetCache::setWorkingDirectory(std::filesystem::path folder) { workingDirectory_ = std::move(folder); }

// Drops queued art and the copies in memory. Files, the version stamp and the chosen folder stay,
// so written art can still be found afterwards.
void AssetCache::reset() {
    items_.clear();
    inMemory_.clear();
}

}  // namespace sendrix
