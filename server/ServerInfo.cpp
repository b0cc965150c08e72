/*
 * Returns a string literal, so callers must never free it.
 */
#include "ServerInfo.h"

namespace server {
const char* serverName() { return "sendrix-server"; }
}
