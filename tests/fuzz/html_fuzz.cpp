// The label HTML subset: any bytes parse without a fault, and the runs that come out hold together.
#include "FuzzInput.h"

#include "fuzz/HtmlFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::require(platform::htmlFuzzCase(data, size), "the label HTML runs hold together");
    return 0;
}
