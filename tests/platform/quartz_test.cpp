// Quartz bitmap contexts through the library's C interface: handles, pixels
// in y-up coordinates under each CTM operation, saved states, PNG output
// (read back with cairo directly), forced failures, live counts.
#include <cmath>
#include <functional>
#include <string>

#include <cairo.h>
#include <gtest/gtest.h>

#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>
#include <QuartzBitmapContext.h>

#include "temp_directory.h"

namespace {

// The sides differ so that a mix-up of width and height, or of x and y, shows.
constexpr int kWidth = 40, kHeight = 30;
constexpr float kWhite[4] = {1, 1, 1, 1};
// Two steps of 8-bit rounding, after unpremultiplying.
constexpr float kTolerance = 2.5f / 255;

struct Rgba {
  float r, g, b, a;
};

void expectColour(const Rgba& actual, const Rgba& expected) {
  EXPECT_NEAR(actual.r, expected.r, kTolerance);
  EXPECT_NEAR(actual.g, expected.g, kTolerance);
  EXPECT_NEAR(actual.b, expected.b, kTolerance);
  EXPECT_NEAR(actual.a, expected.a, kTolerance);
}

// The fields are copied into arrays so that a failure can name the element by its index.
void expectTransform(const CGAffineTransform& actual, const CGAffineTransform& expected) {
  const float got[6] = {actual.a, actual.b, actual.c, actual.d, actual.tx, actual.ty};
  const float want[6] = {expected.a, expected.b, expected.c, expected.d, expected.tx, expected.ty};
  // Exact equality would fail after a rotation: the cosine of a float π/2 is about -4e-8, not 0.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "element " << i;
}

constexpr CGAffineTransform kIdentity{1, 0, 0, 1, 0, 0};

class QuartzTest : public ::testing::Test {
 protected:
  // The context goes first, because the count must then be 0. A test that releases context_ itself
  // has to set it to null, and one that leaks any other context fails here.
  void TearDown() override {
    if (context_ != nullptr) CGContextRelease(context_);
    EXPECT_EQ(PlatformLiveObjectCount("CGContext"), 0u);
    PlatformResetTestControls();
  }

  // The test's context, white unless another background is given.
  CGContextRef make(const float* background = kWhite) {
    // Overwrites context_ without releasing the old one, so a loop must release its context before
    // it calls this again.
    context_ = PlatformCreateBitmapContext(kWidth, kHeight, background);
    EXPECT_NE(context_, nullptr);
    return context_;
  }

  Rgba pixel(int x, int y) const {
    // No component can be -1, so a read that writes nothing cannot pass for a colour.
    float rgba[4] = {-1, -1, -1, -1};
    EXPECT_EQ(PlatformReadContextPixel(context_, x, y, rgba), noErr);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
  }
  // Looks at red alone, which tells the default black fill from a white background; a blue or
  // green fill would count as black too.
  bool isBlack(int x, int y) const { return pixel(x, y).r < 0.5f; }

