// Truncation at the line width: text taken out at the start, middle or end,
// an ellipsis in its place; drawing checked against cairo drawing the kept
// text with the ellipsis, measuring and glyph records against the same cut.
#include <string>

#include <gtest/gtest.h>

#include "drawing_fixture.h"

namespace {

using namespace atsui_test;

constexpr float kChannelStep = 1.0f / 255;
constexpr double kSize = 24, kX = 10, kY = 60, kWidth = 150;

class TruncationTest : public DrawingFixture {};

TEST_F(TruncationTest, LongLinesLoseTextWhereTheControlSaysAndShowAnEllipsis) {
  const std::u16string text = u"Truncated at the width";
  const Shaper shaper(kSansFile, kSize);
  const double ellipsis = shaper.width(u"\u2026");
  // How many characters of the text fit from its start (or, reversed, from
  // its end) in the room.
  auto fitting = [&](double room, bool fromEnd) {
    size_t count = 0;
    while (count < text.size()) {
      const std::u16string part =
          fromEnd ? text.substr(text.size() - count - 1) : text.substr(0, count + 1);
      if (shaper.width(part) > room) break;
      ++count;
    }
    return count;
  };
  const size_t endKeeps = fitting(kWidth - ellipsis, false);
  const size_t startKeeps = fitting(kWidth - ellipsis, true);
  const size_t middleHead = fitting((kWidth - ellipsis) / 2, false);
  const double middleRoom = kWidth - ellipsis - shaper.width(text.substr(0, middleHead));
  const size_t middleTail = fitting(middleRoom, true);
  const struct {
    const char* name;
    ATSULineTruncation truncation;
    size_t head, tail;  // characters kept before and after the ellipsis
  } cases[] = {
      {"end", kATSUTruncateEnd, endKeeps, 0},
      {"start, without squishing", kATSUTruncateStart | kATSUTruncFeatNoSquishing, 0, startKeeps},
      {"middle", kATSUTruncateMiddle, middleHead, middleTail},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CGContextRef context = contextOf();
    ATSUTextLayout layout = drawingLayout(text, sansStyle(kSize), context);
    setLayoutControl(layout, kATSULineWidthTag, fixed(kWidth));
    setLayoutControl(layout, kATSULineTruncationTag, c.truncation);
    ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(kX), fixed(kY)), noErr);
    const std::u16string head = text.substr(0, c.head), tail = text.substr(text.size() - c.tail);
    CairoCanvas oracle;
    double pen = oracle.showText(kSansFile, head, kSize, kX, kY);
    pen = oracle.showText(kSansFile, u"\u2026", kSize, pen, kY);
    oracle.showText(kSansFile, tail, kSize, pen, kY);
    EXPECT_LE(largestDifference(readPixels(context), oracle.pixels()), 2 * kChannelStep);

    ATSUTextMeasurement before, after, ascent, descent;
    ASSERT_EQ(ATSUMeasureText(layout, 0, kATSUToTextEnd, &before, &after, &ascent, &descent),
              noErr);
    EXPECT_LE(points(after), kWidth);
    EXPECT_NEAR(points(after), shaper.width(head) + ellipsis + shaper.width(tail), 1e-3);

    // Every removed character keeps a record, as a deleted glyph.
    size_t deleted = 0;
    for (const ATSUGlyphInfo& record : glyphRecords(layout)) {
      const bool removed = record.charIndex >= c.head && record.charIndex < text.size() - c.tail;
      if (record.glyphID == kATSDeletedGlyphcode) {
        ++deleted;
        EXPECT_TRUE(removed) << record.charIndex;
      }
    }
    EXPECT_EQ(deleted, text.size() - c.head - c.tail);
  }
}

TEST_F(TruncationTest, LinesThatFitOrHaveNoWidthStayWhole) {
  const std::u16string text = u"Short";
  for (double width : {0.0, 300.0}) {
    SCOPED_TRACE(width);
    ATSUTextLayout layout = layoutOf(text, sansStyle(kSize));
    if (width > 0) setLayoutControl(layout, kATSULineWidthTag, fixed(width));
    setLayoutControl(layout, kATSULineTruncationTag, ATSULineTruncation{kATSUTruncateEnd});
    for (const ATSUGlyphInfo& record : glyphRecords(layout)) {
      EXPECT_NE(record.glyphID, kATSDeletedGlyphcode);
    }
  }
  // Breaking measures the whole text, not its truncated line.
  ATSUTextLayout layout = layoutOf(u"one two three four five", sansStyle(kSize));
  setLayoutControl(layout, kATSULineWidthTag, fixed(100));
  setLayoutControl(layout, kATSULineTruncationTag, ATSULineTruncation{kATSUTruncateEnd});
  UniCharArrayOffset next = 0;
  ASSERT_EQ(ATSUBreakLine(layout, 0, kATSUUseLineControlWidth, false, &next), noErr);
  EXPECT_EQ(next, 8u);
}

}  // namespace
