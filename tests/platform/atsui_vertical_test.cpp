// Vertical text: runs styled kATSUStronglyVertical laid out down their line.
// Upright characters are checked against HarfBuzz shaping the same file top
// to bottom, characters on their side against its horizontal shaping, and
// drawn lines against cairo drawing those glyphs directly; measuring, line
// breaking, glyph records, glyph bounds and image bounds against the same
// arithmetic and the drawn pixels.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "drawing_fixture.h"

namespace {

using namespace atsui_test;

// Face 0 of the collection: Noto Sans CJK JP, which has vertical metrics
// and vertical forms. DejaVu Sans has neither.
const char* const kCjkFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const char* const kCjkName = "NotoSansCJKjp-Regular";
const char* const kSerifFile = "/usr/share/fonts/opentype/freefont/FreeSerif.otf";
constexpr float kChannelStep = 1.0f / 255;
constexpr double kTolerance = 1.0 / 256;  // glyph records are Float32, lines Fixed

ATSFontMetrics metricsOf(const char* postScriptName, bool vertical) {
  ATSFontMetrics metrics{};
  const ATSFontRef font = fontNamed(postScriptName);
  EXPECT_EQ(vertical ? ATSFontGetVerticalMetrics(font, 0, &metrics)
                     : ATSFontGetHorizontalMetrics(font, 0, &metrics),
            noErr);
  return metrics;
}

// Where glyphs on their side have their baseline, up from the vertical
// line (to its right): their em box centred on it.
double sidewaysRise(const char* postScriptName, double size) {
  const ATSFontMetrics horizontal = metricsOf(postScriptName, false);
  return -(horizontal.ascent + horizontal.descent) / 2 * size;
}

class VerticalTextTest : public DrawingFixture {
 protected:
  ATSUStyle verticalStyle(const char* postScriptName, double size) {
    ATSUStyle style = styleOf(postScriptName, size);
    setAttribute(style, kATSUVerticalCharacterTag,
                 ATSUVerticalCharacterType{kATSUStronglyVertical});
    return style;
  }