  CGContextRef context_ = nullptr;
};

TEST_F(QuartzTest, RetainsAreCountedAndTheLastReleaseKillsTheHandle) {
  CGContextRef context = PlatformCreateBitmapContext(kWidth, kHeight, nullptr);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(PlatformLiveObjectCount("CGContext"), 1u);
  // Creation gave the first reference and this is the second, so it takes two releases to end the
  // context.
  EXPECT_EQ(CGContextRetain(context), context);

  CGContextRelease(context);
  float rgba[4];
  EXPECT_EQ(PlatformReadContextPixel(context, 0, 0, rgba), noErr);
  EXPECT_EQ(PlatformLiveObjectCount("CGContext"), 1u);

  CGContextRelease(context);
  EXPECT_EQ(PlatformLiveObjectCount("CGContext"), 0u);
  // A released handle is refused with a status, so using it here is part of the test and not a
  // stale memory access.
  EXPECT_EQ(PlatformReadContextPixel(context, 0, 0, rgba), paramErr);

  // The number stays dead: a new context gets another one.
  CGContextRef next = PlatformCreateBitmapContext(kWidth, kHeight, nullptr);
  EXPECT_NE(next, context);
  CGContextRelease(next);
}

TEST_F(QuartzTest, DeadOrForeignHandlesAreRefusedByEveryFunction) {
  CGContextRef released = PlatformCreateBitmapContext(kWidth, kHeight, kWhite);
  CGContextRelease(released);
  // A number well past the released one, standing for a handle that was not given out.
  CGContextRef unissued =
      reinterpret_cast<CGContextRef>(reinterpret_cast<uintptr_t>(released) + 0x1000);
  const CGContextRef dead[] = {nullptr, released, unissued,
                               reinterpret_cast<CGContextRef>(uintptr_t{0x12345678})};
  // A live context is needed alongside the dead handles, so that a call that strayed to it would
  // leave a mark.
  make();
  TempDirectory directory;
  for (CGContextRef handle : dead) {
    SCOPED_TRACE(reinterpret_cast<uintptr_t>(handle));
    float rgba[4];
    EXPECT_EQ(CGContextRetain(handle), nullptr);
    EXPECT_EQ(PlatformReadContextPixel(handle, 0, 0, rgba), paramErr);
    EXPECT_EQ(PlatformWriteContextPNG(handle, (directory / "dead.png").c_str()), paramErr);
    // There is no status to return here, so a refused handle gives the identity.
    expectTransform(CGContextGetCTM(handle), kIdentity);
    // These calls return nothing, so only the checks on the live context after the loop can show
    // that they had no effect.
    CGContextTranslateCTM(handle, 5, 5);
    CGContextScaleCTM(handle, 2, 2);
    CGContextRotateCTM(handle, 1);
    CGContextSaveGState(handle);
    CGContextRestoreGState(handle);
    CGContextSetRGBFillColor(handle, 0, 0, 0, 1);
    CGContextFillRect(handle, CGRect{{0, 0}, {kWidth, kHeight}});
    CGContextRelease(handle);
  }
  // None of it reached the live context.
  expectTransform(CGContextGetCTM(context_), kIdentity);
  expectColour(pixel(0, 0), {1, 1, 1, 1});
  EXPECT_FALSE(std::filesystem::exists(directory / "dead.png"));
}

TEST_F(QuartzTest, RefusesSidesOutsideTheImageRange) {
  // Only the first pair spells out its type; the others take it from there. 32768 is one past the
  // 32767 pixels that a side of a cairo image can have.
  for (auto [width, height] : {std::pair{0, 10}, {10, 0}, {-1, 10}, {10, 32768}}) {
    EXPECT_EQ(PlatformCreateBitmapContext(width, height, nullptr), nullptr)
        << width << " x " << height;
  }
  EXPECT_EQ(PlatformLiveObjectCount("CGContext"), 0u);
}

TEST_F(QuartzTest, BackgroundReadsBackUnpremultiplied) {
  // Premultiplied 8-bit storage makes this inexact: red 0.2 at alpha 0.5 is held as about 26
  // beside an alpha of 128, and 26/128 reads back as 0.203, within kTolerance.
  const float translucent[4] = {0.2f, 0.4f, 0.6f, 0.5f};
  const struct {
    const float* background;
    Rgba expected;
  } cases[] = {
      {nullptr, {0, 0, 0, 0}},
      {kWhite, {1, 1, 1, 1}},
      {translucent, {0.2f, 0.4f, 0.6f, 0.5f}},
  };
  for (const auto& c : cases) {
    make(c.background);
    expectColour(pixel(0, 0), c.expected);
    // The opposite corner as well, to show that the background covers the whole context.
    expectColour(pixel(kWidth - 1, kHeight - 1), c.expected);
    CGContextRelease(context_);
    // Keeps TearDown from releasing a handle that is already dead.
    context_ = nullptr;
  }
}

TEST_F(QuartzTest, PixelsOutsideTheContextAreRefused) {
  make();
  float rgba[4];
  // One step past each edge: x runs from 0 to kWidth - 1 and y from 0 to kHeight - 1.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {kWidth, 0}, {0, kHeight}}) {
    EXPECT_EQ(PlatformReadContextPixel(context_, x, y, rgba), paramErr) << x << ", " << y;
  }
  EXPECT_EQ(PlatformReadContextPixel(context_, 0, 0, nullptr), paramErr);
}

