#pragma once

#include <cstddef>
#include <string>

#include "platform/base/Bitmap.h"

struct SDL_Surface;

namespace platform {

// Pictures in files or in memory (PNG and whatever else SDL_image reads) as straight-alpha bitmaps.
// Anything unreadable gives an empty bitmap, never a crash.
Bitmap decodeImage(const void* data, std::size_t size);
Bitmap loadImageFile(const std::string& path);
// Converts any SDL surface into a bitmap and frees the surface (null gives an empty bitmap).
Bitmap takeSurface(SDL_Surface* surface);
// The bitmap as PNG file bytes; empty when it cannot be encoded.
std::string encodePng(const Bitmap& bitmap);
// Writes a PNG; false (with the reason in error) when it cannot.
bool savePng(const Bitmap& bitmap, const std::string& path, std::string* error = nullptr);

}  // namespace platform
