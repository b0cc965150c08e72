// libFuzzer target for the label HTML parser: build with clang, run ./html_fuzz [corpus dir].
#include <cstdlib>

#include "fuzz/HtmlFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!platform::htmlFuzzCase(data, size)) std::abort();
    return 0;
}
