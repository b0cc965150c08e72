/*
 * Converts between Cairo's premultiplied ARGB32 surfaces and straight-alpha Bitmaps, and uses that
 * for PNG files. writePng goes through toSurface, readPng through toBitmap, and both release the
 * surfaces they create on success and failure alike. Both pixel formats hold alpha in the top byte
 * of a 32-bit word, then red, green and blue.
 */
#include "platform/art/CairoPixels.h"

#include <algorithm>

namespace platform {

Bitmap CairoPixels::toBitmap(cairo_surface_t* surface) {
    // Drawing that Cairo still holds back must reach the memory before it is read directly.
    cairo_surface_flush(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return {};
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Bitmap out(w, h);
    if (!data) return {};
    for (int y = 0; y < h; ++y) {
        // The stride is in bytes and may exceed the width of the pixels, so rows are found through
        // it. Bitmap rows have no gap.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
        std::uint32_t* dst = &out.pixels[std::size_t(y) * std::size_t(w)];
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = row[x];
            std::uint32_t a = p >> 24;
            // Fully transparent pixels have no colour to recover, and dividing by their alpha
            // would be a division by zero.
            if (a == 0) {
                dst[x] = 0;
                continue;
            }
            if (a == 255) {
                dst[x] = p;
                continue;
            }
            // Divides by alpha, rounding to nearest: with a = 128, c = 64 gives (16320 + 64) / 128
            // = 128. The cap keeps a channel larger than its alpha from spilling into its
            // neighbour.
            auto straight = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
            dst[x] = a << 24 | straight(p >> 16 & 255) << 16 | straight(p >> 8 & 255) << 8 | straight(p & 255);
        }
    }
    return out;
}

cairo_surface_t* CairoPixels::toSurface(const Bitmap& bitmap) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(0, bitmap.width), std::max(0, bitmap.height));
    // On failure this is Cairo's error surface and not null, so callers check its status and still
    // destroy it.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS || bitmap.empty()) return surface;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < bitmap.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
        for (int x = 0; x < bitmap.width; ++x) {
            std::uint32_t p = bitmap.at(x, y);
            std::uint32_t a = p >> 24;
            // Multiplies by alpha with rounding: 128 at a = 128 gives 16511 / 255 = 64. Opaque
            // channels come out unchanged, and alpha 0 gives 0.
            auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = a << 24 | pre(p >> 16 & 255) << 16 | pre(p >> 8 & 255) << 8 | pre(p & 255);
        }
    }
    // Tells Cairo that the pixels were changed behind its back, so it does not go on using an
    // older cached copy.
    cairo_surface_mark_dirty(surface);
    return surface;
}

bool CairoPixels::writePng(const Bitmap& bitmap, const std::string& path) {
    cairo_surface_t* surface = toSurface(bitmap);
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

Bitmap CairoPixels::readPng(const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    Bitmap out;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32) {
            out = toBitmap(surface);
        } else {
            // Opaque PNGs come back as RGB24: draw them onto an ARGB surface first.
            cairo_surface_t* argb = cairo_image_surface_create(
                CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
            // Painting leaves every pixel with alpha 255, whereas the top byte of an RGB24 pixel
            // is undefined and could not be read as alpha.
            cairo_t* cr = cairo_create(argb);
            cairo_set_source_surface(cr, surface, 0, 0);
            cairo_paint(cr);
            cairo_destroy(cr);
            out = toBitmap(argb);
            cairo_surface_destroy(argb);
        }
    }
    cairo_surface_destroy(surface);
    return out;
}

}  // namespace platform
