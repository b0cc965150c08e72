// The art cache's file reader: a piece's file with any bytes reads as the picture it holds or, damaged, as
// missing (one white pixel), never a fault and never a picture bigger than the file can hold.
#include "FuzzFolder.h"
#include "FuzzInput.h"

#include "shell/AssetCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        sendrix::AssetCache::setWorkingDirectory(fuzz::folder());
        return true;
    }();
    (void)once;
    sendrix::AssetCache::reset();
    fuzz::writeFile(sendrix::AssetCache::fileOf("piece"), fuzz::text(data, size));
    platform::Bitmap bitmap = sendrix::AssetCache::getBitmapDataFromCache("piece");
    fuzz::require(bitmap.width > 0 && bitmap.height > 0, "a piece always has a picture");
    fuzz::require(bitmap.pixels.size() == std::size_t(bitmap.width) * std::size_t(bitmap.height), "pixels fit");
    bool white = bitmap.width == 1 && bitmap.height == 1;
    fuzz::require(white || bitmap.pixels.size() * 4 + 8 == size, "a picture is exactly what its file holds");
    return 0;
}
