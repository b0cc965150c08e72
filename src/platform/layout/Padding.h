#pragma once

namespace platform {

// Room inside an edge, per side.
struct Padding {
    float top = 0, right = 0, bottom = 0, left = 0;

    // True when it changed.
    bool set(float t, float r, float b, float l) {
        if (t == top && r == right && b == bottom && l == left) return false;
        top = t;
        right = r;
        bottom = b;
        left = l;
        return true;
    }
};

}  // namespace platform
