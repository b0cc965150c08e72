/*
 * Declares the function that gives other code the server's name.
 */
#pragma once

namespace server {
const char* serverName();
}
