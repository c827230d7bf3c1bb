// Quartz colours and the device RGB space through the library's C
// interface: components kept as given, retain counts, a colour keeping its
// space alive, dead and foreign references refused, forced failures.
#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>
#include <QuartzBitmapContext.h>

namespace {

class QuartzColourTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // "CGColor" counts the spaces too.
    EXPECT_EQ(PlatformLiveObjectCount("CGColor"), 0u);
    PlatformResetTestControls();
  }
};

TEST_F(QuartzColourTest, ColoursKeepTheirComponentsAndTheirSpace) {
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(CGColorSpaceGetNumberOfComponents(space), 3u);
  CGFloat components[4] = {0.25f, 0.5f, 1.0f, 0.75f};
  CGColorRef colour = CGColorCreate(space, components);
  ASSERT_NE(colour, nullptr);
  components[0] = 0.9f;  // copied, not referred to

  // The colour holds the space: releasing the program's reference leaves it.
  CGColorSpaceRelease(space);
  EXPECT_EQ(PlatformLiveObjectCount("CGColorSpace"), 1u);
  EXPECT_EQ(CGColorGetColorSpace(colour), space);
  EXPECT_EQ(CGColorSpaceGetNumberOfComponents(space), 3u);

  const CGFloat* read = CGColorGetComponents(colour);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ((std::vector<CGFloat>(read, read + 4)), (std::vector<CGFloat>{0.25f, 0.5f, 1, 0.75f}));
  EXPECT_EQ(CGColorGetNumberOfComponents(colour), 4u);
  EXPECT_EQ(CGColorGetAlpha(colour), 0.75f);

  EXPECT_EQ(CGColorRetain(colour), colour);
  CGColorRelease(colour);
  EXPECT_EQ(CGColorGetComponents(colour), read);
  CGColorRelease(colour);
  // The last release kills the colour and with it the space; numbers stay dead.
  EXPECT_EQ(CGColorGetComponents(colour), nullptr);
  EXPECT_EQ(CGColorSpaceGetNumberOfComponents(space), 0u);
  CGColorSpaceRef next = CGColorSpaceCreateDeviceRGB();
  EXPECT_NE(next, space);
  CGColorSpaceRelease(next);
}

TEST_F(QuartzColourTest, DeadOrForeignReferencesAreRefusedByEveryFunction) {
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  const CGFloat components[4] = {1, 0, 0, 1};
  CGColorRef live = CGColorCreate(space, components);
  CGColorRef released = CGColorCreate(space, components);
  CGColorRelease(released);
  CGContextRef context = PlatformCreateBitmapContext(4, 4, nullptr);
  const uintptr_t dead[] = {0,
                            reinterpret_cast<uintptr_t>(released),
                            reinterpret_cast<uintptr_t>(released) + 0x1000,
                            reinterpret_cast<uintptr_t>(context),
                            reinterpret_cast<uintptr_t>(&components),
                            0x12345678};
  for (uintptr_t number : dead) {
    SCOPED_TRACE(number);
    auto colour = reinterpret_cast<CGColorRef>(number);
    auto otherSpace = reinterpret_cast<CGColorSpaceRef>(number);
    EXPECT_EQ(CGColorRetain(colour), nullptr);
    EXPECT_EQ(CGColorGetComponents(colour), nullptr);
    EXPECT_EQ(CGColorGetNumberOfComponents(colour), 0u);
    EXPECT_EQ(CGColorGetAlpha(colour), 0.0f);
    EXPECT_EQ(CGColorGetColorSpace(colour), nullptr);
    CGColorRelease(colour);
    EXPECT_EQ(CGColorSpaceRetain(otherSpace), nullptr);
    EXPECT_EQ(CGColorSpaceGetNumberOfComponents(otherSpace), 0u);
    EXPECT_EQ(CGColorCreate(otherSpace, components), nullptr);
    CGColorSpaceRelease(otherSpace);
  }
  // A colour is not a space, nor a space a colour.
  EXPECT_EQ(CGColorCreate(reinterpret_cast<CGColorSpaceRef>(live), components), nullptr);
  EXPECT_EQ(CGColorGetComponents(reinterpret_cast<CGColorRef>(space)), nullptr);
  EXPECT_EQ(CGColorCreate(space, nullptr), nullptr);
  // None of it touched the live ones.
  EXPECT_EQ(CGColorGetAlpha(live), 1.0f);
  EXPECT_EQ(PlatformLiveObjectCount("CGColor"), 2u);
  CGColorRelease(live);
  CGColorSpaceRelease(space);
  CGContextRelease(context);
}

TEST_F(QuartzColourTest, ForcedCreationsFailOnceAndLeaveNothing) {
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  const CGFloat components[4] = {0, 0, 0, 1};
  const struct {
    const char* operation;
    std::function<bool()> failed;
  } cases[] = {
      {"CGColorSpaceCreateDeviceRGB",
       [] {
         CGColorSpaceRef made = CGColorSpaceCreateDeviceRGB();
         CGColorSpaceRelease(made);
         return made == nullptr;
       }},
      {"CGColorCreate",
       [&] {
         CGColorRef made = CGColorCreate(space, components);
         CGColorRelease(made);
         return made == nullptr;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    PlatformForceStatus(c.operation, 1, memFullErr);
    EXPECT_TRUE(c.failed());
    EXPECT_EQ(PlatformLiveObjectCount("CGColor"), 1u);  // the space alone
    EXPECT_FALSE(c.failed());
  }
  CGColorSpaceRelease(space);
}

}  // namespace
