#pragma once

#include <string>

#include <cairo.h>

#include "platform/base/Bitmap.h"

namespace platform {

// Cairo keeps pixels premultiplied in native byte order; Bitmap keeps them straight. These convert
// between the two in one pass, and write a Bitmap as PNG for tools, tests and screenshots.
struct CairoPixels {
    static Bitmap toBitmap(cairo_surface_t* surface);
    // A new image surface holding the bitmap; the caller destroys it.
    static cairo_surface_t* toSurface(const Bitmap& bitmap);
    static bool writePng(const Bitmap& bitmap, const std::string& path);
    // The picture in a PNG file, or an empty bitmap when it cannot be read.
    static Bitmap readPng(const std::string& path);
};

}  // namespace platform
