#include "rows/RowAnchors.h"

namespace sendrix {

std::shared_ptr<platform::AnchorLayoutData> anchorsOf(platform::Control& part) {
    auto data = std::dynamic_pointer_cast<platform::AnchorLayoutData>(part.layoutData());
    if (!data) {
        data = std::make_shared<platform::AnchorLayoutData>();
        part.setLayoutData(data);
    }
    return data;
}

}  // namespace sendrix
