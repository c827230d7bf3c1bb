// Typographic bounds of ranges of a line as trapezoids, checked against
// HarfBuzz's advances and the font's own ascent and descent, against the
// areas highlighting reports, and for each kind of glyph origin.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "drawing_fixture.h"

#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>

namespace {

using atsui_test::fixed;
using atsui_test::points;
using atsui_test::setLayoutControl;
using atsui_test::Shaper;

// The shaper opens a font by file while the layouts ask for it by PostScript name, so a case must
// pair DejaVuSans with this file and FreeSerif with the next. A mismatched pair would compare the
// advances of two different fonts.
const char* const kSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kSerifFile = "/usr/share/fonts/opentype/freefont/FreeSerif.otf";
// Fixed has 16 fractional bits, so this allows two of its smallest steps, enough for rounding in
// the conversion and in the rotation.
constexpr double kTolerance = 2.0 / 65536;

// All of a range's bounds through the two-call pattern.
std::vector<ATSTrapezoid> glyphBounds(ATSUTextLayout layout, double x, double y,
                                      UniCharArrayOffset start, UniCharCount length,
                                      UInt16 type = kATSUseFractionalOrigins) {
  // With no array and a capacity of zero the first call only reports how many trapezoids there
  // are; the second gets an array of exactly that size. The expectations don't stop the test, so
  // if the first call fails the count stays 0 and callers get an empty vector, which is why they
  // assert its size before indexing.
  ItemCount count = 0;
  EXPECT_EQ(ATSUGetGlyphBounds(layout, fixed(x), fixed(y), start, length, type, 0, nullptr, &count),
            noErr);
  std::vector<ATSTrapezoid> bounds(count);
  ItemCount filled = 0;
  EXPECT_EQ(ATSUGetGlyphBounds(layout, fixed(x), fixed(y), start, length, type, count,
                               bounds.data(), &filled),
            noErr);
  EXPECT_EQ(filled, count);
  return bounds;
}

// A box of the line frame: along the line from left to right, ascent above
// the baseline and descent below it; the line turned counter-clockwise by
// rotation about the origin.
struct LineBox {
  // Ascent and descent are both positive distances, and rotation is in degrees.
  double left, right, ascent, descent, rotation;
};

// Where a point of the line frame lands in y-down coordinates around the
// origin (x, y).
std::pair<double, double> onPage(double x, double y, double along, double below, double rotation) {
  // At 90 degrees a point 10 along the line lands at (x, y - 10), up the page, and one 5 below the
  // baseline lands at (x + 5, y). The sine is subtracted for y because y grows downwards.
  const double angle = rotation * M_PI / 180;
  return {x + along * std::cos(angle) + below * std::sin(angle),
          y - along * std::sin(angle) + below * std::cos(angle)};
}

void expectCorner(const FixedPoint& corner, const std::pair<double, double>& expected,
                  const char* name) {
  SCOPED_TRACE(name);
  EXPECT_NEAR(points(corner.x), expected.first, kTolerance);
  EXPECT_NEAR(points(corner.y), expected.second, kTolerance);
}

// Ascent goes in negated, since onPage measures its distance below the baseline.
void expectBox(const ATSTrapezoid& bounds, const LineBox& box, double x, double y) {
  expectCorner(bounds.upperLeft, onPage(x, y, box.left, -box.ascent, box.rotation), "upper left");
  expectCorner(bounds.upperRight, onPage(x, y, box.right, -box.ascent, box.rotation),
               "upper right");
  expectCorner(bounds.lowerRight, onPage(x, y, box.right, box.descent, box.rotation),
               "lower right");
  expectCorner(bounds.lowerLeft, onPage(x, y, box.left, box.descent, box.rotation), "lower left");
}

// HarfBuzz's advances of the glyphs before the range and in it, on the line
// shaped whole.
std::pair<double, double> rangeAlongLine(const Shaper& shaper, const std::u16string& text,
                                         size_t start, size_t end) {
  // Both edges are sums from the start of the line, so right includes left: for 2 to 9, left adds
  // clusters 0 and 1, and right adds clusters 0 to 8. Shaping the whole line keeps kerning across
  // the ends of the range. The sums are positions only when the text runs left to right.
  double left = 0, right = 0;
  for (const atsui_test::OracleGlyph& glyph : shaper.shape(text)) {
    if (glyph.cluster < start) left += glyph.advance;
    if (glyph.cluster < end) right += glyph.advance;
  }
  return {left, right};
}

class GlyphBoundsTest : public atsui_test::DrawingFixture {};

TEST_F(GlyphBoundsTest, BoundARangeAsHarfBuzzAndTheFontPlaceIt) {
  constexpr double kX = 40, kY = 120;
  const std::u16string text = u"Hamburg Fjord";
  struct Case {
    const char* name;
    const char* postScriptName;
    const char* file;
    size_t start, end;
    // Zero leaves the line width control unset.
    double width = 0;  // a line width, for flush and justification
    // The share of the leftover width that goes before the line: 0.5 centres it, 1 pushes it to
    // the end.
    double flush = 0;
    bool justified = false;
    double ascent = 0, descent = 0;  // forced when nonzero
    double rotation = 0;
    size_t lineStart = 0;  // a soft break before the range's line
  };
  const Case cases[] = {
      {"whole line", "DejaVuSans", kSansFile, 0, text.size()},
      {"part of a line", "DejaVuSans", kSansFile, 2, 9},
      {"outlines of a CFF font", "FreeSerif", kSerifFile, 3, 11},
      {"forced ascent and descent", "DejaVuSans", kSansFile, 2, 9, 0, 0, false, 31.5, 9.25},
      {"centred in a width", "DejaVuSans", kSansFile, 2, 9, 400, 0.5},
      {"flush to the end", "DejaVuSans", kSansFile, 0, text.size(), 400, 1},
      {"justified to a width", "DejaVuSans", kSansFile, 0, text.size(), 400, 0, true},
      {"a quarter turn", "DejaVuSans", kSansFile, 2, 9, 0, 0, false, 0, 0, 90},
      {"turned 30 degrees", "FreeSerif", kSerifFile, 2, 9, 0, 0, false, 0, 0, 30},
      {"turned and centred", "DejaVuSans", kSansFile, 2, 9, 400, 0.5, false, 0, 0, -135},
      {"a second line, from its own origin", "DejaVuSans", kSansFile, 9, 12, 400, 0.5, false, 0, 0,
       0, 8},
  };
  constexpr double kSize = 24;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh layout, so controls set for one can't carry over to the next.
    ATSUTextLayout layout = layoutOf(text, styleOf(c.postScriptName, kSize));
    if (c.width > 0) setLayoutControl(layout, kATSULineWidthTag, fixed(c.width));
    if (c.flush > 0) {
      // Fract has 30 fractional bits, so 0x40000000 is 1.0 and a flush of 0.5 becomes 0x20000000.
      setLayoutControl(layout, kATSULineFlushFactorTag, Fract(c.flush * 0x40000000));
    }
    if (c.justified) setLayoutControl(layout, kATSULineJustificationFactorTag, Fract{0x40000000});
    if (c.ascent > 0) setLayoutControl(layout, kATSULineAscentTag, fixed(c.ascent));
    if (c.descent > 0) setLayoutControl(layout, kATSULineDescentTag, fixed(c.descent));
    if (c.rotation != 0) setLayoutControl(layout, kATSULineRotationTag, fixed(c.rotation));
    if (c.lineStart > 0) {
      ASSERT_EQ(ATSUSetSoftLineBreak(layout, c.lineStart), noErr);
    }

    const Shaper shaper(c.file, kSize);
    // HarfBuzz sees only the range's own line, so offsets are rebased to it. With a break at 8 the
    // line is "Fjord", and 9 to 12 becomes 1 to 4, "jor".
    const std::u16string line = text.substr(c.lineStart);
    auto [left, right] = rangeAlongLine(shaper, line, c.start - c.lineStart, c.end - c.lineStart);
    const double natural = shaper.width(line);
    if (c.justified) {
      // This holds only because the justified case covers the whole line, where left is 0 already.
      // Part of a justified line would need the stretched advances inside it.
      right = c.width;  // the whole line, stretched
    } else {
      // Both edges move by the same share of the leftover space: a natural width of 180 in 400 at
      // 0.5 would shift them by 110. Cases without a width have a flush of 0 too, so the product
      // vanishes and they stay put.
      left += (c.width - natural) * c.flush;
      right += (c.width - natural) * c.flush;
    }
    const auto [ascent, descent] = shaper.headerAscentAndDescent();
    const LineBox box{left, right, c.ascent > 0 ? c.ascent : ascent,
                      c.descent > 0 ? c.descent : descent, c.rotation};

    const std::vector<ATSTrapezoid> bounds = glyphBounds(layout, kX, kY, c.start, c.end - c.start);
    ASSERT_EQ(bounds.size(), 1u);
    expectBox(bounds[0], box, kX, kY);
  }
}