// Each case fills a rectangle after changing the CTM, then checks the CTM and
// a pixel inside and one outside the filled area (device space, y up).
TEST_F(QuartzTest, CtmOperationsPlaceFillsInYUpSpace) {
  // In the first case the outside pixel, near the top, would be black if y ran down. In the scale
  // case the rectangle from 1 to 3 lands on x 2 to 6 and y 3 to 9, so (5, 8) is inside and (7, 10)
  // is not.
  const struct {
    const char* name;
    std::function<void(CGContextRef)> change;
    CGRect fill;
    CGAffineTransform ctm;
    int insideX, insideY, outsideX, outsideY;
  } cases[] = {
      {"none", [](CGContextRef) {}, {{0, 0}, {10, 5}}, kIdentity, 2, 2, 2, kHeight - 3},
      {"translate",
       [](CGContextRef c) { CGContextTranslateCTM(c, 20, 10); },
       {{0, 0}, {5, 5}},
       {1, 0, 0, 1, 20, 10},
       22,
       12,
       2,
       2},
      {"scale",
       [](CGContextRef c) { CGContextScaleCTM(c, 2, 3); },
       {{1, 1}, {2, 2}},
       {2, 0, 0, 3, 0, 0},
       5,
       8,
       7,
       10},
      // Counter-clockwise: user +x runs up the device.
      {"rotate",
       [](CGContextRef c) {
         // Together these send (x, y) to (20 - y, 10 + x), so the 8 by 2 fill covers x 18 to 20
         // and y 10 to 18. Without the rotation it would cover (25, 11), the pixel that must stay
         // white.
         CGContextTranslateCTM(c, 20, 10);
         // Has to come second, since each change acts in the user space left by the one before.
         // Rotating first would carry the origin to (-10, 20), outside the context.
         CGContextRotateCTM(c, static_cast<CGFloat>(M_PI / 2));
       },
       {{0, 0}, {8, 2}},
       {0, 1, -1, 0, 20, 10},
       19,
       15,
       25,
       11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    make();
    c.change(context_);
    // Checked before the fill, so a wrong matrix and a wrong fill can be told apart.
    expectTransform(CGContextGetCTM(context_), c.ctm);
    CGContextFillRect(context_, c.fill);
    EXPECT_TRUE(isBlack(c.insideX, c.insideY));
    EXPECT_FALSE(isBlack(c.outsideX, c.outsideY));
    CGContextRelease(context_);
    context_ = nullptr;
  }
}

TEST_F(QuartzTest, RestoreBringsBackTheCtmAndFillColourAndIgnoresAnExtraRestore) {
  make();
  CGContextSaveGState(context_);
  // Both parts of the state change after the save, so the restore has two things to bring back.
  CGContextTranslateCTM(context_, 20, 0);
  CGContextSetRGBFillColor(context_, 1, 0, 0, 1);
  CGContextFillRect(context_, CGRect{{0, 0}, {4, 4}});
  CGContextRestoreGState(context_);
  CGContextRestoreGState(context_);  // unmatched

  expectTransform(CGContextGetCTM(context_), kIdentity);
  CGContextFillRect(context_, CGRect{{0, 0}, {4, 4}});
  // The red square stays at x 20 to 24, since a restore does not undo drawing. The second one, at
  // the origin, is in the default black.
  expectColour(pixel(21, 1), {1, 0, 0, 1});
  expectColour(pixel(1, 1), {0, 0, 0, 1});
}

TEST_F(QuartzTest, SingularOrNonFiniteChangesAreIgnored) {
  make();
  // A zero scale flattens the plane and leaves a matrix that cannot be inverted; a NaN or infinity
  // would spread through later products.
  CGContextScaleCTM(context_, 0, 1);
  CGContextTranslateCTM(context_, NAN, 0);
  CGContextRotateCTM(context_, INFINITY);
  expectTransform(CGContextGetCTM(context_), kIdentity);
  // Drawing must still work afterwards, not just the matrix look unharmed.
  CGContextFillRect(context_, CGRect{{0, 0}, {4, 4}});
  EXPECT_TRUE(isBlack(1, 1));
}

TEST_F(QuartzTest, PngHoldsThePixelsTopRowFirst) {
  make();
  CGContextSetRGBFillColor(context_, 0, 0, 1, 1);
  // The bottom row in y-up space is the last row of the PNG, where the check below expects blue.
  CGContextFillRect(context_, CGRect{{0, 0}, {kWidth, 1}});  // the bottom row
  TempDirectory directory;
  const std::string path = directory / "context.png";
  ASSERT_EQ(PlatformWriteContextPNG(context_, path.c_str()), noErr);

  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), kWidth);
  EXPECT_EQ(cairo_image_surface_get_height(png), kHeight);
  const auto rowPixel = [png](int row) {
    // Rows are a stride apart, which may be more than the width times 4. The first pixel is read
    // as one 32-bit number in cairo's layout, alpha in the top byte and then red, green and blue,
    // so opaque blue is 0xFF0000FF.
    return *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(png) +
                                              row * cairo_image_surface_get_stride(png));
  };
  EXPECT_EQ(rowPixel(0), 0xFFFFFFFFu);
  EXPECT_EQ(rowPixel(kHeight - 1), 0xFF0000FFu);
  cairo_surface_destroy(png);

  EXPECT_EQ(PlatformWriteContextPNG(context_, nullptr), paramErr);
  // A path that cannot be written gives ioErr, while a null path is a bad argument.
  EXPECT_EQ(PlatformWriteContextPNG(context_, (directory / "missing/context.png").c_str()), ioErr);
}

