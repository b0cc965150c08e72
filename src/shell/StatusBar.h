#pragma once

#include <memory>

namespace platform {
class Image;
class LayoutGroup;
}  // namespace platform

namespace sendrix {

// A horizontal value bar: a nine-slice frame with a bar inside whose length shows a fraction. The bar's
// picture is picked once, at drawing; later fractions stretch or squeeze that same picture. percent and
// alpha can be tweened (their setters take any value; percent is not clamped).
class StatusBar {
public:
    static std::shared_ptr<StatusBar> draw(double nWidth, double nHeight, double nPercent);

    std::shared_ptr<platform::Image> bar;
    std::shared_ptr<platform::LayoutGroup> layoutGroup;  // frame and bar; callers place and add it

    double percent() const { return _percent; }
    void setPercent(double value);
    double alpha() const;
    void setAlpha(double value);
    double barWidth() const { return _barWidth; }

private:
    double _percent = 0;
    double _barWidth = 0;
};

}  // namespace sendrix
