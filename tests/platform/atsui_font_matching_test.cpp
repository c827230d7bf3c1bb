// Font matching asked for over a range: a program walks the stretches its
// styles' fonts cannot draw, each with the font that draws it or none, with
// a colour emoji font pinned beside the pinned text fonts (no CJK font).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "atsui_text_fixture.h"

namespace {

using namespace atsui_test;

struct Match {
  OSStatus status;
  ATSUFontID font;
  UniCharArrayOffset offset;
  UniCharCount length;
};

Match matchFrom(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length) {
  Match match{noErr, 1, 0, 0};
  match.status =
      ATSUMatchFontsToText(layout, start, length, &match.font, &match.offset, &match.length);
  return match;
}

class FontMatchingTest : public TextFixture {
 protected:
  // Whether the font has a glyph for every character of the text.
  bool drawsAll(ATSUFontID font, const std::u16string& text) {
    const ATSUTextLayout layout = layoutOf(text, styleOf(font, 12));
    const GlyphInfo info = glyphInfo(layout, 0, kATSUToTextEnd);
    EXPECT_EQ(info.status, noErr);
    for (const ATSUGlyphInfo& record : info.glyphs) {
      if (record.glyphID == 0) return false;
    }
    return !info.glyphs.empty();
  }
};

// A program's loop from each stretch's end finds Devanagari the run's font
// lacks with a font that has it, then CJK (and its mark) that no pinned font
// has, then nothing more: an emoji the run's font has, though font matching
// would draw it in colour, and a control, drawn as no glyph.
TEST_F(FontMatchingTest, AProgramWalksTheStretchesItsFontCannotDraw) {
  const std::u16string text = u"ab \u0915\u094D\u0937 cd \u4E2D\u0301 e\U0001F600 f\u0007";
  const ATSUTextLayout layout = layoutOf(text, sansStyle(12));

  const Match devanagari = matchFrom(layout, 0, kATSUToTextEnd);
  EXPECT_EQ(devanagari.status, kATSUFontsMatched);
  EXPECT_EQ(devanagari.offset, 3u);
  EXPECT_EQ(devanagari.length, 3u);
  EXPECT_NE(devanagari.font, fontNamed("DejaVuSans"));
  EXPECT_TRUE(drawsAll(devanagari.font, text.substr(3, 3)));

  const UniCharArrayOffset after = devanagari.offset + devanagari.length;
  const Match cjk = matchFrom(layout, after, kATSUToTextEnd);
  EXPECT_EQ(cjk.status, kATSUFontsNotMatched);
  EXPECT_EQ(cjk.font, kATSUInvalidFontID);
  EXPECT_EQ(cjk.offset, 10u);
  EXPECT_EQ(cjk.length, 2u);

  const Match rest = matchFrom(layout, cjk.offset + cjk.length, kATSUToTextEnd);
  EXPECT_EQ(rest.status, noErr);
  EXPECT_EQ(rest.offset, text.size());
  EXPECT_EQ(rest.length, 0u);

  // Within the range asked about only, and by each run's own font.
  EXPECT_EQ(matchFrom(layout, 0, 3).status, noErr);
  const ATSUTextLayout twoRuns =
      layoutOf(u"ab\u0915\u094D\u0937", {2, 3}, {sansStyle(12), styleOf(devanagari.font, 12)});
  EXPECT_EQ(matchFrom(twoRuns, 0, kATSUToTextEnd).status, noErr);
}

TEST_F(FontMatchingTest, BadArgumentsAreRefused) {
  const ATSUTextLayout layout = layoutOf(u"abc", sansStyle(12));
  ATSUFontID font = 0;
  UniCharArrayOffset offset = 0;
  UniCharCount length = 0;
  EXPECT_EQ(ATSUMatchFontsToText(layout, 0, 3, nullptr, &offset, &length), paramErr);
  EXPECT_EQ(ATSUMatchFontsToText(layout, 0, 3, &font, nullptr, &length), paramErr);
  EXPECT_EQ(ATSUMatchFontsToText(layout, 0, 3, &font, &offset, nullptr), paramErr);
  EXPECT_EQ(matchFrom(layout, 2, 5).status, kATSUInvalidTextRangeErr);
  EXPECT_EQ(matchFrom(nullptr, 0, 3).status, kATSUInvalidTextLayoutErr);
  EXPECT_EQ(matchFrom(layoutOf(u"abc", nullptr), 0, 3).status, kATSUNoStyleRunsAssignedErr);
  PlatformForceStatus("ATSUMatchFontsToText", 1, memFullErr);
  EXPECT_EQ(matchFrom(layout, 0, 3).status, memFullErr);
  EXPECT_EQ(matchFrom(layout, 0, 3).status, noErr);
}

}  // namespace
