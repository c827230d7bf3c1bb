// Image bounds against the pixels a real drawing inks, over lines that use
// every transformation and mark the drawing knows.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "drawing_fixture.h"

namespace {

using namespace atsui_test;

constexpr Boolean kOn = true;
// The origin lies well inside the canvas, as a line turned by 200 degrees runs back to the left of
// it.
constexpr double kX = 160, kY = 100;

class ImageBoundsTest : public DrawingFixture {};

TEST_F(ImageBoundsTest, HoldTheInkOfEveryKindOfLine) {
  // Builds a setup step for one style attribute. Tag and value are captured by copy, because the
  // step runs later from the table, after this call has returned.
  const auto attribute = [](ATSUAttributeTag tag, auto value) {
    return [=](ATSUStyle style, ATSUTextLayout) { setAttribute(style, tag, value); };
  };
  // The same for rotation, which is a control of the layout and not of the style.
  const auto rotated = [](double degrees) {
    return [=](ATSUStyle, ATSUTextLayout layout) {
      setLayoutControl(layout, kATSULineRotationTag, fixed(degrees));
    };
  };
  const CGAffineTransform slant{1, 0, 0.25f, 1, 0, 0};
  const struct {
    const char* name;
    const char* font;
    std::u16string text;
    std::function<void(ATSUStyle, ATSUTextLayout)> setUp;
    // Only the hyphen case sets this. Its soft hyphen is character 9 and the break follows at 10,
    // so drawing 10 characters draws just the first line, which ends in the hyphen.
    UniCharCount drawn = kATSUToTextEnd;
  } cases[] = {
      {"TrueType", "DejaVuSans", u"Ink, gauged.", {}},
      {"CFF", "FreeSerif", u"Ink, gauged.", {}},
      {"turned 30 degrees", "DejaVuSans", u"Ink, gauged.", rotated(30)},
      {"turned 90 degrees", "DejaVuSans", u"Ink, gauged.", rotated(90)},
      {"turned 200 degrees", "FreeSerif", u"Ink, gauged.", rotated(200)},
      {"synthetic bold", "DejaVuMathTeXGyre-Regular", u"Ink, gauged.",
       attribute(kATSUQDBoldfaceTag, kOn)},
      {"synthetic italic", "DejaVuMathTeXGyre-Regular", u"Ink, gauged.",
       attribute(kATSUQDItalicTag, kOn)},
      {"slanted by the font matrix", "DejaVuSans", u"Ink, gauged.",
       attribute(kATSUFontMatrixTag, slant)},
      {"double underline", "DejaVuSans", u"Ink, gauged.",
       [](ATSUStyle style, ATSUTextLayout) {
         setAttribute(style, kATSUQDUnderlineTag, kOn);
         setAttribute(style, kATSUStyleUnderlineCountOptionTag,
                      ATSUStyleLineCountType{kATSUStyleDoubleLineCount});
       }},
      {"strike-through", "FreeSerif", u"Ink, gauged.", attribute(kATSUStyleStrikeThroughTag, kOn)},
      {"blurred shadow", "DejaVuSans", u"Ink, gauged.",
       [](ATSUStyle style, ATSUTextLayout) {
         setAttribute(style, kATSUStyleDropShadowTag, kOn);
         setAttribute(style, kATSUStyleDropShadowBlurOptionTag, 2.5f);
         setAttribute(style, kATSUStyleDropShadowOffsetOptionTag, CGSize{4, -6});
       }},
      {"turned, struck and shadowed", "FreeSerif", u"Ink, gauged.",
       [](ATSUStyle style, ATSUTextLayout layout) {
         setAttribute(style, kATSUStyleStrikeThroughTag, kOn);
         setAttribute(style, kATSUStyleDropShadowTag, kOn);
         setAttribute(style, kATSUStyleDropShadowBlurOptionTag, 1.5f);
         setLayoutControl(layout, kATSULineRotationTag, fixed(200));
       }},
      {"shifted across the line", "DejaVuSans", u"Ink, gauged.",
       attribute(kATSUCrossStreamShiftTag, fixed(7))},
      {"truncated in the middle", "DejaVuSans", u"Ink, gauged by its glyphs.",
       [](ATSUStyle, ATSUTextLayout layout) {
         // The width is far less than the text needs; without it the truncation control would have
         // nothing to cut.
         setLayoutControl(layout, kATSULineWidthTag, fixed(90));
         setLayoutControl(layout, kATSULineTruncationTag, ATSULineTruncation{kATSUTruncateMiddle});
       }},
      {"right to left", "DejaVuSans", u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD", {}},
      {"fallback glyphs", "DejaVuSans", u"Thai \u0E01\u0E02\u0E03",
       [](ATSUStyle, ATSUTextLayout layout) {
         ASSERT_EQ(ATSUSetTransientFontMatching(layout, true), noErr);
       }},
      {"hyphen at a soft break", "DejaVuSans", u"xx hyphen\u00ADation",
       [](ATSUStyle, ATSUTextLayout layout) { ASSERT_EQ(ATSUSetSoftLineBreak(layout, 10), noErr); },
       10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CGContextRef context = contextOf();
    ATSUStyle style = styleOf(c.font, 14);
    ATSUTextLayout layout = layoutOf(c.text, style);
    // Cases without a setup hold an empty std::function, and calling that would throw.
    if (c.setUp) c.setUp(style, layout);
    // The setup may have changed the style after the layout was made from it, so whatever the
    // layout kept from before is dropped.
    ASSERT_EQ(ATSUClearLayoutCache(layout, kATSUFromTextBeginning), noErr);
    drawingInto(layout, context);
    ASSERT_EQ(ATSUDrawText(layout, 0, c.drawn, fixed(kX), fixed(kY)), noErr);
    const Rect ink = inkRect(readPixels(context), {1, 1, 1, 1}, static_cast<int>(kY));
    // A drawing without ink would give an empty rectangle, and holding that proves nothing.
    ASSERT_NE(ink.right, ink.left);
    expectHoldsTheInkClosely(imageRect(layout, kX, kY), ink);
  }
}

// Far beyond what a pixel scan could look at: one glyph measures as eight
// times itself at eight times the size, drawn as images of its outline or,
// larger still, filled as a path.
TEST_F(ImageBoundsTest, PosterSizesMeasureByTheirOutlines) {
  // Measures one 'I' with its baseline at 32000. The rectangle's edges are 16-bit, so the baseline
  // has to stay below 32767.
  const auto measured = [&](double size) {
    Rect rect{};
    EXPECT_EQ(ATSUMeasureTextImage(layoutOf(u"I", sansStyle(size)), 0, kATSUToTextEnd, 0,
                                   fixed(32000), &rect),
              noErr);
    return rect;
  };
  // 4095.75 * 8 is exactly 32766, which makes the two sizes comparable edge by edge.
  const Rect poster = measured(4095.75), huge = measured(32766);
  EXPECT_GT(poster.bottom - poster.top, 2900);
  // Scales an edge's distance from the origin, not the edge itself: a top of 29000 lies 3000 above
  // 32000, so at eight times the size it is expected at 32000 - 24000 = 8000.
  const auto scaled = [](SInt16 edge, double base) { return base + (edge - base) * 8; };
  // The smaller edge is a whole number and may be off by up to 1, which grows to 8 when scaled;
  // the larger edge's own rounding adds 1 more.
  EXPECT_NEAR(huge.left, scaled(poster.left, 0), 9);
  EXPECT_NEAR(huge.right, scaled(poster.right, 0), 9);
  EXPECT_NEAR(huge.top, scaled(poster.top, 32000), 9);
  EXPECT_NEAR(huge.bottom, scaled(poster.bottom, 32000), 9);
}

}  // namespace