TEST_F(QuartzTest, ForcedStatusesFailOnceWithNothingChanged) {
  make();
  TempDirectory directory;
  const std::string path = directory / "forced.png";
  float rgba[4];
  const struct {
    const char* operation;
    std::function<bool()> failed;
  } cases[] = {
      {"PlatformCreateBitmapContext",
       [] {
         CGContextRef made = PlatformCreateBitmapContext(kWidth, kHeight, nullptr);
         // Does nothing for the null of the forced run; the second run makes a real context, which
         // would otherwise upset the live count.
         CGContextRelease(made);
         return made == nullptr;
       }},
      {"CGContextRetain", [this] { return CGContextRetain(context_) == nullptr; }},
      {"PlatformWriteContextPNG",
       [&] { return PlatformWriteContextPNG(context_, path.c_str()) == memFullErr; }},
      {"PlatformReadContextPixel",
       [&] { return PlatformReadContextPixel(context_, 0, 0, rgba) == memFullErr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    // A count of 1 covers just the first of the two calls below, so the second one shows the
    // operation working again.
    PlatformForceStatus(c.operation, 1, memFullErr);
    EXPECT_TRUE(c.failed());
    EXPECT_FALSE(c.failed());
  }
  // Only the unforced retain counted: one release leaves the context live.
  CGContextRelease(context_);
  EXPECT_EQ(PlatformReadContextPixel(context_, 0, 0, rgba), noErr);
  // The one reference left is released by TearDown.
  EXPECT_EQ(PlatformLiveObjectCount("CGContext"), 1u);
}

}  // namespace
