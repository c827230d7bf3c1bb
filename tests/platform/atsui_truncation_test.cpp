// Truncation at the line width: text taken out at the start, middle or end,
// an ellipsis in its place; drawing checked against cairo drawing the kept
// text with the ellipsis, measuring and glyph records against the same cut.
#include <string>

#include <gtest/gtest.h>
#include <hb-subset.h>

#include "ats_test_support.h"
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

// A cut at an end keeps as many whole characters as fit beside the
// ellipsis there, each as wide as in the whole line, and nothing on the
// ellipsis' other side, at every width: whatever room the last character
// kept leaves is not filled from the far end.
TEST_F(TruncationTest, ACutAtAnEndKeepsOnlyThatEndsOtherSide) {
  const std::u16string text = u"Truncation keeps both ends of a long line";
  const struct {
    const char* name;
    ATSUFontID font;
    const char* file;
  } faces[] = {
      {"DejaVu Sans", fontNamed("DejaVuSans"), kSansFile},
      {"FreeSerif", fontNamed("FreeSerif"), ats_test::kFreeSerif.c_str()},
  };
  constexpr double kTextSize = 20;
  for (const auto& face : faces) {
    SCOPED_TRACE(face.name);
    const Shaper shaper(face.file, kTextSize);
    const double ellipsis = shaper.width(u"\u2026");
    // One glyph a character, in the text's order.
    const std::vector<OracleGlyph> line = shaper.shape(text);
    ASSERT_EQ(line.size(), text.size());
    ATSUStyle style = styleOf(face.font, kTextSize);
    for (double width = 60; width < shaper.width(text); width += 3.5) {
      SCOPED_TRACE(width);
      for (const bool atEnd : {true, false}) {
        SCOPED_TRACE(atEnd ? "end" : "start");
        size_t kept = 0;
        double keptWidth = 0;
        while (kept < text.size()) {
          const double more = line[atEnd ? kept : text.size() - kept - 1].advance;
          if (keptWidth + more > width - ellipsis) break;
          keptWidth += more;
          ++kept;
        }
        ATSUTextLayout layout = layoutOf(text, style);
        setLayoutControl(layout, kATSULineWidthTag, fixed(width));
        setLayoutControl(layout, kATSULineTruncationTag,
                         ATSULineTruncation{atEnd ? kATSUTruncateEnd : kATSUTruncateStart});
        // The characters kept are the first (or last) ones, and each of
        // the others is a deleted glyph.
        const size_t keptFrom = atEnd ? 0 : text.size() - kept;
        size_t shown = 0;
        for (const ATSUGlyphInfo& record : glyphRecords(layout)) {
          if (record.glyphID != kATSDeletedGlyphcode) {
            ++shown;
          } else {
            EXPECT_FALSE(record.charIndex >= keptFrom && record.charIndex < keptFrom + kept)
                << record.charIndex;
          }
        }
        EXPECT_EQ(shown, kept + 1);
        ATSUTextMeasurement after = 0;
        ASSERT_EQ(ATSUMeasureText(layout, 0, kATSUToTextEnd, nullptr, &after, nullptr, nullptr),
                  noErr);
        EXPECT_NEAR(points(after), keptWidth + ellipsis, 1e-3);
      }
    }
  }
}

// The font file's image with every character but U+2026 and the glyph
// numbers kept, made by HarfBuzz's subsetter.
std::string withoutEllipsis(const char* file) {
  hb_blob_t* blob = hb_blob_create_from_file(file);
  hb_face_t* face = hb_face_create(blob, 0);
  hb_blob_destroy(blob);
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  hb_face_collect_unicodes(face, hb_subset_input_unicode_set(input));
  hb_set_del(hb_subset_input_unicode_set(input), 0x2026);
  hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
  hb_face_t* subset = hb_subset_or_fail(face, input);
  hb_subset_input_destroy(input);
  hb_face_destroy(face);
  hb_blob_t* image = hb_face_reference_blob(subset);
  unsigned length = 0;
  const char* data = hb_blob_get_data(image, &length);
  std::string bytes(data, length);
  hb_blob_destroy(image);
  hb_face_destroy(subset);
  return bytes;
}

// Every pinned font has U+2026; a copy of DejaVu Sans without it shows
// three of its periods instead.
TEST_F(TruncationTest, AFontWithoutAnEllipsisShowsThreePeriods) {
  std::string image = withoutEllipsis(kSansFile);
  ATSFontContainerRef container = 0;
  ASSERT_EQ(ATSFontActivateFromMemory(image.data(), image.size(), kATSFontContextLocal,
                                      kATSFontFormatUnspecified, nullptr, kATSOptionFlagsDefault,
                                      &container),
            noErr);
  const ATSFontRef font = ats_test::firstFontOf(container);
  ASSERT_NE(font, 0u);
  ATSUStyle style = nullptr;
  ASSERT_EQ(ATSUCreateStyle(&style), noErr);
  styles_.push_back(style);
  setAttribute(style, kATSUFontTag, ATSUFontID{font});
  setAttribute(style, kATSUSizeTag, fixed(kSize));
  // The copy has no ellipsis; the file it came from has one.
  EXPECT_EQ(glyphRecords(layoutOf(u"\u2026", style)).at(0).glyphID, 0);
  EXPECT_NE(Shaper(kSansFile, kSize).shape(u"\u2026")[0].glyph, 0u);

  const std::u16string text = u"Truncated at the width";
  const Shaper shaper(kSansFile, kSize);
  const double periods = shaper.width(u"...");
  size_t kept = 0;
  while (shaper.width(text.substr(0, kept + 1)) <= kWidth - periods) ++kept;
  CGContextRef context = contextOf();
  ATSUTextLayout layout = drawingLayout(text, style, context);
  setLayoutControl(layout, kATSULineWidthTag, fixed(kWidth));
  setLayoutControl(layout, kATSULineTruncationTag, ATSULineTruncation{kATSUTruncateEnd});
  ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(kX), fixed(kY)), noErr);
  CairoCanvas oracle;
  const double pen = oracle.showText(kSansFile, text.substr(0, kept), kSize, kX, kY);
  oracle.showText(kSansFile, u"...", kSize, pen, kY);
  EXPECT_LE(largestDifference(readPixels(context), oracle.pixels()), 2 * kChannelStep);
  ATSUTextMeasurement after = 0;
  ASSERT_EQ(ATSUMeasureText(layout, 0, kATSUToTextEnd, nullptr, &after, nullptr, nullptr), noErr);
  EXPECT_NEAR(points(after), shaper.width(text.substr(0, kept)) + periods, 1e-3);
  EXPECT_EQ(ATSFontDeactivate(container, nullptr, kATSOptionFlagsDefault), noErr);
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
