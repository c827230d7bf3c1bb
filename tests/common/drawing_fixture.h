// Text drawn into Quartz bitmap contexts through the platform's C interface:
// contexts released (and checked for leaks) after each test, layouts that
// draw into them, and the rectangles of what they ink.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "atsui_text_fixture.h"
#include "cairo_oracle.h"

namespace atsui_test {

constexpr float kWhiteBackground[4] = {1, 1, 1, 1};

inline Fixed fixed(double points) {
  return static_cast<Fixed>(std::lround(points * 65536));
}

inline double points(Fixed value) {
  return value / 65536.0;
}

// The QuickDraw rectangle (y down around the origin's y) of the pixels that
// differ from the background; empty when none does. Origins are whole here.
inline Rect inkRect(const Pixels& pixels, const Rgba& background, int originY) {
  int left = kCanvasWidth, right = -1, low = kCanvasHeight, high = -1;
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) {
      if (largestDifference(pixels.at(x, y), background) == 0) continue;
      left = std::min(left, x), right = std::max(right, x);
      low = std::min(low, y), high = std::max(high, y);
    }
  }
  if (right < 0) return Rect{0, 0, 0, 0};
  // Row r covers y-up [r, r + 1), which is y-down [2 originY - r - 1, 2 originY - r).
  return Rect{static_cast<SInt16>(2 * originY - high - 1), static_cast<SInt16>(left),
              static_cast<SInt16>(2 * originY - low), static_cast<SInt16>(right + 1)};
}

inline void expectRect(const Rect& actual, const Rect& expected) {
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.bottom, expected.bottom);
  EXPECT_EQ(actual.right, expected.right);
}

// Image bounds hold every inked pixel and reach at most one pixel past the
// ink on any side: an outline's extreme that enters a pixel by too little
// to give it a level leaves it blank.
inline void expectHoldsTheInkClosely(const Rect& bounds, const Rect& ink) {
  EXPECT_LE(bounds.left, ink.left);
  EXPECT_LE(bounds.top, ink.top);
  EXPECT_GE(bounds.right, ink.right);
  EXPECT_GE(bounds.bottom, ink.bottom);
  EXPECT_GE(bounds.left, ink.left - 1);
  EXPECT_GE(bounds.top, ink.top - 1);
  EXPECT_LE(bounds.right, ink.right + 1);
  EXPECT_LE(bounds.bottom, ink.bottom + 1);
}

// The glyph records of the whole layout, through the two-call pattern.
inline std::vector<ATSUGlyphInfo> glyphRecords(ATSUTextLayout layout) {
  ByteCount size = 0;
  EXPECT_EQ(ATSUGetGlyphInfo(layout, 0, kATSUToTextEnd, &size, nullptr), noErr);
  std::vector<uint8_t> buffer(size);
  EXPECT_EQ(ATSUGetGlyphInfo(layout, 0, kATSUToTextEnd, &size,
                             reinterpret_cast<ATSUGlyphInfoArray*>(buffer.data())),
            noErr);
  std::vector<ATSUGlyphInfo> records((size - 8) / sizeof(ATSUGlyphInfo));
  std::memcpy(records.data(), buffer.data() + 8, records.size() * sizeof(ATSUGlyphInfo));
  return records;
}

class DrawingFixture : public TextFixture {
 protected:
  void TearDown() override {
    TextFixture::TearDown();
    for (CGContextRef context : contexts_) CGContextRelease(context);
    for (CGColorRef colour : colours_) CGColorRelease(colour);
    EXPECT_EQ(PlatformLiveObjectCount("CGContext"), 0u);
    EXPECT_EQ(PlatformLiveObjectCount("CGColor"), 0u);
  }

  // A device RGB colour released after the test.
  CGColorRef colourOf(const Rgba& rgba) {
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    colours_.push_back(CGColorCreate(space, rgba.data()));
    CGColorSpaceRelease(space);
    return colours_.back();
  }

  CGContextRef contextOf(const float* background = kWhiteBackground) {
    CGContextRef context = PlatformCreateBitmapContext(kCanvasWidth, kCanvasHeight, background);
    EXPECT_NE(context, nullptr);
    contexts_.push_back(context);
    return context;
  }

  // A layout drawing into the context.
  ATSUTextLayout drawingInto(ATSUTextLayout layout, CGContextRef context) {
    setLayoutControl(layout, kATSUCGContextTag, context);
    return layout;
  }

  // A layout of the text in one style, drawing into the context.
  ATSUTextLayout drawingLayout(const std::u16string& text, ATSUStyle style, CGContextRef context) {
    return drawingInto(layoutOf(text, style), context);
  }

  Rect imageRect(ATSUTextLayout layout, double x, double y) {
    Rect rect{-1, -1, -1, -1};
    EXPECT_EQ(ATSUMeasureTextImage(layout, kATSUFromTextBeginning, kATSUToTextEnd, fixed(x),
                                   fixed(y), &rect),
              noErr);
    return rect;
  }

  std::vector<CGContextRef> contexts_;
  std::vector<CGColorRef> colours_;
};

}  // namespace atsui_test
