#pragma once

#include <functional>
#include <string>

namespace platform {

// What escapes a handler run by the frame loop (an event, a tween callback, a reply handler) is caught
// and handed to one error handler that the game sets; the program keeps running.
using ErrorHandler = std::function<void(const std::string& what)>;

void setErrorHandler(ErrorHandler handler);
void reportError(const std::string& what);

// Runs fn, turning any exception it throws into a call of the error handler.
void runGuarded(const std::function<void()>& fn);

}  // namespace platform
