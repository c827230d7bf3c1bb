// Shaped lines as drawing, highlighting and glyph queries read them: glyphs,
// faces, natural and drawn positions, and the line's rotation and height,
// checked against HarfBuzz shaping the same font files directly. The test
// links the platform's modules itself, to reach the shaped lines behind the C
// interface.
#include <algorithm>
#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <unicode/ubidi.h>
#include <unicode/utf16.h>

#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>

#include "atsui_text_fixture.h"
#include "harfbuzz_oracle.h"

#include "atsui/lines/bidi_runs.h"
#include "atsui/lines/line_cache.h"
#include "atsui/lines/line_truncation.h"
#include "atsui/lines/prefix_widths.h"

namespace {

using platform::atsui::GlyphRun;
using platform::atsui::ShapedLine;

const char* const kSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kSansBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kMathFile = "/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf";
const char* const kSerifFile = "/usr/share/fonts/opentype/freefont/FreeSerif.otf";

constexpr double kTolerance = 1e-6;  // points
constexpr Fract kFractOne = 0x40000000;

Fixed fixed(double points) {
  return static_cast<Fixed>(points * 65536);
}

using atsui_test::fontNamed;
using atsui_test::OracleGlyph;
using atsui_test::setAttribute;
using atsui_test::setLayoutControl;
using atsui_test::setLineControl;

// The text shaped by HarfBuzz alone, in points.
std::vector<OracleGlyph> oracleGlyphs(const char* file, const std::u16string& text, double size,
                                      const char* language = nullptr) {
  return atsui_test::Shaper(file, size).shape(text, language);
}

double oracleWidth(const char* file, const std::u16string& text, double size) {
  return atsui_test::Shaper(file, size).width(text);
}

// A glyph of a shaped line with the attributes of its run.
struct ReadGlyph {
  GlyphID glyph;
  UniCharArrayOffset offset;
  ATSUStyle style;
  ATSUFontID font;
  double size;
  bool syntheticBold;
  bool syntheticItalic;
  double x;
  double y;
  double advance;
  double drawnX;
  bool rightToLeft;
  bool upright;
};

// A shaped line read glyph by glyph.
struct ReadLine {
  std::vector<ReadGlyph> glyphs;
  double advance = 0;
  double ascent = 0;
  double descent = 0;
  double rotation = 0;
  double lineAscent = 0;
  double lineDescent = 0;
};

// The line's glyphs, checking on the way that its arrays agree and that its
// runs cover them in order, none empty and none drawn like the one before.
ReadLine readLine(const ShapedLine& line) {
  ReadLine read{{},
                line.advance,
                line.ascent,
                line.descent,
                line.rotation,
                line.lineAscent,
                line.lineDescent};
  const size_t count = line.glyphCount();
  EXPECT_EQ(line.positions.size(), count);
  EXPECT_EQ(line.origins.size(), line.vertical ? count : 0);
  size_t next = 0;
  for (size_t index = 0; index < line.runs.size(); ++index) {
    const GlyphRun& run = line.runs[index];
    EXPECT_EQ(run.begin, next);
    EXPECT_LT(run.begin, run.end);
    if (index > 0) {
      EXPECT_FALSE(drawsAlike(line.runs[index - 1], run)) << index;
    }
    for (size_t glyph = run.begin; glyph < run.end && glyph < count; ++glyph) {
      const platform::atsui::ShapedGlyph& shaped = line.glyphs[glyph];
      const platform::atsui::GlyphPosition& position = line.positions[glyph];
      read.glyphs.push_back({shaped.id, shaped.cluster, run.style, run.font, run.size,
                             run.syntheticBold, run.syntheticItalic, position.x, position.y,
                             position.advance, position.drawnX, shaped.rightToLeft, run.upright});
    }
    next = run.end;
  }
  EXPECT_EQ(next, count);
  return read;
}

double drawnEnd(const ReadLine& line) {
  double end = 0;
  for (const ReadGlyph& glyph : line.glyphs) end = std::max(end, glyph.drawnX + glyph.advance);
  return end;
}

double drawnStart(const ReadLine& line) {
  double start = line.glyphs.front().drawnX;
  for (const ReadGlyph& glyph : line.glyphs) start = std::min(start, glyph.drawnX);
  return start;
}

class LineLayoutTest : public atsui_test::TextFixture {
 protected:
  static ReadLine shaped(ATSUTextLayout layout, UniCharArrayOffset start = 0,
                         UniCharCount length = kATSUToTextEnd) {
    const std::shared_ptr<const ShapedLine> line = keptLine(layout, start, length);
    return line != nullptr ? readLine(*line) : ReadLine{};
  }

