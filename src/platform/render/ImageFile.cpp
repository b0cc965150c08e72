/*
 * Moves pictures between SDL surfaces and the program's own bitmaps. Both ways of reading go
 * through takeSurface, which brings any pixel format to 32-bit ARGB before copying. Both ways of
 * writing wrap the bitmap's pixels in a temporary surface without copying them, then let SDL_image
 * encode to a file or to a string.
 */
#include "platform/render/ImageFile.h"

#include <SDL_image.h>

namespace platform {

Bitmap takeSurface(SDL_Surface* loaded) {
    if (!loaded) return {};
    // Once converted, each pixel is one 32-bit ARGB word whatever the file held, so the loop below
    // can copy whole words.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return {};
    Bitmap out(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // The pitch is in bytes and may exceed width * 4 because of row padding, so the row start
        // is computed on a char pointer.
        auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) out.at(x, y) = row[x];
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return out;
}

Bitmap decodeImage(const void* data, std::size_t size) {
    if (!data || size == 0) return {};
    // The stream reads the caller's memory directly, so data must stay valid until the load below
    // returns.
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    return takeSurface(rw ? IMG_Load_RW(rw, 1) : nullptr);
}

Bitmap loadImageFile(const std::string& path) { return takeSurface(IMG_Load(path.c_str())); }

bool savePng(const Bitmap& bitmap, const std::string& path, std::string* error) {
    if (bitmap.empty()) {
        if (error) *error = "nothing to write";
        return false;
    }
    // SDL only reads the pixels here; the cast does not let it write them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(bitmap.pixels.data()), bitmap.width,
                                           bitmap.height, 32, bitmap.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        if (error) *error = SDL_GetError();
        return false;
    }
    int rc = IMG_SavePNG(surface, path.c_str());
    // This releases only the wrapper, since the pixels still belong to the bitmap. It comes before
    // the result check so that failure frees it too.
    SDL_FreeSurface(surface);
    if (rc != 0) {
        if (error) *error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

std::string encodePng(const Bitmap& bitmap) {
    if (bitmap.empty()) return {};
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(bitmap.pixels.data()), bitmap.width,
                                           bitmap.height, 32, bitmap.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return {};
    std::string bytes;
    // A growing memory stream: SDL_RWFromMem has a fixed size, so write through a callback-backed RWops.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return {};
    }
    rw->hidden.unknown.data1 = &bytes;
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(ctx->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return Sint64(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
    };
    // Output is only ever appended, so a seek moves nothing and reports the end of the string.
    rw->seek = [](SDL_RWops* ctx, Sint64, int) -> Sint64 {
        return Sint64(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    // The final 1 makes SDL_image close the stream, which runs the close callback above and frees
    // rw.
    int rc = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    if (rc != 0) return {};
    return bytes;
}

}  // namespace platform
