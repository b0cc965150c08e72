#include "shell/PageFX.h"

#include "platform/Button.h"
#include "platform/LayoutGroup.h"
#include "platform/List.h"
#include "platform/Quad.h"

namespace sendrix {

void PageFX::fadeIn(const std::shared_ptr<platform::DisplayObject>&) {}
void PageFX::fadeOut(const std::shared_ptr<platform::DisplayObject>&, std::function<void()>) {}
void PageFX::delayDraw(const std::shared_ptr<platform::DisplayObject>&, bool, bool) {}
void PageFX::animateSidePanel(const std::shared_ptr<platform::DisplayObject>&, std::function<void()>) {}
void PageFX::animateSidePanelEdge(const std::shared_ptr<platform::DisplayObject>&, std::function<void()>) {}
void PageFX::animateTopPanel(const std::shared_ptr<platform::DisplayObject>&) {}
std::shared_ptr<platform::Button> PageFX::addBackButton(platform::Container&, std::function<void()>) {
    return std::make_shared<platform::Button>();
}
void PageFX::clearPanelHistory() { oPanelHistory.clear(); }
void PageFX::storeDimensions(const std::shared_ptr<platform::Control>&) {}
const PanelRecord* PageFX::returnDimensions(const platform::Control*) { return nullptr; }
void PageFX::hidePanel(const std::shared_ptr<platform::Control>&) {}
void PageFX::shrinkRow(const std::shared_ptr<platform::Control>&) {}
void PageFX::restorePanel(const std::shared_ptr<platform::Control>&) {}
std::shared_ptr<platform::LayoutGroup> PageFX::statusBar(const std::string&, platform::Container&,
                                                         const std::shared_ptr<platform::DisplayObject>&,
                                                         const std::shared_ptr<platform::DisplayObject>&, double,
                                                         double, double) {
    return std::make_shared<platform::LayoutGroup>();
}
void PageFX::showListCaption(const std::shared_ptr<platform::List>&) {}
void PageFX::showCaption(const std::string&, const std::shared_ptr<platform::DisplayObject>&) {}
double PageFX::delayUnit() { return 0.5; }
std::shared_ptr<platform::Quad> PageFX::cover() { return nullptr; }

}  // namespace sendrix