  // The line as the layout keeps it.
  static std::shared_ptr<const ShapedLine> keptLine(ATSUTextLayout layout,
                                                    UniCharArrayOffset start = 0,
                                                    UniCharCount length = kATSUToTextEnd) {
    platform::atsui::LayoutView view;
    EXPECT_EQ(platform::atsui::viewLayout(layout, &view), noErr);
    std::shared_ptr<const ShapedLine> line;
    if (view.inputs != nullptr) {
      EXPECT_EQ(platform::atsui::shapedLine(view, start, length, &line), noErr);
    }
    return line;
  }
};

// Glyphs, advances and faces are HarfBuzz's; unplaced, they are drawn where
// they lie.
TEST_F(LineLayoutTest, GlyphsAreThoseOfHarfBuzz) {
  const std::u16string text = u"office AVA Wave";
  const ATSUTextLayout layout = layoutOf(text, styleOf("DejaVuSans", 13));
  const ReadLine line = shaped(layout);
  const std::vector<OracleGlyph> expected = oracleGlyphs(kSansFile, text, 13);
  ASSERT_EQ(line.glyphs.size(), expected.size());
  double pen = 0;
  for (size_t index = 0; index < expected.size(); ++index) {
    SCOPED_TRACE(index);
    const ReadGlyph& glyph = line.glyphs[index];
    EXPECT_EQ(glyph.glyph, expected[index].glyph);
    EXPECT_NEAR(glyph.advance, expected[index].advance, kTolerance);
    EXPECT_NEAR(glyph.x, pen, kTolerance);
    EXPECT_EQ(glyph.drawnX, glyph.x);
    EXPECT_EQ(glyph.font, fontNamed("DejaVuSans"));
    EXPECT_EQ(glyph.size, 13);
    EXPECT_FALSE(glyph.syntheticBold || glyph.syntheticItalic);
    pen += expected[index].advance;
  }
  EXPECT_NEAR(line.advance, pen, kTolerance);
  EXPECT_EQ(line.rotation, 0);
  EXPECT_EQ(line.lineAscent, line.ascent);
  EXPECT_EQ(line.lineDescent, line.descent);
}

// Glyphs of one style and face make one run whatever their directions or
// the pieces they were shaped in; a truncated line keeps its runs, the
// ellipsis in the run of the glyph kept beside it.
TEST_F(LineLayoutTest, ARunHoldsEveryGlyphDrawnAlike) {
  const ATSUStyle sans = styleOf("DejaVuSans", 12);
  const ATSUStyle red = styleOf("DejaVuSans", 12);
  setAttribute(red, kATSUColorTag, RGBColor{0xFFFF, 0, 0});
  const std::u16string text = u"abc \u05D0\u05D1\u05D2 def";
  const ATSUTextLayout layout = layoutOf(text, {8, 3}, {sans, red});
  const std::shared_ptr<const ShapedLine> line = keptLine(layout);
  ASSERT_NE(line, nullptr);
  const ReadLine whole = readLine(*line);
  ASSERT_EQ(whole.glyphs.size(), text.size());
  ASSERT_EQ(line->runs.size(), 2u);
  EXPECT_EQ(line->runs[0].style, sans);
  EXPECT_EQ(line->runs[0].end, 8u);
  EXPECT_EQ(line->runs[1].style, red);
  EXPECT_FALSE(whole.glyphs[0].rightToLeft);
  EXPECT_TRUE(whole.glyphs[5].rightToLeft);

  setLayoutControl(layout, kATSULineWidthTag, ATSUTextMeasurement{fixed(line->advance - 1)});
  setLayoutControl(layout, kATSULineTruncationTag, ATSULineTruncation{kATSUTruncateEnd});
  platform::atsui::LayoutView view;
  ASSERT_EQ(platform::atsui::viewLayout(layout, &view), noErr);
  std::shared_ptr<const ShapedLine> truncated;
  ASSERT_EQ(platform::atsui::truncatedLine(view, 0, text.size(), &truncated), noErr);
  const ReadLine cut = readLine(*truncated);
  ASSERT_EQ(cut.glyphs.size(), text.size() + 1);  // the ellipsis added
  const auto removed =
      std::find_if(cut.glyphs.begin(), cut.glyphs.end(),
                   [](const ReadGlyph& glyph) { return glyph.glyph == kATSDeletedGlyphcode; });
  ASSERT_GT(removed - cut.glyphs.begin(), 1);
  EXPECT_EQ(std::prev(removed)->style, std::prev(removed, 2)->style);
  EXPECT_EQ(truncated->runs.size(), 2u);
}

// Style runs that differ only in what is drawn shape as one piece, so a
// conjunct stays whole; each glyph is drawn in the style of its cluster's
// first character.
TEST_F(LineLayoutTest, ADrawingOnlyRunBoundaryKeepsClustersWhole) {
  const std::u16string text = u"\u0915\u094D\u0937\u0924\u094D\u0930\u093F\u092F";
  const ATSUStyle black = styleOf("FreeSerif", 60);
  const ATSUStyle red = styleOf("FreeSerif", 60);
  setAttribute(red, kATSUColorTag, RGBColor{0xFFFF, 0, 0});
  setAttribute(red, kATSUQDUnderlineTag, Boolean{true});
  const ReadLine line = shaped(layoutOf(text, {1, 1, 6}, {black, red, black}));
  const std::vector<OracleGlyph> expected = oracleGlyphs(kSerifFile, text, 60);
  ASSERT_EQ(line.glyphs.size(), expected.size());
  for (size_t index = 0; index < expected.size(); ++index) {
    SCOPED_TRACE(index);
    const ReadGlyph& glyph = line.glyphs[index];
    EXPECT_EQ(glyph.glyph, expected[index].glyph);
    EXPECT_EQ(glyph.offset, expected[index].cluster);
    EXPECT_EQ(glyph.style, glyph.offset == 1 ? red : black);
  }
  // The conjunct is one cluster, from the first character, so it is black.
  EXPECT_EQ(line.glyphs.front().offset, 0u);
  EXPECT_EQ(line.glyphs.front().style, black);
}

// A run boundary between the halves of a surrogate pair shapes the pair
// whole, in the style of its first unit, whether or not the runs shape alike.
TEST_F(LineLayoutTest, ARunBoundaryInsideASurrogatePairKeepsThePairWhole) {
  const std::u16string text = u"a\U0001F600b";
  const ATSUStyle plain = styleOf("DejaVuSans", 20);
  const ATSUStyle red = styleOf("DejaVuSans", 20);
  setAttribute(red, kATSUColorTag, RGBColor{0xFFFF, 0, 0});
  const ATSUStyle larger = styleOf("DejaVuSans", 30);
  for (const auto& [second, size] : {std::pair{red, 20.0}, std::pair{larger, 30.0}}) {
    SCOPED_TRACE(size);
    const ReadLine line = shaped(layoutOf(text, {1, 1, 2}, {plain, second, plain}));
    ASSERT_EQ(line.glyphs.size(), 3u);
    const ReadGlyph& pair = line.glyphs[1];
    EXPECT_EQ(pair.offset, 1u);
    EXPECT_EQ(pair.style, second);
    EXPECT_EQ(pair.size, size);
    EXPECT_EQ(pair.glyph, oracleGlyphs(kSansFile, u"\U0001F600", size).at(0).glyph);
    EXPECT_EQ(line.glyphs[2].style, plain);
  }
}

struct TabCase {
  const char* name;
  std::vector<ATSUTab> stops;
  std::u16string before;  // the text before the one tab
  std::u16string after;
  // Where the text after the tab starts, given its width and the pen at the
  // tab.
  double (*start)(double afterWidth, double pen);
};

// Each stop type aligns the text after the tab; without a stop ahead there
// is one every 72 points; text too wide for its stop starts at the pen.
TEST_F(LineLayoutTest, TabsAdvanceToTheirStops) {
  const std::vector<TabCase> cases = {
      {"left", {{fixed(100), kATSULeftTab}}, u"ab", u"cd", [](double, double) { return 100.0; }},
      {"centre",
       {{fixed(100), kATSUCenterTab}},
       u"ab",
       u"cdef",
       [](double width, double) { return 100 - width / 2; }},
      {"right",
       {{fixed(100), kATSURightTab}},
       u"ab",
       u"cdef",
       [](double width, double) { return 100 - width; }},
      {"first stop passed",
       {{fixed(10), kATSURightTab}, {fixed(120), kATSULeftTab}},
       u"abcdef",
       u"x",
       [](double, double) { return 120.0; }},
      {"no stops", {}, u"ab", u"cd", [](double, double) { return 72.0; }},
      {"past the last stop",
       {{fixed(20), kATSULeftTab}},
       u"abcdefghijklm",
       u"x",
       [](double, double) { return 144.0; }},
      {"too wide for a right stop",
       {{fixed(60), kATSURightTab}},
       u"ab",
       u"cdefghijklm",
       [](double, double pen) { return pen; }},
  };
  for (const TabCase& tab : cases) {
    SCOPED_TRACE(tab.name);
    const std::u16string text = tab.before + u"\t" + tab.after;
    const ATSUTextLayout layout = layoutOf(text, styleOf("DejaVuSans", 12));
    ASSERT_EQ(ATSUSetTabArray(layout, tab.stops.data(), tab.stops.size()), noErr);
    const ReadLine line = shaped(layout);
    ASSERT_EQ(line.glyphs.size(), text.size());
    const double pen = oracleWidth(kSansFile, tab.before, 12);
    const double width = oracleWidth(kSansFile, tab.after, 12);
    const ReadGlyph& tabGlyph = line.glyphs[tab.before.size()];
    const double start = tab.start(width, pen);
    EXPECT_NEAR(tabGlyph.x, pen, kTolerance);
    EXPECT_NEAR(tabGlyph.x + tabGlyph.advance, start, kTolerance);
    EXPECT_NEAR(line.glyphs[tab.before.size() + 1].x, start, kTolerance);
    EXPECT_NEAR(line.advance, start + width, kTolerance);
    // Nothing inked for the tab: the space's glyph, not the missing one.
    EXPECT_EQ(tabGlyph.glyph, oracleGlyphs(kSansFile, u" ", 12).front().glyph);
    // Measuring sees the tabs too.
    ATSUTextMeasurement after = 0;
    ASSERT_EQ(ATSUMeasureText(layout, 0, text.size(), nullptr, &after, nullptr, nullptr), noErr);
    EXPECT_NEAR(after / 65536.0, line.advance, 1.0 / 65536);
  }
}

// A decimal stop aligns the decimal character (the layout's, '.' unless
// set); text without one ends at the stop.
TEST_F(LineLayoutTest, DecimalTabsAlignTheDecimalCharacter) {
  const ATSUTab stop{fixed(150), kATSUDecimalTab};
  struct Case {
    std::u16string number;
    CFStringRef decimal;
    size_t aligned;  // index in number, or its size: the end
  };
  const Case cases[] = {{u"12.50", nullptr, 2}, {u"1250", nullptr, 4}, {u"12.5,0", CFSTR(","), 4}};
  for (const Case& number : cases) {
    SCOPED_TRACE(std::string(number.number.begin(), number.number.end()));
    const std::u16string text = u"Total\t" + number.number;
    const ATSUTextLayout layout = layoutOf(text, styleOf("DejaVuSans", 12));
    ASSERT_EQ(ATSUSetTabArray(layout, &stop, 1), noErr);
    if (number.decimal != nullptr) {
      setLayoutControl(layout, kATSULineDecimalTabCharacterTag, number.decimal);
    }
    const ReadLine line = shaped(layout);
    const double beforeAligned =
        oracleWidth(kSansFile, number.number.substr(0, number.aligned), 12);
    EXPECT_NEAR(line.glyphs[6].x + beforeAligned, 150, kTolerance);
  }
}

struct PlacementCase {
  double flush;
  double justification;
  double firstDrawnX;  // as a share of the room left, W - w
  double lastEnd;      // the drawn end, likewise
};

// With a width, justification fills it by the factor and flush moves what
// is left over; the natural positions stay.
TEST_F(LineLayoutTest, FlushAndJustificationPlaceTheLineInItsWidth) {
  const std::u16string text = u"Wide open spaces here";
  const double width = 300;
  const PlacementCase cases[] = {
      {0, 0, 0, 0}, {0.5, 0, 0.5, 0.5}, {1, 0, 1, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}, {0, 0.5, 0, 0.5},
  };
  for (const PlacementCase& placement : cases) {
    SCOPED_TRACE(testing::Message() << placement.flush << " " << placement.justification);
    const ATSUTextLayout layout = layoutOf(text, styleOf("DejaVuSans", 12));
    setLayoutControl(layout, kATSULineWidthTag, ATSUTextMeasurement{fixed(width)});
    setLayoutControl(layout, kATSULineFlushFactorTag, Fract(placement.flush * kFractOne));
    setLayoutControl(layout, kATSULineJustificationFactorTag,
                     Fract(placement.justification * kFractOne));
    const ReadLine line = shaped(layout);
    const double natural = oracleWidth(kSansFile, text, 12);
    const double room = width - natural;
    EXPECT_NEAR(line.advance, natural, kTolerance);
    EXPECT_NEAR(line.glyphs.front().drawnX, room * placement.firstDrawnX, kTolerance);
    const ReadGlyph& last = line.glyphs.back();
    EXPECT_NEAR(last.drawnX + last.advance, natural + room * placement.lastEnd, kTolerance);
    // Justification goes into the three spaces alone.
    const double share = room * placement.justification / 3;
    const double shift = line.glyphs.front().drawnX - line.glyphs.front().x;
    for (size_t index = 0; index < text.size(); ++index) {
      const size_t spacesBefore = std::count(text.begin(), text.begin() + index, u' ');
      EXPECT_NEAR(line.glyphs[index].drawnX, line.glyphs[index].x + shift + spacesBefore * share,
                  kTolerance);
    }
  }
}

// A line wider than its width is compressed to it, unless compression is
// off; the last line of the text is left alone when asked.
TEST_F(LineLayoutTest, JustificationOptions) {
  const std::u16string text = u"one two three four";
  const double natural = oracleWidth(kSansFile, text, 12);
  struct Case {
    double width;
    ATSLineLayoutOptions options;
    UniCharCount length;
    double end;
  };
  const Case cases[] = {
      {natural - 20, kATSLineNoLayoutOptions, kATSUToTextEnd, natural - 20},
      {natural - 20, kATSLineDisableNegativeJustification, kATSUToTextEnd, natural},
      {natural + 40, kATSLineLastNoJustification, kATSUToTextEnd, natural},
      {natural + 40, kATSLineDisableAllJustification, kATSUToTextEnd, natural},
  };
  for (const Case& justified : cases) {
    SCOPED_TRACE(testing::Message() << justified.width << " " << justified.options);
    const ATSUTextLayout layout = layoutOf(text, styleOf("DejaVuSans", 12));
    setLayoutControl(layout, kATSULineWidthTag, ATSUTextMeasurement{fixed(justified.width)});
    setLayoutControl(layout, kATSULineJustificationFactorTag, Fract{kFractOne});
    setLayoutControl(layout, kATSULineLayoutOptionsTag, justified.options);
    EXPECT_NEAR(drawnEnd(shaped(layout)), justified.end, 1e-4);
  }
  // A line that does not end the text is justified all the same.
  const ATSUTextLayout layout = layoutOf(text, styleOf("DejaVuSans", 12));
  setLayoutControl(layout, kATSULineWidthTag, ATSUTextMeasurement{fixed(200)});
  setLayoutControl(layout, kATSULineJustificationFactorTag, Fract{kFractOne});
  setLayoutControl(layout, kATSULineLayoutOptionsTag,
                   ATSLineLayoutOptions{kATSLineLastNoJustification});
  EXPECT_NEAR(drawnEnd(shaped(layout, 0, 13)), 200, 1e-4);
}

// A right-to-left line starts at the right edge of its width.
TEST_F(LineLayoutTest, RightToLeftFlushIsMirrored) {
  const std::u16string text = u"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd";
  const double width = 200;
  const double natural = oracleWidth(kSansFile, text, 12);
  for (double flush : {0.0, 0.5, 1.0}) {
    SCOPED_TRACE(flush);
    const ATSUTextLayout layout = layoutOf(text, styleOf("DejaVuSans", 12));
    setLayoutControl(layout, kATSULineDirectionTag, Boolean{kATSURightToLeftBaseDirection});
    setLayoutControl(layout, kATSULineWidthTag, ATSUTextMeasurement{fixed(width)});
    setLayoutControl(layout, kATSULineFlushFactorTag, Fract(flush * kFractOne));
    const ReadLine line = shaped(layout);
    EXPECT_TRUE(line.glyphs.front().rightToLeft);
    EXPECT_NEAR(drawnStart(line), (width - natural) * (1 - flush), kTolerance);
    EXPECT_NEAR(drawnEnd(line), width - (width - natural) * flush, kTolerance);
  }
}

// The whitespace that ends a line hangs past its end edge (the left one for a
// right-to-left line): the ink is placed as if the line had none, while the
// line's advance still counts it.
TEST_F(LineLayoutTest, TrailingWhitespaceHangsInFlushAndJustification) {
  const double width = 200;
  const struct {
    std::u16string ink;
    bool rightToLeft;
  } lines[] = {{u"Wide open", false}, {u"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd", true}};
  const PlacementCase cases[] = {{0, 0, 0, 0}, {0.5, 0, 0.5, 0.5}, {1, 0, 1, 1}, {0, 1, 0, 1}};
  for (const auto& text : lines) {
    const double natural = oracleWidth(kSansFile, text.ink, 12);
    const double room = width - natural;
    for (const PlacementCase& placement : cases) {
      SCOPED_TRACE(testing::Message()
                   << text.rightToLeft << " " << placement.flush << " " << placement.justification);
      const ATSUTextLayout layout = layoutOf(text.ink + u"  ", styleOf("DejaVuSans", 12));
      if (text.rightToLeft) {
        setLayoutControl(layout, kATSULineDirectionTag, Boolean{kATSURightToLeftBaseDirection});
      }
      setLayoutControl(layout, kATSULineWidthTag, ATSUTextMeasurement{fixed(width)});
      setLayoutControl(layout, kATSULineFlushFactorTag, Fract(placement.flush * kFractOne));
      setLayoutControl(layout, kATSULineJustificationFactorTag,
                       Fract(placement.justification * kFractOne));
      const ReadLine line = shaped(layout);
      EXPECT_GT(line.advance, natural + 1) << "the spaces still count in the advance";
      ReadLine ink = line;
      ink.glyphs.erase(
          std::remove_if(ink.glyphs.begin(), ink.glyphs.end(),
                         [&](const ReadGlyph& g) { return g.offset >= text.ink.size(); }),
          ink.glyphs.end());
      // A right-to-left line's start edge is its right one.
      const double startShare = text.rightToLeft ? 1 - placement.lastEnd : placement.firstDrawnX;
      const double endShare = text.rightToLeft ? 1 - placement.firstDrawnX : placement.lastEnd;
      EXPECT_NEAR(drawnStart(ink), room * startShare, kTolerance);
      EXPECT_NEAR(drawnEnd(ink), natural + room * endShare, kTolerance);
    }
  }
}

// Rotation and forced heights come from the line's controls, else the
// layout's; measuring ignores them, and a change reaches a cached line.
TEST_F(LineLayoutTest, RotationAndForcedHeights) {
  const std::u16string text = u"first line second";
  const ATSUTextLayout layout = layoutOf(text, styleOf("DejaVuSans", 12));
  ASSERT_EQ(ATSUSetSoftLineBreak(layout, 11), noErr);
  const ReadLine natural = shaped(layout, 0, 11);
  setLayoutControl(layout, kATSULineRotationTag, Fixed{45 << 16});
  setLayoutControl(layout, kATSULineAscentTag, ATSUTextMeasurement{fixed(20)});
  setLayoutControl(layout, kATSULineDescentTag, ATSUTextMeasurement{fixed(7.5)});
  setLineControl(layout, 11, kATSULineRotationTag, Fixed{-(90 << 16)});
  setLineControl(layout, 11, kATSULineAscentTag, ATSUTextMeasurement{fixed(30)});
  setLineControl(layout, 11, kATSULineDescentTag, ATSUTextMeasurement{kATSUseLineHeight});
  const ReadLine first = shaped(layout, 0, 11);
  EXPECT_EQ(first.rotation, 45);
  EXPECT_EQ(first.lineAscent, 20);
  EXPECT_EQ(first.lineDescent, 7.5);
  EXPECT_EQ(first.ascent, natural.ascent);
  EXPECT_EQ(first.descent, natural.descent);
  const ReadLine second = shaped(layout, 11, 6);
  EXPECT_EQ(second.rotation, -90);
  EXPECT_EQ(second.lineAscent, 30);
  EXPECT_EQ(second.lineDescent, second.descent);
  ATSUTextMeasurement ascent = 0;
  ASSERT_EQ(ATSUMeasureText(layout, 0, 11, nullptr, nullptr, &ascent, nullptr), noErr);
  EXPECT_NEAR(ascent / 65536.0, natural.ascent, 1.0 / 65536);
}

// A character the run's font lacks: its missing glyph, or with transient
// matching on, the glyph of a font that has it, in a piece of its own.
TEST_F(LineLayoutTest, TransientMatchingTakesAFallbackFace) {
  const std::u16string text = u"a\u0e01b";  // Thai ko kai: FreeSerif has it, DejaVu Sans not
  const ATSUTextLayout layout = layoutOf(text, styleOf("DejaVuSans", 12));
  const ATSUFontID sans = fontNamed("DejaVuSans"), serif = fontNamed("FreeSerif");
  const ReadLine missing = shaped(layout);
  ASSERT_EQ(missing.glyphs.size(), 3u);
  EXPECT_EQ(missing.glyphs[1].glyph, 0);
  EXPECT_EQ(missing.glyphs[1].font, sans);

  ASSERT_EQ(ATSUSetTransientFontMatching(layout, true), noErr);
  const ReadLine matched = shaped(layout);
  ASSERT_EQ(matched.glyphs.size(), 3u);
  const OracleGlyph thai = oracleGlyphs(kSerifFile, text.substr(1, 1), 12).front();
  EXPECT_EQ(matched.glyphs[1].font, serif);
  EXPECT_EQ(matched.glyphs[1].glyph, thai.glyph);
  EXPECT_NE(thai.glyph, 0u);
  EXPECT_NEAR(matched.glyphs[1].advance, thai.advance, kTolerance);
  for (size_t latin : {0, 2}) {
    EXPECT_EQ(matched.glyphs[latin].font, sans);
    EXPECT_EQ(matched.glyphs[latin].glyph,
              oracleGlyphs(kSansFile, text.substr(latin, 1), 12).front().glyph);
  }
  EXPECT_NEAR(matched.glyphs[2].x, matched.glyphs[0].advance + thai.advance, kTolerance);

  ASSERT_EQ(ATSUSetTransientFontMatching(layout, false), noErr);
  EXPECT_EQ(shaped(layout).glyphs[1].glyph, 0);
}

// Spaces between words of one fallback face join them into one piece, and
// one run of glyphs, where that face draws a space as the run's face does: a
// blank glyph of the same advance that no lookup of either font reads. Joined
// or not, the glyphs and their places, and so the line breaks, are those of
// the words and the spaces shaped apart, each in its face.
TEST_F(LineLayoutTest, SpacesBetweenWordsOfOneFallbackFaceJoinThemWhereTheyMeasureAlike) {
  const char* const freeSans = "/usr/share/fonts/opentype/freefont/FreeSans.otf";
  const char* const dejaVuSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
  const struct {
    const char* name;
    const char* runFont;
    const char* runFile;
    const char* fallbackFont;
    const char* fallbackFile;
    std::u16string words[3];
    bool joined;
  } cases[] = {
      {"Lisu in DejaVu Serif, from DejaVu Sans",
       "DejaVuSerif",
       dejaVuSerif,
       "DejaVuSans",
       kSansFile,
       {u"\uA4E5\uA4D0\uA4D1", u"\uA4D2\uA4D3", u"\uA4D4"},
       true},
      {"Lao in DejaVu Serif, from DejaVu Sans",
       "DejaVuSerif",
       dejaVuSerif,
       "DejaVuSans",
       kSansFile,
       {u"\u0E81\u0E82", u"\u0E84\u0E87\u0E88", u"\u0E8A"},
       true},
      {"Devanagari in DejaVu Sans, from FreeSans, whose space is narrower",
       "DejaVuSans",
       kSansFile,
       "FreeSans",
       freeSans,
       {u"\u0939\u093F\u0928\u094D\u0926\u0940", u"\u092D\u093E\u0937\u093E",
        u"\u0938\u094D\u0935"},
       false},
      {"Canadian syllabics in FreeSerif, from FreeSans: a space FreeSerif's lookups read",
       "FreeSerif",
       kSerifFile,
       "FreeSans",
       freeSans,
       {u"\u1401\u1403\u1405", u"\u140A\u1438", u"\u1455\u146D"},
       false},
  };
  constexpr double kSize = 12;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string gaps[] = {u" ", u"  "};
    const std::u16string text = c.words[0] + gaps[0] + c.words[1] + gaps[1] + c.words[2];
    const ATSUTextLayout layout = layoutOf(text, styleOf(c.runFont, kSize));
    ASSERT_EQ(ATSUSetTransientFontMatching(layout, true), noErr);
    const ATSUFontID runFont = fontNamed(c.runFont), fallback = fontNamed(c.fallbackFont);
    const std::shared_ptr<const ShapedLine> kept = keptLine(layout, 0, kATSUToTextEnd);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->runs.size(), c.joined ? 1u : 5u);
    const ReadLine line = readLine(*kept);

