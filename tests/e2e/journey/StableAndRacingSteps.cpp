#include "Journey.h"

namespace sendrix::testing {

void playNow(Journey& journey) { (void)journey; }

void stableAndRacingSteps(Journey& journey) { (void)journey; }

}  // namespace sendrix::testing