  struct Bounds {
    double after, ascent, descent;
  };
  static Bounds boundsOf(ATSUTextLayout layout) {
    ATSUTextMeasurement before, after, ascent, descent;
    EXPECT_EQ(
        ATSUGetUnjustifiedBounds(layout, 0, kATSUToTextEnd, &before, &after, &ascent, &descent),
        noErr);
    EXPECT_EQ(before, 0);
    return {points(after), points(ascent), points(descent)};
  }
};

// Each record against the oracle's glyph: its id, its origin along the line
// (from the pen at along) and across it.
void expectRecords(const std::vector<ATSUGlyphInfo>& records, size_t first,
                   const std::vector<OracleGlyph>& oracle, bool upright, double along,
                   double rise) {
  ASSERT_GE(records.size(), first + oracle.size());
  for (size_t index = 0; index < oracle.size(); ++index) {
    SCOPED_TRACE(first + index);
    const ATSUGlyphInfo& record = records[first + index];
    const OracleGlyph& glyph = oracle[index];
    EXPECT_EQ(record.glyphID, glyph.glyph);
    // An upright glyph's place is its cell's top on the line's centre, moved
    // down the page (along the line) and right (across it; deltaY runs
    // left) by what the font's positioning adds.
    const double alongOffset = upright ? -(glyph.yOffset + glyph.originY) : glyph.xOffset;
    const double acrossOffset = upright ? glyph.xOffset + glyph.originX : glyph.yOffset + rise;
    EXPECT_NEAR(record.idealX, along + alongOffset, kTolerance);
    EXPECT_NEAR(record.deltaY, -acrossOffset, kTolerance);
    along += glyph.advance;
  }
}

TEST_F(VerticalTextTest, UprightCharactersAreShapedDownTheLineWithVerticalForms) {
  constexpr double kSize = 20;
  // The comma, full stop and long vowel mark have vertical forms.
  const std::u16string text = u"日本語、テキスト。ー";
  const Shaper shaper(kCjkFile, kSize);
  const std::vector<OracleGlyph> down = shaper.shapeDown(text);
  const std::vector<OracleGlyph> across = shaper.shape(text);
  ASSERT_EQ(down.size(), text.size());
  EXPECT_NE(down[3].glyph, across[3].glyph);
  EXPECT_NE(down[9].glyph, across[9].glyph);

  ATSUTextLayout layout = layoutOf(text, verticalStyle(kCjkName, kSize));
  expectRecords(glyphRecords(layout), 0, down, true, 0, 0);
  double length = 0;
  for (const OracleGlyph& glyph : down) length += glyph.advance;
  const ATSFontMetrics vertical = metricsOf(kCjkName, true);
  const Bounds bounds = boundsOf(layout);
  EXPECT_NEAR(bounds.after, length, kTolerance);
  EXPECT_NEAR(bounds.ascent, vertical.ascent * kSize, kTolerance);
  EXPECT_NEAR(bounds.descent, -vertical.descent * kSize, kTolerance);
}

// Upright characters of a right-to-left run keep their reading order down
// the line, as Pango and the writing modes of the web set them, in every
// line the run is broken into: each line's glyphs are its own characters
// shaped down the line.
TEST_F(VerticalTextTest, UprightCharactersOfARightToLeftRunKeepTheirOrderInEachLine) {
  constexpr double kSize = 20;
  const std::u16string word = u"日本語のテキストを縦に組む";
  const std::u16string text = u"\u202E" + word + u"\u202C";
  const Shaper shaper(kCjkFile, kSize);
  ATSUTextLayout layout = layoutOf(text, verticalStyle(kCjkName, kSize));
  UniCharArrayOffset start = 0;
  while (start < text.size()) {
    SCOPED_TRACE(start);
    UniCharArrayOffset end = 0;
    ASSERT_EQ(ATSUBreakLine(layout, start, fixed(5.5 * kSize), true, &end), noErr);
    ASSERT_GT(end, start);
    std::vector<ATSUGlyphInfo> upright;
    for (const ATSUGlyphInfo& record : glyphInfo(layout, start, end - start).glyphs) {
      if (record.charIndex >= 1 && record.charIndex <= word.size()) upright.push_back(record);
    }
    const size_t first = std::max<size_t>(start, 1), last = std::min<size_t>(end, word.size() + 1);
    const std::vector<OracleGlyph> down = shaper.shapeDown(text.substr(first, last - first));
    ASSERT_EQ(upright.size(), down.size());
    for (size_t index = 0; index < down.size(); ++index) {
      EXPECT_EQ(upright[index].charIndex, first + index);
    }
    expectRecords(upright, 0, down, true, upright[0].idealX + down[0].yOffset + down[0].originY, 0);
    start = end;
  }
}

// Latin letters lie on their side, shaped along the line, whether their
// run is vertical itself or a horizontal run in a vertical line; an
// upright character of a font without vertical metrics advances as far as
// the font's synthesised vertical metrics say.
TEST_F(VerticalTextTest, OtherCharactersLieOnTheirSide) {
  constexpr double kSize = 20;
  const Shaper cjk(kCjkFile, kSize);
  const std::vector<OracleGlyph> upright = cjk.shapeDown(u"日本");
  const std::vector<OracleGlyph> sideways = cjk.shape(u"Type");
  const double uprightLength = upright[0].advance + upright[1].advance;
  const double rise = sidewaysRise(kCjkName, kSize);
  for (bool oneRun : {true, false}) {
    SCOPED_TRACE(oneRun ? "one vertical run" : "a horizontal run after a vertical one");
    ATSUStyle vertical = verticalStyle(kCjkName, kSize);
    ATSUTextLayout layout =
        oneRun ? layoutOf(u"日本Type", vertical)
               : layoutOf(u"日本Type", {2, 4}, {vertical, styleOf(kCjkName, kSize)});
    const std::vector<ATSUGlyphInfo> records = glyphRecords(layout);
    expectRecords(records, 0, upright, true, 0, 0);
    expectRecords(records, 2, sideways, false, uprightLength, rise);
    EXPECT_NEAR(boundsOf(layout).after, uprightLength + cjk.width(u"Type"), kTolerance);
  }

  // © stands upright. Neither font has vertical metrics; FreeSerif's line
  // gap makes the synthesised advance more than HarfBuzz's own fallback.
  for (const auto& [name, file] :
       {std::pair{"DejaVuSans", kSansFile}, std::pair{"FreeSerif", kSerifFile}}) {
    SCOPED_TRACE(name);
    const ATSFontMetrics synthesised = metricsOf(name, true);
    const Shaper shaper(file, kSize);
    ATSUTextLayout layout = layoutOf(u"©A", verticalStyle(name, kSize));
    const std::vector<ATSUGlyphInfo> records = glyphRecords(layout);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].glyphID, shaper.shape(u"©")[0].glyph);
    EXPECT_NEAR(records[1].idealX, synthesised.maxAdvanceWidth * kSize, kTolerance);
    const Bounds bounds = boundsOf(layout);
    EXPECT_NEAR(bounds.after, synthesised.maxAdvanceWidth * kSize + shaper.width(u"A"), kTolerance);
    EXPECT_NEAR(bounds.ascent, synthesised.ascent * kSize, kTolerance);
  }
}