    // The words and spaces apart, in logical order, each from its own face.
    const atsui_test::Shaper words(c.fallbackFile, kSize), spaces(c.runFile, kSize);
    struct Expected {
      GlyphID glyph;
      ATSUFontID font;
      double advance;
    };
    std::vector<Expected> expected;
    std::vector<double> wordEnds;  // where each word ends on the line
    double pen = 0;
    for (size_t word = 0; word < 3; ++word) {
      for (const OracleGlyph& glyph : words.shape(c.words[word])) {
        expected.push_back({static_cast<GlyphID>(glyph.glyph), fallback, glyph.advance});
        pen += glyph.advance;
      }
      wordEnds.push_back(pen);
      if (word == 2) break;
      // Drawn by the fallback face once joined, as wide as in the run's.
      const std::vector<OracleGlyph> apart = spaces.shape(gaps[word]);
      const std::vector<OracleGlyph> drawn = (c.joined ? words : spaces).shape(gaps[word]);
      ASSERT_EQ(drawn.size(), apart.size());
      for (size_t space = 0; space < apart.size(); ++space) {
        expected.push_back({static_cast<GlyphID>(drawn[space].glyph), c.joined ? fallback : runFont,
                            apart[space].advance});
        pen += apart[space].advance;
      }
    }
    ASSERT_EQ(line.glyphs.size(), expected.size());
    double x = 0;
    for (size_t index = 0; index < expected.size(); ++index) {
      SCOPED_TRACE(index);
      const ReadGlyph& glyph = line.glyphs[index];
      EXPECT_EQ(glyph.glyph, expected[index].glyph);
      EXPECT_EQ(glyph.font, expected[index].font);
      EXPECT_NEAR(glyph.x, x, kTolerance);
      EXPECT_NEAR(glyph.advance, expected[index].advance, kTolerance);
      x += expected[index].advance;
    }
    EXPECT_NEAR(line.advance, pen, kTolerance);

