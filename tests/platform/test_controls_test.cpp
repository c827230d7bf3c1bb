/*
 * Exercises the controls that make named operations fail on demand and that count the objects
 * still alive. Armed failures are kept by operation name and outlive the call that armed them, so
 * the fixture resets them after each test. PlatformForcedStatus uses up one armed call each time
 * it is asked, while PlatformForcedCallsPending only reads what is left. The first tests ask by
 * hand under made-up names; the last two go through real CoreFoundation calls.
 */
#include <CoreFoundation/CoreFoundation.h>
#include <PlatformTestControls.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

class TestControlsTest : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so a failure left armed cannot spill into the next test.
  void TearDown() override { PlatformResetTestControls(); }
};

TEST_F(TestControlsTest, ForcingLastsForTheGivenNumberOfCalls) {
  EXPECT_EQ(PlatformForcedStatus("Operation"), noErr);
  PlatformForceStatus("Operation", 2, -50);
  EXPECT_EQ(PlatformForcedCallsPending("Operation"), 2);
  EXPECT_EQ(PlatformForcedStatus("Other"), noErr);
  EXPECT_EQ(PlatformForcedStatus("Operation"), -50);
  EXPECT_EQ(PlatformForcedStatus("Operation"), -50);
  EXPECT_EQ(PlatformForcedStatus("Operation"), noErr);
  EXPECT_EQ(PlatformForcedCallsPending("Operation"), 0);
}

TEST_F(TestControlsTest, SkippedCallsRunNormallyFirst) {
  PlatformForceStatusAfter("Operation", 2, 1, -108);
  // The pending count covers the skipped calls as well as the failing one: 2 + 1 = 3.
  EXPECT_EQ(PlatformForcedCallsPending("Operation"), 3);
  EXPECT_EQ(PlatformForcedStatus("Operation"), noErr);
  EXPECT_EQ(PlatformForcedStatus("Operation"), noErr);
  EXPECT_EQ(PlatformForcedStatus("Operation"), -108);
  EXPECT_EQ(PlatformForcedStatus("Operation"), noErr);
}

TEST_F(TestControlsTest, DisarmingAndResetStopForcing) {
  PlatformForceStatus("One", 5, -1);
  PlatformForceStatus("Two", 5, -2);
  // A count of 0 disarms this name; "Two" is left for the reset to clear.
  PlatformForceStatus("One", 0, -1);
  EXPECT_EQ(PlatformForcedStatus("One"), noErr);
  PlatformResetTestControls();
  EXPECT_EQ(PlatformForcedStatus("Two"), noErr);
  PlatformForceStatus(nullptr, 1, -1);
  EXPECT_EQ(PlatformForcedStatus(nullptr), noErr);
}

TEST_F(TestControlsTest, ConcurrentCallsUseEachForcedCallOnce) {
  // The threads make 8 * 1000 = 8000 calls for 100 armed failures. Two threads taking the same one
  // would push the total above 100.
  PlatformForceStatus("Operation", 100, -1);
  std::atomic<int> forced{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&forced] {
      for (int i = 0; i < 1000; ++i) forced += PlatformForcedStatus("Operation") != noErr;
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(forced.load(), 100);
}

// The out-of-memory loop: fail the Nth call for every N until one run
// completes without reaching the failure.
TEST_F(TestControlsTest, FailingEveryNthCallReachesEveryFailurePath) {
  int failedRuns = 0;
  for (int n = 0;; ++n) {
    // With n = 0, 1 and 2 the first, second and third string fails. With n = 3 four calls are
    // armed but only three are made, so one stays pending and the loop ends after three failed
    // runs.
    PlatformForceStatusAfter("CFStringCreateWithCString", n, 1, -108);
    CFStringRef strings[3] = {};
    for (CFStringRef& string : strings) {
      string = CFStringCreateWithCString(nullptr, "x", kCFStringEncodingASCII);
    }
    const bool reached = PlatformForcedCallsPending("CFStringCreateWithCString") == 0;
    for (CFStringRef string : strings) {
      // CFRelease must not be given null, and the forced failure leaves a null in the array.
      if (string != nullptr) CFRelease(string);
    }
    if (!reached) break;
    EXPECT_EQ(strings[n], nullptr);
    ++failedRuns;
  }
  EXPECT_EQ(failedRuns, 3);
  EXPECT_EQ(PlatformLiveObjectCount(nullptr), 0u);
}

TEST_F(TestControlsTest, LiveCountsAreGroupedByKindPrefix) {
  CFStringRef string = CFStringCreateWithCString(nullptr, "/tmp", kCFStringEncodingUTF8);
  CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, string, kCFURLPOSIXPathStyle, true);
  EXPECT_EQ(PlatformLiveObjectCount("CFString"), 1u);
  EXPECT_EQ(PlatformLiveObjectCount("CFURL"), 1u);
  // "CF" is a prefix of both kinds, so the string and the URL add up; the empty prefix matches
  // every kind.
  EXPECT_EQ(PlatformLiveObjectCount("CF"), 2u);
  EXPECT_EQ(PlatformLiveObjectCount(""), 2u);
  EXPECT_EQ(PlatformLiveObjectCount("CFBundle"), 0u);
  CFRelease(url);
  CFRelease(string);
  EXPECT_EQ(PlatformLiveObjectCount(nullptr), 0u);
}

}  // namespace
