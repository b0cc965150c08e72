#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// The fuzz entry point over a fixed stream of inputs, so every build (and the sanitizer build) runs it.
TEST(RecordsFuzz, RandomRepliesNeverCrashAFill) {
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> length(0, 600);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int run = 0; run < 3000; ++run) {
        std::vector<uint8_t> input(length(random));
        for (auto& b : input) b = static_cast<uint8_t>(byte(random));
        ASSERT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0) << "run " << run;
    }
    EXPECT_EQ(LLVMFuzzerTestOneInput(nullptr, 0), 0);
}