    // A line ends after the last word that fits, its spaces hanging past.
    const UniCharArrayOffset afterWord[] = {
        static_cast<UniCharArrayOffset>(c.words[0].size() + gaps[0].size()),
        static_cast<UniCharArrayOffset>(c.words[0].size() + gaps[0].size() + c.words[1].size() +
                                        gaps[1].size()),
        static_cast<UniCharArrayOffset>(text.size())};
    for (size_t word = 1; word < 3; ++word) {
      for (const double slack : {-0.01, 0.01}) {
        SCOPED_TRACE(slack);
        UniCharArrayOffset end = 0;
        ASSERT_EQ(ATSUBreakLine(layout, 0, fixed(wordEnds[word] + slack), false, &end), noErr);
        EXPECT_EQ(end, slack < 0 ? afterWord[word - 1] : afterWord[word]);
      }
    }
  }
}

struct FaceCase {
  const char* name;
  const char* font;
  bool bold;
  bool italic;
  const char* drawnFont;  // the face the glyphs come from
  const char* drawnFile;  // its file, for the advances
  bool syntheticBold;
  bool syntheticItalic;
};

// A family's own bold and italic faces are used; a family without them gets
// the switches for the drawer, and emboldening widens each glyph by a 24th
// of the size.
TEST_F(LineLayoutTest, BoldAndItalicFaces) {
  const FaceCase cases[] = {
      {"real bold", "DejaVuSans", true, false, "DejaVuSans-Bold", kSansBoldFile, false, false},
      {"real oblique", "DejaVuSans", false, true, "DejaVuSans-Oblique", nullptr, false, false},
      {"real bold oblique", "DejaVuSans", true, true, "DejaVuSans-BoldOblique", nullptr, false,
       false},
      {"already bold", "DejaVuSans-Bold", true, false, "DejaVuSans-Bold", kSansBoldFile, false,
       false},
      {"synthetic bold", "DejaVuMathTeXGyre-Regular", true, false, "DejaVuMathTeXGyre-Regular",
       kMathFile, true, false},
      {"synthetic italic", "DejaVuMathTeXGyre-Regular", false, true, "DejaVuMathTeXGyre-Regular",
       kMathFile, false, true},
  };
  const std::u16string text = u"Bold";
  const double size = 18;
  for (const FaceCase& face : cases) {
    SCOPED_TRACE(face.name);
    const ATSUStyle style = styleOf(face.font, size);
    setAttribute(style, kATSUQDBoldfaceTag, Boolean{face.bold});
    setAttribute(style, kATSUQDItalicTag, Boolean{face.italic});
    const ReadLine line = shaped(layoutOf(text, style));
    ASSERT_EQ(line.glyphs.size(), text.size());
    for (const ReadGlyph& glyph : line.glyphs) {
      EXPECT_EQ(glyph.font, fontNamed(face.drawnFont));
      EXPECT_EQ(glyph.syntheticBold, face.syntheticBold);
      EXPECT_EQ(glyph.syntheticItalic, face.syntheticItalic);
    }
    if (face.drawnFile == nullptr) continue;
    const double widening = face.syntheticBold ? size / 24 : 0;
    EXPECT_NEAR(line.advance, oracleWidth(face.drawnFile, text, size) + text.size() * widening,
                kTolerance);
  }
}

