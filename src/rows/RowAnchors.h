#pragma once

#include <memory>

#include "platform/layout/AnchorLayoutData.h"
#include "platform/kit/Control.h"

namespace sendrix {

// The anchor data of a row's part, made on first use, so rows can set their anchors before every layout.
std::shared_ptr<platform::AnchorLayoutData> anchorsOf(platform::Control& part);

}  // namespace sendrix
