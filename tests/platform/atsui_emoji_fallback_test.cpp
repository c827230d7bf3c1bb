// Fallback a grapheme cluster at a time, with a colour emoji font pinned
// beside the pinned text fonts: sequences stay in one face, emoji
// presentation takes the colour font and text presentation the text face;
// each cluster's glyphs are HarfBuzz's shaping of it in the face chosen.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "atsui_text_fixture.h"

namespace {

using namespace atsui_test;

const char* const kEmojiFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr double kSize = 12;

class EmojiFallbackTest : public TextFixture {
 protected:
  // The font of the style a glyph record names.
  static ATSUFontID recordFont(const ATSUGlyphInfo& record) {
    ATSUFontID font = 0;
    EXPECT_EQ(ATSUGetAttribute(record.style, kATSUFontTag, sizeof font, &font, nullptr), noErr);
    return font;
  }
};

TEST_F(EmojiFallbackTest, AClusterTakesOneFaceByItsPresentation) {
  const ATSUFontID sans = fontNamed("DejaVuSans"), emoji = fontNamed("NotoColorEmoji");
  ASSERT_NE(emoji, kATSUInvalidFontID);
  const struct {
    const char* name;
    std::u16string text;
    bool colour;  // else DejaVu Sans draws it
  } cases[] = {
      {"family: a joiner sequence", u"\U0001F468\u200D\U0001F469\u200D\U0001F467", true},
      {"keycap", u"1\uFE0F\u20E3", true},
      {"flag", u"\U0001F1EF\U0001F1F5", true},
      {"skin tone", u"\U0001F44D\U0001F3FD", true},
      {"text by default, emoji selector", u"\u2764\uFE0F", true},
      {"emoji by default, which DejaVu Sans has", u"\U0001F600", true},
      {"emoji by default, text selector", u"\U0001F600\uFE0E", false},
      {"text by default", u"\u263A", false},
      {"text selector", u"\u263A\uFE0E", false},
  };
  const Shaper colourShaper(kEmojiFile, kSize), textShaper(kSansFile, kSize);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Between two letters of the run's own face.
    const std::u16string text = u"a" + c.text + u"b";
    const ATSUTextLayout layout = layoutOf(text, sansStyle(kSize));
    ASSERT_EQ(ATSUSetTransientFontMatching(layout, true), noErr);
    const GlyphInfo info = glyphInfo(layout, 0, kATSUToTextEnd);
    ASSERT_EQ(info.status, noErr);
    const std::vector<OracleGlyph> expected =
        (c.colour ? colourShaper : textShaper).shape(c.text, 0, c.text.size());
    ASSERT_EQ(info.glyphs.size(), expected.size() + 2);
    EXPECT_EQ(recordFont(info.glyphs.front()), sans);
    EXPECT_EQ(recordFont(info.glyphs.back()), sans);
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      const ATSUGlyphInfo& record = info.glyphs[i + 1];
      EXPECT_EQ(recordFont(record), c.colour ? emoji : sans);
      EXPECT_EQ(record.glyphID, expected[i].glyph);
      EXPECT_EQ(record.charIndex, expected[i].cluster + 1);
    }
  }
}

// A colour glyph among letters is measured in the colour font, from its
// record, and the letters in their own face.
TEST_F(EmojiFallbackTest, AColourGlyphAmongLettersIsMeasuredInItsOwnFace) {
  const ATSUStyle style = sansStyle(kSize);
  const ATSUTextLayout layout = layoutOf(u"a\U0001F600b", style);
  ASSERT_EQ(ATSUSetTransientFontMatching(layout, true), noErr);
  GlyphInfo info = glyphInfo(layout, 0, kATSUToTextEnd);
  ASSERT_EQ(info.glyphs.size(), 3u);
  std::vector<ATSGlyphIdealMetrics> ideal(3);
  ASSERT_EQ(ATSUGlyphGetIdealMetrics(style, 3, &info.glyphs[0].glyphID, sizeof(ATSUGlyphInfo),
                                     ideal.data()),
            noErr);
  const std::vector<OracleGlyph> letters = Shaper(kSansFile, kSize).shape(u"ab");
  EXPECT_NEAR(ideal[0].advance.x, letters[0].advance, 1e-3);
  EXPECT_NEAR(ideal[2].advance.x, letters[1].advance, 1e-3);
  ATSGlyphIdealMetrics alone{};
  ASSERT_EQ(ATSUGlyphGetIdealMetrics(styleOf("NotoColorEmoji", kSize), 1, &info.glyphs[1].glyphID,
                                     sizeof(GlyphID), &alone),
            noErr);
  EXPECT_EQ(std::memcmp(&ideal[1], &alone, sizeof alone), 0);
  EXPECT_GT(alone.advance.x, 0);
}

}  // namespace