// An upright © of DejaVu Sans, which has no vertical metrics, is 1.16 ems
// tall and 1 wide: a vertical line fits fewer.
TEST_F(VerticalTextTest, LinesBreakByTheVerticalAdvance) {
  constexpr double kSize = 20;
  const std::u16string text = u"©©©©©©©©";
  const double tall = metricsOf("DejaVuSans", true).maxAdvanceWidth * kSize;
  const double wide = Shaper(kSansFile, kSize).width(u"©");
  ASSERT_GT(tall, wide * 1.1);
  const struct {
    bool vertical;
    double width;
    UniCharArrayOffset breakAt;
  } cases[] = {
      {true, 4.5 * tall, 4},
      {true, 6 * tall, 6},
      {false, 4.5 * tall, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vertical << " " << c.width);
    ATSUStyle style = c.vertical ? verticalStyle("DejaVuSans", kSize) : sansStyle(kSize);
    ATSUTextLayout layout = layoutOf(text, style);
    UniCharArrayOffset next = 0;
    const OSStatus status = ATSUBreakLine(layout, 0, fixed(c.width), true, &next);
    EXPECT_TRUE(status == noErr || status == kATSULineBreakInWord) << status;
    EXPECT_EQ(next, c.breakAt);
    EXPECT_NEAR(boundsOf(layout).after, 8 * (c.vertical ? tall : wide), kTolerance);
  }
}

// The line runs down from its origin, upright glyphs turned back to stand;
// image bounds cover exactly what is drawn, turned with the line's rotation.
TEST_F(VerticalTextTest, DrawsDownFromTheOriginAsCairoDoes) {
  constexpr double kSize = 18, kX = 150, kY = 190;
  const std::u16string text = u"縦書き、Latin。";
  CGContextRef context = contextOf();
  ATSUTextLayout layout = drawingLayout(text, verticalStyle(kCjkName, kSize), context);
  ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(kX), fixed(kY)), noErr);
  CairoCanvas oracle;
  double down = oracle.showTextDown(kCjkFile, u"縦書き、", kSize, kX, kY);
  down += oracle.showTextSideways(kCjkFile, u"Latin", kSize, kX, kY - down,
                                  sidewaysRise(kCjkName, kSize));
  oracle.showTextDown(kCjkFile, u"。", kSize, kX, kY - down);
  const Pixels drawn = readPixels(context);
  EXPECT_LE(largestDifference(drawn, oracle.pixels()), 2 * kChannelStep);

  const Rect ink = inkRect(drawn, {1, 1, 1, 1}, static_cast<int>(kY));
  expectRect(imageRect(layout, kX, kY), ink);
  EXPECT_GT(ink.bottom - ink.top, 6 * kSize);
  EXPECT_LT(ink.right - ink.left, 1.5 * kSize);
}

TEST_F(VerticalTextTest, RotationTurnsTheVerticalLine) {
  constexpr double kSize = 18, kX = 20;
  for (double rotation : {90.0, 180.0}) {
    SCOPED_TRACE(rotation);
    // Turned a quarter counter-clockwise, the line runs right of its
    // origin; half a turn, up from it.
    const double y = rotation == 90 ? 100 : 20;
    CGContextRef context = contextOf();
    ATSUTextLayout layout =
        drawingLayout(u"日本語のテキスト", verticalStyle(kCjkName, kSize), context);
    setLayoutControl(layout, kATSULineRotationTag, fixed(rotation));
    ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(kX), fixed(y)), noErr);
    const Rect ink = inkRect(readPixels(context), {1, 1, 1, 1}, static_cast<int>(y));
    expectRect(imageRect(layout, kX, y), ink);
    const int along = rotation == 90 ? ink.right - ink.left : ink.bottom - ink.top;
    const int across = rotation == 90 ? ink.bottom - ink.top : ink.right - ink.left;
    EXPECT_GT(along, 7 * kSize);
    EXPECT_LT(across, 1.5 * kSize);
    EXPECT_NEAR(rotation == 90 ? ink.left : ink.bottom, rotation == 90 ? kX : y, 2);
  }
}

