#pragma once

#include <gtest/gtest.h>

#include "platform/headless/HeadlessDriver.h"

namespace platform {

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
