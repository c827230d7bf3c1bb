// Lines measured through the platform library's C interface, checked against
// HarfBuzz shaping and FreeType metrics of the same font files, read here
// directly.
#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include "atsui_text_fixture.h"
#include "harfbuzz_oracle.h"

namespace {

// The pinned fonts (tests/fonts.conf): TrueType and CFF outlines.
const char* const kTrueTypeFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kCffFile = "/usr/share/fonts/opentype/freefont/FreeSerif.otf";

// The smallest step of a 16.16 Fixed, and so the rounding to expect in one measured advance.
constexpr double kFixedStep = 1.0 / 65536;
constexpr double kMetricTolerance = 1e-3;  // points; the platform keeps metrics as floats

// Fixed has 16 fraction bits: 0x18000 gives 1.5.
double points(Fixed value) {
  return value / 65536.0;
}

using atsui_test::fontNamed;
using atsui_test::setAttribute;

// Total advance of text shaped by HarfBuzz alone, in points.
double oracleAdvance(const char* file, const std::u16string& text, double size,
                     bool kerning = true) {
  return atsui_test::Shaper(file, size).width(text, kerning);
}

struct FaceMetrics {
  double ascent;
  double descent;  // positive
};

// The font's horizontal header, as the catalogue's metrics read it (FreeType's
// own face->ascender may come from elsewhere, as it does for FreeSerif).
FaceMetrics oracleMetrics(const char* file, double size) {
  FT_Library library = nullptr;
  // These checks are EXPECT and not ASSERT because ASSERT returns without a value, which a
  // function with a result can't do.
  EXPECT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  EXPECT_EQ(FT_New_Face(library, file, 0, &face), 0);
  // The table belongs to the face, so the metrics have to be worked out before FT_Done_Face.
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  EXPECT_NE(hhea, nullptr);
  // Font units become points through size / units_per_EM: 1024 units of 2048 at size 12 are 6
  // points. The header's Descender is negative below the baseline, so its sign is turned to match
  // the positive descent that ATSUMeasureText reports.
  const FaceMetrics metrics{hhea->Ascender * size / face->units_per_EM,
                            -hhea->Descender * size / face->units_per_EM};
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return metrics;
}

struct Measure {
  OSStatus status;
  double before, after, ascent, descent;
};

Measure measure(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length) {
  // Starting at -1 keeps an output the call left alone from passing for a measured 0.
  ATSUTextMeasurement before = -1, after = -1, ascent = -1, descent = -1;
  const OSStatus status =
      ATSUMeasureText(layout, start, length, &before, &after, &ascent, &descent);
  return {status, points(before), points(after), points(ascent), points(descent)};
}

class ShapingTest : public atsui_test::TextFixture {};

struct FontCase {
  const char* postScriptName;
  const char* file;
  std::u16string text;
};

TEST_F(ShapingTest, AdvanceAndMetricsAreThoseOfTheFont) {
  // The texts hold pairs that fonts commonly kern (AVA) and letters that may join into ligatures
  // (ffi), so adding up the plain widths of single characters would not be enough to match
  // HarfBuzz.
  const FontCase cases[] = {
      {"DejaVuSans", kTrueTypeFile, u"AVATAR Wave, office: To fly \u00e9t\u00e9"},
      {"FreeSerif", kCffFile, u"Waffles, office affairs: AVA Type"},
  };
  for (const FontCase& font : cases) {
    SCOPED_TRACE(font.postScriptName);
    const ATSUStyle style = styleOf(font.postScriptName, 12);
    const ATSUTextLayout layout = layoutOf(font.text, {kATSUToTextEnd}, {style});
    const Measure line = measure(layout, kATSUFromTextBeginning, kATSUToTextEnd);
    ASSERT_EQ(line.status, noErr);
    EXPECT_EQ(line.before, 0);
    EXPECT_NEAR(line.after, oracleAdvance(font.file, font.text, 12), kFixedStep);
    const FaceMetrics metrics = oracleMetrics(font.file, 12);
    EXPECT_NEAR(line.ascent, metrics.ascent, kMetricTolerance);
    EXPECT_NEAR(line.descent, metrics.descent, kMetricTolerance);
    // Checks the sign by itself: descent is reported as a distance below the baseline, not as a
    // coordinate.
    EXPECT_GT(line.descent, 0);
  }
}

// Each run measures at its own font and size; the line is their sum, as tall
// as its tallest run.
TEST_F(ShapingTest, TwoStyleLineAddsUp) {
  const std::u16string text = u"Hello wide world";
  const ATSUStyle small = styleOf("DejaVuSans", 12), large = styleOf("FreeSerif", 30);
  // The first run is the six units of "Hello " with its space; the second takes the remaining ten.
  const ATSUTextLayout layout = layoutOf(text, {6, kATSUToTextEnd}, {small, large});
  const Measure line = measure(layout, 0, text.size());
  const Measure first = measure(layout, 0, 6);
  const Measure second = measure(layout, 6, text.size() - 6);
  ASSERT_EQ(line.status, noErr);
  EXPECT_NEAR(first.after, oracleAdvance(kTrueTypeFile, text.substr(0, 6), 12), kFixedStep);
  EXPECT_NEAR(second.after, oracleAdvance(kCffFile, text.substr(6), 30), kFixedStep);
  // Each part is rounded to Fixed by itself, so the sum may be off by more than a single rounding.
  EXPECT_NEAR(line.after, first.after + second.after, 2 * kFixedStep);
  // Exact equality holds here because the line should take over one run's value, with no new
  // arithmetic. The last check then ties that value to the larger font.
  EXPECT_EQ(line.ascent, std::max(first.ascent, second.ascent));
  EXPECT_EQ(line.descent, std::max(first.descent, second.descent));
  EXPECT_NEAR(line.ascent, oracleMetrics(kCffFile, 30).ascent, kMetricTolerance);
}

// Mixed Hebrew and Latin in two styles, in either paragraph direction: the
// bidi pieces of each run are shaped at that run's font.
TEST_F(ShapingTest, MixedDirectionsKeepEachRunsAdvance) {
  // The Latin part is 4 units long and the style boundary is at 6, so the first run holds "abc "
  // and two Hebrew letters. That puts a change of direction inside a run and a change of font
  // inside a word.
  const std::u16string latin = u"abc ",
                       hebrew = u"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd";
  const std::u16string text = latin + hebrew;
  const ATSUStyle sans = styleOf("DejaVuSans", 12), serif = styleOf("FreeSerif", 14);
  const ATSUTextLayout layout = layoutOf(text, {6, kATSUToTextEnd}, {sans, serif});
  const double expected = oracleAdvance(kTrueTypeFile, text.substr(0, 6), 12) +
                          oracleAdvance(kCffFile, text.substr(6), 14);
  // The base direction reorders the pieces but should not change their widths, so both directions
  // are held to the same total. The same layout is used twice, so the second pass also needs the
  // new control to reach a line already measured.
  for (Boolean direction :
       {Boolean{kATSULeftToRightBaseDirection}, Boolean{kATSURightToLeftBaseDirection}}) {
    SCOPED_TRACE(int{direction});
    const ATSUAttributeTag tag = kATSULineDirectionTag;
    const ByteCount size = sizeof(direction);
    // The call takes an array of pointers to values; this is an array of one, pointing at the
    // loop's own copy of the direction.
    ATSUAttributeValuePtr value = &direction;
    ASSERT_EQ(ATSUSetLayoutControls(layout, 1, &tag, &size, &value), noErr);
    EXPECT_NEAR(measure(layout, 0, text.size()).after, expected, 2 * kFixedStep);
  }
}

// A line measured once is measured afresh after its style or text changes.
TEST_F(ShapingTest, ChangesReachAnAlreadyMeasuredLine) {
  const std::u16string text = u"Stale lines";
  const ATSUStyle style = styleOf("DejaVuSans", 12);
  const ATSUTextLayout layout = layoutOf(text, {kATSUToTextEnd}, {style});
  const double at12 = measure(layout, 0, text.size()).after;
  // A second measurement with nothing changed must give the very same number, whether or not the
  // library keeps results.
  EXPECT_EQ(measure(layout, 0, text.size()).after, at12);
  // The style is changed in place and the layout isn't told, so the layout has to notice by
  // itself. Doubling the size doubles the advance, and with it the rounding error in at12, hence
  // the wider tolerance.
  setAttribute(style, kATSUSizeTag, Fixed{24 << 16});
  EXPECT_NEAR(measure(layout, 0, text.size()).after, 2 * at12, 2 * kFixedStep);
  // The layout is given a pointer to the characters, so the string goes into the fixture's texts_
  // to outlive this statement.
  const std::u16string& shorter = texts_.emplace_back(u"Stale");
  ASSERT_EQ(
      ATSUSetTextPointerLocation(layout, reinterpret_cast<ConstUniCharArrayPtr>(shorter.data()), 0,
                                 shorter.size(), shorter.size()),
      noErr);
  // The style still has size 24 from the step before, so the new text is compared at that size.
  EXPECT_NEAR(measure(layout, kATSUFromTextBeginning, kATSUToTextEnd).after,
              oracleAdvance(kTrueTypeFile, shorter, 24), kFixedStep);
}

// Kerning off, tracking and an imposed width, each against the plain line.
TEST_F(ShapingTest, SpacingAttributesChangeTheAdvance) {
  const std::u16string text = u"AVATAR";
  const double count = static_cast<double>(text.size());
  const ATSUStyle style = styleOf("DejaVuSans", 12);
  const ATSUTextLayout layout = layoutOf(text, {kATSUToTextEnd}, {style});
  const double plain = measure(layout, 0, text.size()).after;
  // Fract has 30 fraction bits, so 0x40000000 is 1.0: kerning fully inhibited. The attributes set
  // in this test pile up on one style, and each later expectation includes the earlier ones.
  setAttribute(style, kATSUKerningInhibitFactorTag, Fract{0x40000000});
  const double unkerned = measure(layout, 0, text.size()).after;
  EXPECT_NEAR(unkerned, oracleAdvance(kTrueTypeFile, text, 12, false), kFixedStep);
  // Shows that the plain line really was kerned; otherwise both widths would be equal and the
  // check above would say little.
  EXPECT_GT(unkerned, plain);
  setAttribute(style, kATSUTrackingTag, Fixed{1 << 16});
  EXPECT_NEAR(measure(layout, 0, text.size()).after, unkerned + count, kFixedStep);
  setAttribute(style, kATSUImposeWidthTag, Fixed{10 << 16});
  // The imposed 10 points replace each letter's own width and the tracking of 1 is still added: 6
  // * 11 = 66.
  EXPECT_NEAR(measure(layout, 0, text.size()).after, count * 11, kFixedStep);
}

TEST_F(ShapingTest, RangesLayoutsAndForcedFailures) {
  const std::u16string text = u"0123456789";
  const ATSUTextLayout layout = layoutOf(text, {kATSUToTextEnd}, {styleOf("DejaVuSans", 12)});
  // The text has 10 units. Start 11 lies beyond the end even with length 0, and 4 + 7 = 11 runs
  // one unit over.
  EXPECT_EQ(measure(layout, 11, 0).status, kATSUInvalidTextRangeErr);
  EXPECT_EQ(measure(layout, 4, 7).status, kATSUInvalidTextRangeErr);
  // Start 10 with length 0 is the position at the end and is allowed: it has no width but still
  // has the height of the font.
  const Measure empty = measure(layout, 10, 0);
  ASSERT_EQ(empty.status, noErr);
  EXPECT_EQ(empty.after, 0);
  EXPECT_GT(empty.ascent, 0);
  EXPECT_EQ(ATSUMeasureText(layout, 0, 10, nullptr, nullptr, nullptr, nullptr), noErr);
  EXPECT_EQ(measure(reinterpret_cast<ATSUTextLayout>(0x7654321), 0, 1).status,
            kATSUInvalidTextLayoutErr);
  // The forced status applies to one call, so the second measurement succeeds and shows that the
  // failure left the layout usable.
  PlatformForceStatus("ATSUMeasureText", 1, kATSULowLevelErr);
  EXPECT_EQ(measure(layout, 0, 10).status, kATSULowLevelErr);
  EXPECT_EQ(measure(layout, 0, 10).status, noErr);
}

// Only a line that uses the disposed style fails, also one measured before.
TEST_F(ShapingTest, DisposedStyleFailsItsLines) {
  const std::u16string text = u"kept dying";
  ATSUStyle dying = nullptr;
  ASSERT_EQ(ATSUCreateStyle(&dying), noErr);
  // The style boundary is at 5: "kept " uses the style that stays and "dying" the one disposed
  // below. The ranges measured at the end follow that boundary.
  const ATSUTextLayout layout =
      layoutOf(text, {5, kATSUToTextEnd}, {styleOf("FreeSerif", 12), dying});
  ASSERT_EQ(measure(layout, 0, text.size()).status, noErr);
  ASSERT_EQ(ATSUDisposeStyle(dying), noErr);
  EXPECT_EQ(measure(layout, 0, text.size()).status, kATSUInvalidStyleErr);
  EXPECT_EQ(measure(layout, 5, 5).status, kATSUInvalidStyleErr);
  EXPECT_EQ(measure(layout, 0, 5).status, noErr);
}

}  // namespace