// Lines cut out of a paragraph shaped before shape as they would alone:
// where a cut splits a ligature, a kerning pair or a cluster, or where the
// context differs, the line is shaped anew; elsewhere its glyphs are taken
// from the paragraph.
TEST_F(LineLayoutTest, LinesCutFromAShapedParagraphShapeAsAlone) {
  const std::u16string text = u"office AVA Wave e\u0301te fin";
  const ATSUTextLayout layout = layoutOf(text, styleOf("DejaVuSans", 13));
  shaped(layout);  // the whole paragraph, kept for the lines after it
  const std::vector<std::pair<size_t, size_t>> cuts = {
      {0, 7},              // a word and its space
      {2, 6},              // inside the ffi ligature
      {8, 15},             // between A and V, which kern
      {7, 9},   {17, 20},  // an accent without its letter
      {18, 24}, {0, 24},  {22, 24}};
  for (const auto& [start, end] : cuts) {
    SCOPED_TRACE(::testing::Message() << start << "..." << end);
    const ReadLine line = shaped(layout, start, end - start);
    const std::vector<OracleGlyph> expected =
        oracleGlyphs(kSansFile, text.substr(start, end - start), 13);
    ASSERT_EQ(line.glyphs.size(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index) {
      EXPECT_EQ(line.glyphs[index].glyph, expected[index].glyph) << index;
      EXPECT_NEAR(line.glyphs[index].advance, expected[index].advance, kTolerance) << index;
    }
  }
}

// The style's language region reaches the shaper: DejaVu Sans draws Serbian
// and Macedonian be with a glyph of their own.
TEST_F(LineLayoutTest, StyleLanguageSelectsLocalForms) {
  const std::u16string text = u"\u0431";
  const hb_codepoint_t plain = oracleGlyphs(kSansFile, text, 12, "ru").front().glyph;
  for (const auto& [code, tag] :
       {std::pair{SInt16{verSerbian}, "sr"}, std::pair{SInt16{verMacedonian}, "mk"},
        std::pair{SInt16{verRussia}, "ru"}}) {
    SCOPED_TRACE(tag);
    const ATSUStyle style = styleOf("DejaVuSans", 12);
    setAttribute(style, kATSULanguageTag, code);
    const hb_codepoint_t expected = oracleGlyphs(kSansFile, text, 12, tag).front().glyph;
    EXPECT_EQ(shaped(layoutOf(text, style)).glyphs.front().glyph, expected);
    if (code != verRussia) {
      EXPECT_NE(expected, plain) << "the font has no local form";
    }
  }
}

// What a call on a layout (or on a style of its runs) does to the lines the
// layout keeps: each call that changes what a line is laid out from drops
// them, so the line is laid out anew; calls that change nothing a line
// reads, read only, or fail, leave them kept.
TEST_F(LineLayoutTest, EveryChangeOfALayoutReachesItsLines) {
  struct Case {
    const char* call;
    bool dropsLines;
    std::function<void(ATSUTextLayout layout, ATSUStyle style, ATSUTextLayout other)> run;
  };
  const std::u16string text = u"first line second";
  const ATSUStyle unrelated = styleOf("FreeSerif", 14);
  const Case cases[] = {
      {"ATSUSetTextPointerLocation", true,
       [&](ATSUTextLayout layout, ATSUStyle, ATSUTextLayout) {
         EXPECT_EQ(ATSUSetTextPointerLocation(
                       layout, reinterpret_cast<ConstUniCharArrayPtr>(texts_.front().data()), 0,
                       text.size(), text.size()),
                   noErr);
       }},
      {"ATSUSetRunStyle", true,
       [&](ATSUTextLayout layout, ATSUStyle, ATSUTextLayout) {
         EXPECT_EQ(ATSUSetRunStyle(layout, unrelated, 2, 3), noErr);
       }},
      {"ATSUSetLayoutControls", true,
       [&](ATSUTextLayout layout, ATSUStyle, ATSUTextLayout) {
         setLayoutControl(layout, kATSULineWidthTag, ATSUTextMeasurement{fixed(40)});
       }},
      {"ATSUClearLayoutControls", true,
       [&](ATSUTextLayout layout, ATSUStyle, ATSUTextLayout) {
         EXPECT_EQ(ATSUClearLayoutControls(layout, kATSUClearAll, nullptr), noErr);
       }},
      {"ATSUSetLineControls", true,
       [&](ATSUTextLayout layout, ATSUStyle, ATSUTextLayout) {
         setLineControl(layout, 0, kATSULineRotationTag, Fixed{90 << 16});
       }},
      {"ATSUClearLineControls", true,
       [&](ATSUTextLayout layout, ATSUStyle, ATSUTextLayout) {
         EXPECT_EQ(ATSUClearLineControls(layout, 0, kATSUClearAll, nullptr), noErr);
       }},
      {"ATSUCopyLayoutControls into it", true,
       [&](ATSUTextLayout layout, ATSUStyle, ATSUTextLayout other) {
         EXPECT_EQ(ATSUCopyLayoutControls(other, layout), noErr);
       }},
      {"ATSUCopyLineControls into it", true,
       [&](ATSUTextLayout layout, ATSUStyle, ATSUTextLayout other) {
         EXPECT_EQ(ATSUCopyLineControls(other, 0, layout, 0), noErr);
       }},
      {"ATSUSetTabArray", true,
       [&](ATSUTextLayout layout, ATSUStyle, ATSUTextLayout) {
         const ATSUTab tab{fixed(30), kATSULeftTab};
         EXPECT_EQ(ATSUSetTabArray(layout, &tab, 1), noErr);
       }},
      {"ATSUSetTransientFontMatching", true,
       [&](ATSUTextLayout layout, ATSUStyle, ATSUTextLayout) {
         EXPECT_EQ(ATSUSetTransientFontMatching(layout, true), noErr);
       }},
      {"ATSUClearLayoutCache", true,
       [&](ATSUTextLayout layout, ATSUStyle, ATSUTextLayout) {
         EXPECT_EQ(ATSUClearLayoutCache(layout, kATSUFromTextBeginning), noErr);
       }},
      {"ATSUSetAttributes", true,
       [&](ATSUTextLayout, ATSUStyle style, ATSUTextLayout) {
         setAttribute(style, kATSUSizeTag, fixed(20));
       }},
      {"ATSUClearStyle", true,
       [&](ATSUTextLayout, ATSUStyle style, ATSUTextLayout) {
         EXPECT_EQ(ATSUClearStyle(style), noErr);
       }},
      {"ATSUCopyAttributes into its style", true,
       [&](ATSUTextLayout, ATSUStyle style, ATSUTextLayout) {
         EXPECT_EQ(ATSUCopyAttributes(unrelated, style), noErr);
       }},
      {"ATSUOverwriteAttributes into its style", true,
       [&](ATSUTextLayout, ATSUStyle style, ATSUTextLayout) {
         EXPECT_EQ(ATSUOverwriteAttributes(unrelated, style), noErr);
       }},
      {"ATSUUnderwriteAttributes into its style", true,
       [&](ATSUTextLayout, ATSUStyle style, ATSUTextLayout) {
         EXPECT_EQ(ATSUUnderwriteAttributes(unrelated, style), noErr);
       }},
      {"ATSUGetContinuousAttributes into its style", true,
       [&](ATSUTextLayout, ATSUStyle style, ATSUTextLayout other) {
         EXPECT_EQ(ATSUGetContinuousAttributes(other, 0, 3, style), noErr);
       }},
      {"ATSUSetFontFeatures on its style", true,
       [&](ATSUTextLayout, ATSUStyle style, ATSUTextLayout) {
         const ATSUFontFeatureType type = kLigaturesType;
         const ATSUFontFeatureSelector selector = kCommonLigaturesOffSelector;
         EXPECT_EQ(ATSUSetFontFeatures(style, 1, &type, &selector), noErr);
       }},
      {"ATSUSetVariations on its style", true,
       [&](ATSUTextLayout, ATSUStyle style, ATSUTextLayout) {
         const ATSUFontVariationAxis axis = 0x77676874;  // 'wght'
         const ATSUFontVariationValue value = fixed(700);
         EXPECT_EQ(ATSUSetVariations(style, 1, &axis, &value), noErr);
       }},
      {"ATSUSetSoftLineBreak", false,
       [&](ATSUTextLayout layout, ATSUStyle, ATSUTextLayout) {
         EXPECT_EQ(ATSUSetSoftLineBreak(layout, 6), noErr);
       }},
      {"ATSUClearSoftLineBreaks", false,
       [&](ATSUTextLayout layout, ATSUStyle, ATSUTextLayout) {
         EXPECT_EQ(ATSUClearSoftLineBreaks(layout, kATSUFromTextBeginning, kATSUToTextEnd), noErr);
       }},
      {"ATSUBatchBreakLines", false,
       [&](ATSUTextLayout layout, ATSUStyle, ATSUTextLayout) {
         EXPECT_EQ(ATSUBatchBreakLines(layout, kATSUFromTextBeginning, kATSUToTextEnd, fixed(60),
                                       nullptr),
                   noErr);
       }},
      {"ATSUSetTextLayoutRefCon", false,
       [&](ATSUTextLayout layout, ATSUStyle, ATSUTextLayout) {
         EXPECT_EQ(ATSUSetTextLayoutRefCon(layout, 7), noErr);
       }},
      {"ATSUSetHighlightingMethod", false,
       [&](ATSUTextLayout layout, ATSUStyle, ATSUTextLayout) {
         EXPECT_EQ(ATSUSetHighlightingMethod(layout, kInvertHighlighting, nullptr), noErr);
       }},
      {"ATSUSetStyleRefCon", false,
       [&](ATSUTextLayout, ATSUStyle style, ATSUTextLayout) {
         EXPECT_EQ(ATSUSetStyleRefCon(style, 7), noErr);
       }},
      {"ATSUCompareStyles", false,
       [&](ATSUTextLayout, ATSUStyle style, ATSUTextLayout) {
         ATSUStyleComparison comparison{};
         EXPECT_EQ(ATSUCompareStyles(style, unrelated, &comparison), noErr);
       }},
      {"ATSUCopyLayoutControls from it", false,
       [&](ATSUTextLayout layout, ATSUStyle, ATSUTextLayout other) {
         EXPECT_EQ(ATSUCopyLayoutControls(layout, other), noErr);
       }},
      {"ATSUCreateAndCopyTextLayout", false,
       [&](ATSUTextLayout layout, ATSUStyle, ATSUTextLayout) {
         ATSUTextLayout copy = nullptr;
         EXPECT_EQ(ATSUCreateAndCopyTextLayout(layout, &copy), noErr);
         EXPECT_EQ(ATSUDisposeTextLayout(copy), noErr);
       }},
      {"ATSUSetAttributes on another style", false,
       [&](ATSUTextLayout, ATSUStyle, ATSUTextLayout) {
         setAttribute(unrelated, kATSUSizeTag, fixed(9));
       }},
      {"ATSUSetFontFeatures on another style", false,
       [&](ATSUTextLayout, ATSUStyle, ATSUTextLayout) {
         const ATSUFontFeatureType type = kLigaturesType;
         const ATSUFontFeatureSelector selector = kCommonLigaturesOffSelector;
         EXPECT_EQ(ATSUSetFontFeatures(unrelated, 1, &type, &selector), noErr);
       }},
      {"ATSUGetAllFontFeatures", false,
       [&](ATSUTextLayout, ATSUStyle style, ATSUTextLayout) {
         ItemCount count = 1;
         EXPECT_EQ(ATSUGetAllFontFeatures(style, 0, nullptr, nullptr, &count), noErr);
         EXPECT_EQ(count, 0u);
       }},
      {"ATSUSetLineControls refused", false,
       [&](ATSUTextLayout layout, ATSUStyle, ATSUTextLayout) {
         const ATSUAttributeTag tag = kATSULineRotationTag;
         const Fixed angle = 90 << 16;
         const ByteCount size = sizeof angle;
         ATSUAttributeValuePtr value = const_cast<Fixed*>(&angle);
         EXPECT_EQ(ATSUSetLineControls(layout, 99, 1, &tag, &size, &value),
                   kATSUInvalidTextRangeErr);
       }},
      {"ATSUSetRunStyle refused", false,
       [&](ATSUTextLayout layout, ATSUStyle, ATSUTextLayout) {
         EXPECT_EQ(ATSUSetRunStyle(layout, unrelated, 40, 3), kATSUInvalidTextRangeErr);
       }},
      {"ATSUClearLayoutCache refused", false,
       [&](ATSUTextLayout layout, ATSUStyle, ATSUTextLayout) {
         EXPECT_EQ(ATSUClearLayoutCache(layout, 99), kATSUInvalidTextRangeErr);
       }},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.call);
    const ATSUStyle style = styleOf("DejaVuSans", 12);
    setAttribute(style, kATSUVerticalCharacterTag,
                 ATSUVerticalCharacterType{kATSUStronglyHorizontal});
    const ATSUTextLayout layout = layoutOf(text, style);
    const ATSUTextLayout other = layoutOf(text, styleOf("DejaVuSans", 12));
    setLineControl(other, 0, kATSULineFlushFactorTag, Fract{kFractOne / 2});
    setLineControl(layout, 0, kATSULineDescentTag, ATSUTextMeasurement{fixed(3)});
    const std::shared_ptr<const ShapedLine> before = keptLine(layout, 0, 11);
    ASSERT_EQ(keptLine(layout, 0, 11), before) << "the line is not kept";
    each.run(layout, style, other);
    EXPECT_EQ(keptLine(layout, 0, 11) != before, each.dropsLines);
  }
}

