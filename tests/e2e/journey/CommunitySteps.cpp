#include "Journey.h"

namespace sendrix::testing {

void communitySteps(Journey& journey) { (void)journey; }

}  // namespace sendrix::testing
