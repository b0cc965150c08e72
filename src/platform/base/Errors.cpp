/*
 * Passes the message of an exception caught by runGuarded to the one handler set, or to stderr
 * while there is none.
 */
#include "platform/base/Errors.h"

#include <cstdio>
#include <exception>

namespace platform {
namespace {
// Built on first use, so a handler can be set even during static initialisation.
ErrorHandler& handlerSlot() {
    static ErrorHandler handler;
    return handler;
}
bool reporting = false;
}  // namespace

void setErrorHandler(ErrorHandler handler) { handlerSlot() = std::move(handler); }

void reportError(const std::string& what) {
    // A handler that itself fails must not recurse into itself.
    if (!handlerSlot() || reporting) {
        std::fprintf(stderr, "uncaught error: %s\n", what.c_str());
        return;
    }
    reporting = true;
    // An exception leaving here would keep the flag set and send every later error to stderr.
    try {
        handlerSlot()(what);
    } catch (...) {
        std::fprintf(stderr, "error handler failed while reporting: %s\n", what.c_str());
    }
    reporting = false;
}

void runGuarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        reportError(e.what());
    } catch (...) {
        reportError("unknown error");
    }
}

}  // namespace platform
