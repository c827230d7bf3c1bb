// Attributes that move, space and transform a run's glyphs: cross-stream and
// with-stream shifts, the font matrix, condensed and extended faces. Drawn
// lines are checked against cairo drawing the glyphs HarfBuzz shapes from
// the same files, placed and transformed as the attributes say; measuring,
// line breaking, glyph records and outlines against the same arithmetic.
#include <string>

#include <gtest/gtest.h>

#include "drawing_fixture.h"

namespace {

using namespace atsui_test;

// The oracle opens these files directly, so they must be the faces that the styles in the last
// test resolve to.
const char* const kSerifFile = "/usr/share/fonts/opentype/freefont/FreeSerif.otf";
const char* const kCondensedFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
// One step of an 8-bit colour channel, on the scale from 0 to 1.
constexpr float kChannelStep = 1.0f / 255;
constexpr Boolean kOn = true;
// Both sides use the same size and origin: a style passed to expectDrawnAs must be made at kSize,
// because cairo is given kSize whatever the style says.
constexpr double kSize = 36, kX = 20, kY = 80;

struct Measured {
  double after, ascent, descent;
};

Measured measure(ATSUTextLayout layout) {
  ATSUTextMeasurement before, after, ascent, descent;
  // EXPECT and not ASSERT, as the function returns a value.
  EXPECT_EQ(ATSUMeasureText(layout, 0, kATSUToTextEnd, &before, &after, &ascent, &descent), noErr);
  return {points(after), points(ascent), points(descent)};
}

class GlyphPlacementTest : public DrawingFixture {
 protected:
  // The text in the style drawn at (kX, kY) matches cairo's drawing of it
  // from the file with the placement, origin moved up by rise.
  void expectDrawnAs(const std::u16string& text, ATSUStyle style, const char* file,
                     const TextPlacement& placement, double rise = 0) {
    CGContextRef context = contextOf();
    ATSUTextLayout layout = drawingLayout(text, style, context);
    // A failure here leaves only this helper; the calling test goes on.
    ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(kX), fixed(kY)), noErr);
    CairoCanvas oracle;
    const double end = oracle.showText(file, text, kSize, kX, kY + rise, {0, 0, 0, 1}, placement);
    // Two steps of 255 allow for different rounding of the edge coverage, but not for a glyph in
    // the wrong place.
    EXPECT_LE(largestDifference(readPixels(context), oracle.pixels()), 2 * kChannelStep);
    // The oracle returns the x where its pen ended, so the same run also checks the measured
    // width, spacing included.
    EXPECT_NEAR(measure(layout).after, end - kX, 1e-3);
  }
};

TEST_F(GlyphPlacementTest, ShiftsMoveAndSpaceTheGlyphs) {
  // A placement lists horizontal scale, skew, space before and space after each glyph; an empty
  // one leaves the glyphs as shaped.
  const struct {
    const char* name;
    ATSUAttributeTag tag;
    double points;
    TextPlacement placement;
    double rise;
  } cases[] = {
      {"superscript", kATSUCrossStreamShiftTag, 9, {}, 9},
      {"subscript", kATSUCrossStreamShiftTag, -6, {}, -6},
      {"space before", kATSUBeforeWithStreamShiftTag, 5, {1, 0, 5, 0}, 0},
      {"space after", kATSUAfterWithStreamShiftTag, 3.5, {1, 0, 0, 3.5}, 0},
  };
  ATSUStyle plain = sansStyle(kSize);
  const Measured unshifted = measure(layoutOf(u"Hxgly", plain));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ATSUStyle style = sansStyle(kSize);
    setAttribute(style, c.tag, fixed(c.points));
    expectDrawnAs(u"Hxgly", style, kSansFile, c.placement, c.rise);
    ATSUTextLayout layout = layoutOf(u"Hxgly", style);
    const Measured shifted = measure(layout);
    // A rise of 9 adds 9 to the ascent and takes 9 off the descent, which stops at zero; a rise of
    // -6 does the opposite.
    EXPECT_NEAR(shifted.ascent, unshifted.ascent + c.rise, 1e-3);
    EXPECT_NEAR(shifted.descent, std::max(0.0, unshifted.descent - c.rise), 1e-3);
    // The image bounds move with the glyphs.
    const Rect flat = imageRect(layoutOf(u"Hxgly", plain), kX, kY);
    const Rect rect = imageRect(layout, kX, kY);
    // Image rectangles count y downwards, so moving up lowers the top edge. Edges are whole
    // pixels, hence the tolerance of 1.
    EXPECT_NEAR(rect.top, flat.top - c.rise, 1);
    // Space before moves all five glyphs, so the last one's ink shifts by 5 * 5 = 25. The space
    // after the last glyph moves no ink, which leaves 4 * 3.5 = 14.
    EXPECT_NEAR(rect.right, flat.right + c.placement.before * 5 + c.placement.after * 4, 1);
  }
}