// A line of a paragraph takes its directions from the paragraph's levels:
// a comma between two right-to-left words keeps their direction at the end
// of a left-to-right line, one between two left-to-right words keeps theirs
// at the end of a right-to-left line, as in the paragraph laid out whole
// (alone, each line would give the comma the direction of its paragraph).
TEST_F(LineLayoutTest, ALineTakesItsDirectionsFromItsParagraph) {
  struct Case {
    std::u16string text;
    bool rightToLeftLine;
    bool rightToLeftComma;
  };
  const Case cases[] = {{u"abc \u05D0\u05D1\u05D2, \u05D3\u05D4\u05D5 ghi", false, true},
                        {u"\u05D0\u05D1\u05D2 abc, def \u05D3\u05D4\u05D5", true, false}};
  constexpr UniCharArrayOffset kComma = 7, kLineEnd = 9;
  for (const Case& each : cases) {
    SCOPED_TRACE(each.rightToLeftLine);
    const ATSUTextLayout layout = layoutOf(each.text, styleOf("DejaVuSans", 12));
    if (each.rightToLeftLine) {
      setLayoutControl(layout, kATSULineDirectionTag, Boolean{kATSURightToLeftBaseDirection});
    }
    const auto commaOf = [&](const ReadLine& line) {
      const auto comma =
          std::find_if(line.glyphs.begin(), line.glyphs.end(),
                       [&](const ReadGlyph& glyph) { return glyph.offset == kComma; });
      EXPECT_NE(comma, line.glyphs.end());
      return comma != line.glyphs.end() ? *comma : ReadGlyph{};
    };
    EXPECT_EQ(commaOf(shaped(layout)).rightToLeft, each.rightToLeftComma);
    EXPECT_EQ(commaOf(shaped(layout, 0, kLineEnd)).rightToLeft, each.rightToLeftComma);
  }
  // A bidi paragraph separator that ends no line (an information separator)
  // splits the paragraph for the bidi algorithm alone: a line across it is
  // ordered as on its own.
  const std::u16string separated = u"abc, \u05D0\u05D1\u05D2\u001C\u05D3\u05D4 def";
  const ReadLine across = shaped(layoutOf(separated, styleOf("DejaVuSans", 12)), 2, 9);
  ASSERT_EQ(across.glyphs.size(), 9u);
  for (const ReadGlyph& glyph : across.glyphs) {
    EXPECT_EQ(glyph.rightToLeft, separated[glyph.offset] >= 0x05D0) << glyph.offset;
  }
}

