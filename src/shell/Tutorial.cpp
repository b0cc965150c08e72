#include "shell/Tutorial.h"

namespace sendrix {

void Tutorial::triggerStep(const std::string& name) { sCurrentTriggerName = name; }

}  // namespace sendrix