TEST_F(GlyphPlacementTest, ShiftsReachLineBreaksAndGlyphRecords) {
  ATSUStyle plain = sansStyle(20), shifted = sansStyle(20);
  setAttribute(shifted, kATSUAfterWithStreamShiftTag, fixed(2));
  setAttribute(shifted, kATSUCrossStreamShiftTag, fixed(4));
  const std::u16string text = u"aaaa bbbb";
  // One point more than the plain line needs. The shifted line is 9 * 2 = 18 points wider and no
  // longer fits.
  const double width = measure(layoutOf(text, plain)).after + 1;
  UniCharArrayOffset plainBreak = 0, shiftedBreak = 0;
  ASSERT_EQ(ATSUBreakLine(layoutOf(text, plain), 0, fixed(width), false, &plainBreak), noErr);
  ASSERT_EQ(ATSUBreakLine(layoutOf(text, shifted), 0, fixed(width), false, &shiftedBreak), noErr);
  EXPECT_EQ(plainBreak, text.size());
  // The break falls after "aaaa ", with the space kept on the first line.
  EXPECT_EQ(shiftedBreak, 5u);

  ATSUTextLayout layout = layoutOf(text, shifted);
  const std::vector<ATSUGlyphInfo> records = glyphRecords(layout);
  ASSERT_GE(records.size(), 2u);
  const ATSUGlyphInfo &first = records[0], &second = records[1];
  EXPECT_FLOAT_EQ(first.deltaY, -4);  // QuickDraw's y, down
  // The distance between the first two glyphs is the advance of 'a' plus the 2 points after it.
  EXPECT_NEAR(second.idealX - first.idealX, Shaper(kSansFile, 20).width(u"a") + 2, 1e-3);
}

// The extent of a glyph's outline from its cubic path: left and right, and
// the top (y down, so the least y).
struct Extent {
  // Starts inside out, so that the first point added sets each edge.
  double low = HUGE_VAL, high = -HUGE_VAL, top = HUGE_VAL;
  // Control points count as well, so the extent is exact for straight outlines and may be too
  // large for curved ones.
  void add(const Float32Point* point) {
    low = std::min<double>(low, point->x), high = std::max<double>(high, point->x);
    top = std::min<double>(top, point->y);
  }
};

Extent outlineExtent(ATSUStyle style, GlyphID glyph) {
  Extent extent;
  // The callbacks capture nothing, as they must convert to plain C function pointers; the extent
  // reaches them through the data pointer.
  auto point = [](const Float32Point* at, void* data) -> OSStatus {
    static_cast<Extent*>(data)->add(at);
    return noErr;
  };
  auto curve = [](const Float32Point* c1, const Float32Point* c2, const Float32Point* to,
                  void* data) -> OSStatus {
    for (const Float32Point* at : {c1, c2, to}) static_cast<Extent*>(data)->add(at);
    return noErr;
  };
  auto close = [](void*) -> OSStatus { return noErr; };
  OSStatus result = noErr;
  // The point callback is passed twice, for both of the callbacks that take a single point.
  EXPECT_EQ(ATSUGlyphGetCubicPaths(style, glyph, point, point, curve, close, &extent, &result),
            noErr);
  return extent;
}

TEST_F(GlyphPlacementTest, FontMatrixTransformsDrawingMeasuringAndOutlines) {
  const struct {
    const char* name;
    CGAffineTransform matrix;
    TextPlacement placement;
  } cases[] = {
      {"slant", {1, 0, 0.25f, 1, 0, 0}, {1, 0.25, 0, 0}},
      {"wide", {1.5f, 0, 0, 1, 0, 0}, {1.5, 0, 0, 0}},
  };
  // Shaped from the same font file to get the glyph ID, which the outline call needs in place of a
  // character.
  const GlyphID l = static_cast<GlyphID>(Shaper(kSansFile, kSize).shape(u"l")[0].glyph);
  const Extent plain = outlineExtent(sansStyle(kSize), l);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ATSUStyle style = sansStyle(kSize);
    setAttribute(style, kATSUFontMatrixTag, c.matrix);
    expectDrawnAs(u"Hill", style, kSansFile, c.placement);
    // 'l' is a box on the baseline: slanted, its top right corner leans right.
    const Extent extent = outlineExtent(style, l);
    // Skew doesn't move the low edge, because the bottom left corner lies on the baseline, where y
    // is 0.
    EXPECT_NEAR(extent.low, plain.low * c.placement.scaleX, 1e-3);
    // The top is negative for ink above the baseline, so subtracting moves the edge right: a top
    // of -28 and a skew of 0.25 add 7.
    EXPECT_NEAR(extent.high, plain.high * c.placement.scaleX - c.placement.skew * plain.top, 1e-3);
    EXPECT_NEAR(extent.top, plain.top, 1e-3);
  }
}

TEST_F(GlyphPlacementTest, CondensedAndExtendedTakeTheFamilysFaceOrAreSynthesised) {
  // A real condensed face is drawn unscaled from its own file. Where a style is synthesised, the
  // regular file is drawn at 0.8 or 1.2 of its width.
  const struct {
    const char* name;
    const char* postScriptName;
    ATSUAttributeTag tag;
    const char* drawnFile;
    double scaleX;
  } cases[] = {
      {"condensed face of the family", "DejaVuSans", kATSUQDCondensedTag, kCondensedFile, 1},
      {"synthesised condensed", "FreeSerif", kATSUQDCondensedTag, kSerifFile, 0.8},
      {"synthesised extended", "DejaVuSans", kATSUQDExtendedTag, kSansFile, 1.2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ATSUStyle style = styleOf(c.postScriptName, kSize);
    setAttribute(style, c.tag, kOn);
    expectDrawnAs(u"Wide", style, c.drawnFile, {c.scaleX, 0, 0, 0});
  }
}

}  // namespace
