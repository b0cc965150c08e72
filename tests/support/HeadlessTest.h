#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/headless/HeadlessDriver.h"

namespace platform {

// Where a test's own pictures go: SENDRIX_SHOTS when it names a folder to keep them in (for looking at), else
// the test's temporary folder. Never the working folder: a test run from the repository would write over its
// files.
inline std::filesystem::path testShotsFolder() {
    const char* keep = std::getenv("SENDRIX_SHOTS");
    std::filesystem::path folder(keep && *keep ? std::string(keep) : ::testing::TempDir());
    std::filesystem::create_directories(folder);
    return folder;
}

// A GoogleTest fixture with a headless stage at 1280x720 whose screenshots go to the test's temp folder:
//   TEST_F(HeadlessTest, ...) { stage().add(...); ASSERT_TRUE(driver.tap("OK")); driver.advance(0.5); }
class HeadlessTest : public ::testing::Test {
protected:
    static LaunchOptions headlessOptions() {
        LaunchOptions o;
        o.headless = true;
        o.shotsDir = ::testing::TempDir();
        return o;
    }
    HeadlessTest() : driver(headlessOptions()) {}
    Stage& stage() { return driver.stage(); }

    HeadlessDriver driver;
};

}  // namespace platform
