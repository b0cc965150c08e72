// The particle description: any text reads or is refused with a reason; what reads gives a usable emission rate.
#include "FuzzInput.h"

#include "platform/art/ParticleDescription.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto description = platform::ParticleDescription::parse(fuzz::text(data, size), &error);
    if (!description) {
        fuzz::require(!error.empty(), "a refused description says why");
        return 0;
    }
    double rate = description->emissionRate();
    fuzz::require(!std::isnan(rate) && rate >= 0, "the emission rate is a number, never negative");
    return 0;
}
