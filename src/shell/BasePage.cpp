#include "shell/BasePage.h"

#include "platform/AnchorLayoutData.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/LayoutGroup.h"
#include "platform/ScrollContainer.h"

namespace sendrix {

BasePage::BasePage() : alive_(std::make_shared<int>(0)) {}
BasePage::~BasePage() = default;
void BasePage::init() {}
void BasePage::back() {}
void BasePage::redraw() {}
void BasePage::close() {}
void BasePage::draw() {}
void BasePage::drawOptionContainer() {}
void BasePage::addHeader(const std::string&) {}
std::shared_ptr<platform::Button> BasePage::addBackButton() { return std::make_shared<platform::Button>(); }
void BasePage::undraw() {}
std::string BasePage::_(const std::string& name) { return name; }

}  // namespace sendrix
