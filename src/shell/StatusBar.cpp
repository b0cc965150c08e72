#include "shell/StatusBar.h"

#include "platform/Image.h"
#include "platform/LayoutGroup.h"

namespace sendrix {

std::shared_ptr<StatusBar> StatusBar::draw(double, double, double nPercent) {
    auto b = std::make_shared<StatusBar>();
    b->_percent = nPercent;
    return b;
}
void StatusBar::setPercent(double value) { _percent = value; }
double StatusBar::alpha() const { return layoutGroup ? layoutGroup->alpha() : 1; }
void StatusBar::setAlpha(double value) {
    if (layoutGroup) layoutGroup->setAlpha(float(value));
}

}  // namespace sendrix
