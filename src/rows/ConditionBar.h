#pragma once

#include <memory>

#include "platform/kit/ProgressBar.h"

namespace sendrix {

// The small bar that shows an item's condition, 0 to 100, in the value-bar look of the theme.
std::shared_ptr<platform::ProgressBar> makeConditionBar();

}  // namespace sendrix