// Beside upright glyphs an underline runs down their left, a strike-through
// down their middle.
TEST_F(VerticalTextTest, StrokesRunBesideAndThroughUprightGlyphs) {
  constexpr double kSize = 30, kX = 100, kY = 180;
  CGContextRef plainContext = contextOf();
  const Pixels plain = [&] {
    ATSUTextLayout layout = drawingLayout(u"一二三", verticalStyle(kCjkName, kSize), plainContext);
    EXPECT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(kX), fixed(kY)), noErr);
    return readPixels(plainContext);
  }();
  for (ATSUAttributeTag tag : {kATSUQDUnderlineTag, kATSUStyleStrikeThroughTag}) {
    SCOPED_TRACE(tag);
    ATSUStyle style = verticalStyle(kCjkName, kSize);
    setAttribute(style, tag, Boolean{true});
    CGContextRef context = contextOf();
    ATSUTextLayout layout = drawingLayout(u"一二三", style, context);
    ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(kX), fixed(kY)), noErr);
    const Pixels marked = readPixels(context);
    // Where the stroke added ink: columns, and how far down the line.
    int left = kCanvasWidth, right = -1, low = kCanvasHeight, high = -1;
    for (int y = 0; y < kCanvasHeight; ++y) {
      for (int x = 0; x < kCanvasWidth; ++x) {
        if (largestDifference(marked.at(x, y), plain.at(x, y)) < 0.5f) continue;
        left = std::min(left, x), right = std::max(right, x);
        low = std::min(low, y), high = std::max(high, y);
      }
    }
    ASSERT_GE(right, 0);
    if (tag == kATSUQDUnderlineTag) {
      EXPECT_LT(right, kX - kSize / 2);
      EXPECT_GT(left, kX - kSize);
    } else {
      EXPECT_LE(left, kX);
      EXPECT_GE(right + 1, kX);
      EXPECT_LT(right - left, kSize / 8);
    }
    EXPECT_GT(high - low, 2.5 * kSize);
  }
}

// A vertical line cut to its width ends in the font's vertical ellipsis.
TEST_F(VerticalTextTest, TruncationEndsInAVerticalEllipsis) {
  constexpr double kSize = 20, kX = 100, kY = 180, kWidth = 130;
  const std::u16string text = u"日本語のテキストを切り詰める";
  const Shaper shaper(kCjkFile, kSize);
  const OracleGlyph ellipsis = shaper.shapeDown(u"…")[0];
  EXPECT_NE(ellipsis.glyph, shaper.shape(u"…")[0].glyph);
  const size_t kept = static_cast<size_t>((kWidth - ellipsis.advance) / kSize);
  CGContextRef context = contextOf();
  ATSUTextLayout layout = drawingLayout(text, verticalStyle(kCjkName, kSize), context);
  setLayoutControl(layout, kATSULineWidthTag, fixed(kWidth));
  setLayoutControl(layout, kATSULineTruncationTag, ATSULineTruncation{kATSUTruncateEnd});
  ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(kX), fixed(kY)), noErr);
  CairoCanvas oracle;
  oracle.showTextDown(kCjkFile, text.substr(0, kept) + u"…", kSize, kX, kY);
  EXPECT_LE(largestDifference(readPixels(context), oracle.pixels()), 2 * kChannelStep);
  EXPECT_NEAR(boundsOf(layout).after, kept * kSize + ellipsis.advance, kTolerance);
}

// The highlighted area runs down from the origin, from the line's descent
// left of it to its ascent right of it.
TEST_F(VerticalTextTest, HighlightsRunDownTheLine) {
  constexpr double kSize = 20, kX = 100, kY = 150;
  CGContextRef context = contextOf();
  ATSUTextLayout layout = drawingLayout(u"日本語", verticalStyle(kCjkName, kSize), context);
  ASSERT_EQ(ATSUHighlightText(layout, fixed(kX), fixed(kY), 0, 3), noErr);
  const Rect area = inkRect(readPixels(context), {1, 1, 1, 1}, static_cast<int>(kY));
  const ATSFontMetrics vertical = metricsOf(kCjkName, true);
  EXPECT_NEAR(area.left, kX + vertical.descent * kSize, 1);
  EXPECT_NEAR(area.right, kX + vertical.ascent * kSize, 1);
  EXPECT_NEAR(area.top, kY, 1);
  EXPECT_NEAR(area.bottom, kY + 3 * kSize, 1);
}

}  // namespace