// Only a paragraph separator ends the paragraph whose levels a line takes:
// after a line separator, which ends a line, a right-to-left override goes
// on.
TEST_F(LineLayoutTest, ALineSeparatorEndsNoBidiParagraph) {
  const std::u16string text = u"\u202Eab\u2028cd";
  const ATSUTextLayout layout = layoutOf(text, styleOf("DejaVuSans", 12));
  const ReadLine second = shaped(layout, 4, text.size() - 4);
  ASSERT_EQ(second.glyphs.size(), text.size() - 4);
  for (const ReadGlyph& glyph : second.glyphs) {
    SCOPED_TRACE(glyph.offset);
    EXPECT_TRUE(glyph.rightToLeft);
  }
  EXPECT_EQ(second.glyphs.front().offset, text.size() - 1);
}

// Lines of one direction are found without ICU where it would find one
// left-to-right run: every character of the BMP, in lines of a few, in the
// same runs as ICU's bidi algorithm gives them.
TEST_F(LineLayoutTest, DirectionalRunsAreIcusForEveryCharacter) {
  const auto icuRuns = [](const std::u16string& line) {
    UErrorCode error = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_open();
    ubidi_setPara(bidi, line.data(), static_cast<int32_t>(line.size()), UBIDI_LTR, nullptr, &error);
    std::vector<std::pair<int32_t, bool>> runs;
    for (int32_t index = 0; index < ubidi_countRuns(bidi, &error); ++index) {
      int32_t start = 0, length = 0;
      const bool rightToLeft = ubidi_getVisualRun(bidi, index, &start, &length) == UBIDI_RTL;
      runs.emplace_back(start, rightToLeft);
    }
    ubidi_close(bidi);
    EXPECT_TRUE(U_SUCCESS(error));
    return runs;
  };
  for (char32_t first = 0x20; first < 0x10000; first += 5) {
    std::u16string line = u"a ";
    for (char32_t character = first; character < first + 5 && character < 0x10000; ++character) {
      if (!U_IS_SURROGATE(character)) line += static_cast<char16_t>(character);
    }
    line += u" 1";
    const auto found = platform::atsui::visualRuns(reinterpret_cast<const UniChar*>(line.data()),
                                                   line.size(), false);
    ASSERT_TRUE(found.has_value());
    std::vector<std::pair<int32_t, bool>> runs;
    for (const platform::atsui::DirectionalRun& run : *found) {
      runs.emplace_back(static_cast<int32_t>(run.start), run.rightToLeft);
    }
    ASSERT_EQ(runs, icuRuns(line)) << std::hex << static_cast<uint32_t>(first);
  }
}

// A paragraph's widths up to each offset, whatever the order its glyphs
// come in (right-to-left runs run backwards): the sums of the glyphs in
// logical order, clusters of several glyphs and gaps in the offsets too.
TEST_F(LineLayoutTest, PrefixWidthsSumInLogicalOrder) {
  using platform::atsui::GlyphWidth;
  std::vector<GlyphWidth> logical;
  for (UniCharArrayOffset offset = 10; offset < 60; offset += 1 + offset % 3) {
    logical.push_back({offset, 0.5 + offset % 7, 12});
    if (offset % 5 == 0) logical.push_back({offset, 0.25, 14});  // a mark in the cluster
  }
  std::vector<GlyphWidth> visual = logical;
  std::reverse(visual.begin() + 10, visual.begin() + 30);  // a right-to-left run
  std::reverse(visual.begin() + 40, visual.end());
  const platform::atsui::PrefixWidths inOrder(logical), outOfOrder(visual);
  for (UniCharArrayOffset offset = 0; offset < 70; ++offset) {
    EXPECT_EQ(outOfOrder.before(offset), inOrder.before(offset)) << offset;
  }
  EXPECT_EQ(outOfOrder.em(), 14);
}

}  // namespace
