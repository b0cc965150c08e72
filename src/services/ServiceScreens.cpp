/*
 * Builds the empty row list that the shop and the lab fill themselves, and gives both the same way
 * out to the map.
 */
#include "services/ServiceScreens.h"

#include "platform/kit/List.h"
#include "platform/layout/VerticalLayout.h"
#include "rows/FourLabelListItem.h"
#include "shell/Map.h"
#include "shell/PageFX.h"

namespace sendrix {

// The caller still has to add the list to a screen, connect its selection handler and set the
// rows.
std::shared_ptr<platform::List> ServiceScreens::itemList(float width, float height, const std::string& name) {
    auto list = std::make_shared<platform::List>();
    auto rows = std::make_shared<platform::VerticalLayout>();
    rows->setHorizontalAlign(platform::HorizontalAlign::Justify);
    list->setLayout(rows);
    list->setScrollBarDisplayMode(platform::ScrollBarDisplayMode::None);
    list->setHorizontalScrollPolicy(platform::ScrollPolicy::Off);
    list->setName(name);
    list->itemRendererFactory = [] { return FourLabelListItem::itemRow("item-header-sml", 75); };
    list->setSize(width, height);
    return list;
}

// undraw runs before Map::init, so the old screen is released when the map opens. With a fade it
// runs later, so whatever it captures must live until then.
void ServiceScreens::fadeToMap(const std::shared_ptr<platform::DisplayObject>& screen, std::function<void()> undraw) {
    auto next = [undraw = std::move(undraw)] {
        undraw();
        Map::init();
    };
    if (screen)
        PageFX::fadeOut(screen, next);
    else
        next();
}

}  // namespace sendrix