// Logical 2...4 is "c", the space and the first Hebrew letter, which shows
// at the far end of the Hebrew word: two areas, as highlighting has them.
struct RecordedAreas {
  std::vector<ATSTrapezoid> areas;
};
// The callback has no parameter for caller data, so its result has to travel through a global.
RecordedAreas recorded;

Boolean recordAreas(ATSUTextLayout, UniCharArrayOffset, UniCharCount, ATSTrapezoid areas[],
                    ItemCount count) {
  // Copied out, because the array is the caller's and the comparison happens after the callback
  // has returned.
  recorded.areas.assign(areas, areas + count);
  return false;
}

// Exact to the bit, with no tolerance. Comparing bytes works because a trapezoid is eight 32-bit
// Fixed values with no padding between them.
bool sameTrapezoid(const ATSTrapezoid& a, const ATSTrapezoid& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(GlyphBoundsTest, BidiRangesGiveTheAreasHighlightingCovers) {
  const std::u16string text = u"abc \u05D0\u05D1\u05D2 def";
  ATSUTextLayout layout = drawingLayout(text, styleOf("DejaVuSans", 24), contextOf());
  // Turning the line makes the corners depend on the rotation arithmetic, so both calls have to
  // round it alike to match.
  setLayoutControl(layout, kATSULineRotationTag, fixed(20));
  ATSUUnhighlightData data{};
  data.dataType = kATSUBackgroundCallback;
  // With the callback installed, unhighlighting hands its areas to recordAreas, which is how the
  // test gets to see them.
  data.unhighlightData.backgroundUPP = recordAreas;
  ASSERT_EQ(ATSUSetHighlightingMethod(layout, kRedrawHighlighting, &data), noErr);

  const struct {
    UniCharArrayOffset start;
    UniCharCount length;
    size_t areas;
  } cases[] = {{2, 3, 2}, {0, kATSUToTextEnd, 1}, {5, 1, 1}};
  for (const auto& [start, length, areas] : cases) {
    SCOPED_TRACE(testing::Message() << start << " " << length);
    // Without this, a callback that was never called would leave the previous case's areas to be
    // compared.
    recorded.areas.clear();
    // The origin must be the same as in the glyphBounds call below, since the areas are compared
    // bit for bit.
    ASSERT_EQ(ATSUUnhighlightText(layout, fixed(10.5), fixed(50.25), start, length), noErr);
    const std::vector<ATSTrapezoid> bounds = glyphBounds(layout, 10.5, 50.25, start, length);
    ASSERT_EQ(bounds.size(), areas);
    ASSERT_EQ(recorded.areas.size(), areas);
    for (size_t index = 0; index < areas; ++index) {
      EXPECT_TRUE(sameTrapezoid(bounds[index], recorded.areas[index])) << index;
    }
  }

  // Too small an array holds the first areas; the count is of all of them.
  ATSTrapezoid one[2]{};
  // The second element lies beyond the capacity of 1 passed below; the pattern shows whether
  // anything was written there.
  std::memset(&one[1], 0x5A, sizeof one[1]);
  const ATSTrapezoid untouched = one[1];
  ItemCount count = 0;
  ASSERT_EQ(ATSUGetGlyphBounds(layout, fixed(10.5), fixed(50.25), 2, 3, kATSUseFractionalOrigins, 1,
                               one, &count),
            noErr);
  EXPECT_EQ(count, 2u);
  EXPECT_TRUE(sameTrapezoid(one[0], glyphBounds(layout, 10.5, 50.25, 2, 3)[0]));
  EXPECT_TRUE(sameTrapezoid(one[1], untouched));
}

// A line at a fractional origin, with fractional advances: exact edges; the
// caret's, whole points from the origin; the device's, on whole pixels with
// the baseline.
TEST_F(GlyphBoundsTest, OriginKindsRoundWhereTheirGlyphOriginsSit) {
  constexpr double kX = 20.3, kY = 50.6, kSize = 13;
  const std::u16string text = u"Hamburg";
  ATSUTextLayout layout = layoutOf(text, styleOf("DejaVuSans", kSize));
  const Shaper shaper(kSansFile, kSize);
  const auto [left, right] = rangeAlongLine(shaper, text, 1, 5);
  const auto [ascent, descent] = shaper.headerAscentAndDescent();
  // If the edges lay close to whole values, rounding would hardly move them and the three kinds
  // would give the same answer. Caret rounding works on the distance from the origin, device
  // rounding on the page position, hence one check of each.
  ASSERT_GT(std::abs(left - std::round(left)), 0.05) << "the case needs a fractional edge";
  ASSERT_GT(std::abs(kX + right - std::round(kX + right)), 0.05);

  // Rounds on the page, then takes kX off again because expectBox adds it back. An edge 9.4 along
  // sits at 29.7, rounds to 30 and comes back as 9.7, where caret rounding would give 9.
  const auto wholeX = [&](double along) { return std::floor(kX + along + 0.5) - kX; };
  // The baseline at 50.6 rounds to 51, so this is 0.4 downwards.
  const auto wholeY = std::floor(kY + 0.5) - kY;
  const struct {
    UInt16 type;
    double left, right, shiftDown;
  } cases[] = {
      {kATSUseFractionalOrigins, left, right, 0},
      {kATSUseCaretOrigins, std::floor(left + 0.5), std::floor(right + 0.5), 0},
      {kATSUseDeviceOrigins, wholeX(left), wholeX(right), wholeY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const std::vector<ATSTrapezoid> bounds = glyphBounds(layout, kX, kY, 1, 4, c.type);
    ASSERT_EQ(bounds.size(), 1u);
    // The box is still measured from the unrounded kY, so a baseline 0.4 lower takes 0.4 from the
    // ascent and adds it to the descent, leaving the height as it was.
    expectBox(bounds[0], LineBox{c.left, c.right, ascent - c.shiftDown, descent + c.shiftDown, 0},
              kX, kY);
  }
}

// A line with a vertical run runs down from its origin, its ascent to the
// right.
TEST_F(GlyphBoundsTest, VerticalLinesRunDown) {
  ATSUStyle style = styleOf("DejaVuSans", 20);
  atsui_test::setAttribute(style, kATSUVerticalCharacterTag,
                           ATSUVerticalCharacterType{kATSUStronglyVertical});
  ATSUTextLayout layout = layoutOf(u"Type\u00A9", style);
  ATSUTextMeasurement before, after, ascent, descent;
  // The expected measurements come from the layout itself here, not from HarfBuzz, and are taken
  // once, before any rotation is set; both passes use them.
  ASSERT_EQ(ATSUGetUnjustifiedBounds(layout, 0, kATSUToTextEnd, &before, &after, &ascent, &descent),
            noErr);
  // Zero has to come first: the second pass sets its rotation on the same layout and nothing
  // resets it.
  for (double rotation : {0.0, 30.0}) {
    SCOPED_TRACE(rotation);
    if (rotation != 0) setLayoutControl(layout, kATSULineRotationTag, fixed(rotation));
    const std::vector<ATSTrapezoid> bounds = glyphBounds(layout, 100, 20, 0, kATSUToTextEnd);
    ASSERT_EQ(bounds.size(), 1u);
    // At -90 degrees onPage sends a point 10 along the line to 10 below the origin, and the ascent
    // side to the right. The line's own rotation adds to that, so 30 becomes -60.
    expectBox(
        bounds[0],
        LineBox{points(before), points(after), points(ascent), points(descent), rotation - 90}, 100,
        20);
  }
}

TEST_F(GlyphBoundsTest, RefusesBadLayoutsRangesKindsAndCountsAndLeavesTheArray) {
  ATSUStyle style = styleOf("DejaVuSans", 12);
  ATSUTextLayout good = layoutOf(u"text", style);
  ATSUTextLayout unstyled = layoutOf(u"text", nullptr);
  ATSUTextLayout disposed = layoutOf(u"x", style);
  ATSUDisposeTextLayout(disposed);
  // Takes the disposed handle off the fixture's list. pop_back removes whichever was added last,
  // so no other layout may be created between making this one and disposing of it.
  layouts_.pop_back();
  ATSUStyle doomed = styleOf("DejaVuSans", 12);
  ATSUTextLayout orphaned = layoutOf(u"text", doomed);
  // The style goes while the layout still refers to it, which sets up the "disposed style" case.
  ATSUDisposeStyle(doomed);
  styles_.pop_back();
  const auto penLocation = static_cast<Fixed>(kATSUUseGrafPortPenLoc);

  // The cases below hold this variable's address, so it must be declared before them and is shared
  // by them all.
  ItemCount count = 0;
  const struct {
    const char* name;
    ATSUTextLayout layout;
    UniCharArrayOffset start;
    UniCharCount length;
    UInt16 type;
    Fixed x, y;
    ItemCount* count;
    OSStatus expected;
  } cases[] = {
      {"good", good, 0, 4, kATSUseCaretOrigins, 0, 0, &count, noErr},
      {"an empty range", good, 4, 0, kATSUseDeviceOrigins, 0, 0, &count, noErr},
      {"disposed layout", disposed, 0, 1, kATSUseCaretOrigins, 0, 0, &count,
       kATSUInvalidTextLayoutErr},
      {"no layout", nullptr, 0, 1, kATSUseCaretOrigins, 0, 0, &count, kATSUInvalidTextLayoutErr},
      {"range past the end", good, 0, 5, kATSUseCaretOrigins, 0, 0, &count,
       kATSUInvalidTextRangeErr},
      {"start past the end", good, 5, 0, kATSUseCaretOrigins, 0, 0, &count,
       kATSUInvalidTextRangeErr},
      {"no style runs", unstyled, 0, 4, kATSUseCaretOrigins, 0, 0, &count,
       kATSUNoStyleRunsAssignedErr},
      {"disposed style", orphaned, 0, 4, kATSUseCaretOrigins, 0, 0, &count, kATSUInvalidStyleErr},
      {"unknown kind of bounds", good, 0, 4, 3, 0, 0, &count, paramErr},
      {"pen location", good, 0, 4, kATSUseCaretOrigins, penLocation, penLocation, &count, paramErr},
      {"no count", good, 0, 4, kATSUseCaretOrigins, 0, 0, nullptr, paramErr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ATSTrapezoid bounds[2];
    // The pattern and the 99 below are values no successful call is expected to leave, so a
    // refused call that writes anything shows up.
    std::memset(bounds, 0x5A, sizeof bounds);
    const ATSTrapezoid untouched = bounds[0];
    count = 99;
    EXPECT_EQ(ATSUGetGlyphBounds(c.layout, c.x, c.y, c.start, c.length, c.type, 2, bounds, c.count),
              c.expected);
    if (c.expected == noErr) {
      // An empty range is valid and has no bounds, even at offset 4, the very end of the text; a
      // start of 5 is refused.
      EXPECT_EQ(count, c.length == 0 ? 0u : 1u);
    } else {
      EXPECT_EQ(count, 99u);
      EXPECT_TRUE(sameTrapezoid(bounds[0], untouched));
    }
  }

  // The forced status applies to one call: the next fails with it, and the same call repeated
  // succeeds.
  PlatformForceStatus("ATSUGetGlyphBounds", 1, kATSUInvalidTextLayoutErr);
  EXPECT_EQ(ATSUGetGlyphBounds(good, 0, 0, 0, 4, kATSUseCaretOrigins, 0, nullptr, &count),
            kATSUInvalidTextLayoutErr);
  EXPECT_EQ(ATSUGetGlyphBounds(good, 0, 0, 0, 4, kATSUseCaretOrigins, 0, nullptr, &count), noErr);
  EXPECT_EQ(count, 1u);
}

}  // namespace
