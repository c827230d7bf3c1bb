// Fixture for Core Foundation tests: every CF object that a test made is gone
// when it ends, and no forced failure outlives it.
#pragma once

#include <gtest/gtest.h>

#include <PlatformTestControls.h>

class CFLeakCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(PlatformLiveObjectCount("CF"), 0u) << "left by an earlier test";
  }
  void TearDown() override {
    PlatformResetTestControls();
    EXPECT_EQ(PlatformLiveObjectCount("CF"), 0u) << "CF objects leaked";
  }
};
