// The launch options: any argument list (one argument a line) is read or refused with a reason, never a fault.
#include "FuzzInput.h"

#include "platform/app/LaunchOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto options = platform::LaunchOptions::parse(fuzz::split(fuzz::text(data, size), '\n'), error);
    if (!options) {
        fuzz::require(!error.empty(), "a refused option says why");
        return 0;
    }
    if (options->width) fuzz::require(*options->width > 0 && options->height && *options->height > 0, "a size");
    return 0;
}
