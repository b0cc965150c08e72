#pragma once

#include "platform/base/Bitmap.h"

namespace platform {

// Turns the picture of an object into a filtered picture. The object is drawn once into a bitmap with
// margin() pixels of room on every side; apply returns the picture to show in its place, same size.
class Filter {
public:
    virtual ~Filter() = default;
    virtual int margin() const = 0;
    virtual Bitmap apply(const Bitmap& picture) const = 0;
};

}  // namespace platform
