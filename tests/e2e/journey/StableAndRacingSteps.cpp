#include "Journey.h"

namespace sendrix::testing {

void stableAndRacingSteps(Journey& journey) { (void)journey; }

}  // namespace sendrix::testing
