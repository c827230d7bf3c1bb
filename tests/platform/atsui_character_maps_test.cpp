// Fonts whose one character map is a Macintosh cmap (made by
// tests/fonts/make_mac_cmap_fonts.py): characters map to glyphs through the
// Mac character set of the cmap's script and language, so such fonts are
// usable, shape, measure and draw, characters outside the set are missing
// (or taken from another font with font matching on), and their Mac name
// records read in that same set. And a font whose one cmap is a Microsoft
// symbol cmap (tests/fonts/make_symbol_font.py), which HarfBuzz maps.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>

#include "atsui_text_fixture.h"
#include "test_font_files.h"

namespace {

using atsui_test::fontNamed;
using atsui_test::glyphInfo;

// The glyph order of both fonts.
enum TestGlyph : GlyphID {
  kNotdef,
  kSpace,
  kA,
  kSmallA,
  kEAcute,
  kEuro,
  kGBreve,
  kDotlessI,
  kGuillemet,
  kH,
  kX,
  kAlpha,
  kSCaron
};
constexpr int kAdvances[] = {500, 250, 600, 520, 540, 640, 560,
                             260, 330, 600, 500, 510, 620};  // per 1000 units

constexpr const char* kRoman = "TestMacRoman-Regular";
constexpr const char* kTurkish = "TestMacTurkish-Dogal";
constexpr const char* kCroatian = "TestMacCroatian-Obican";
constexpr const char* kGreek = "TestMacGreek-Regular";

class CharacterMaps : public atsui_test::TextFixture {
 protected:
  static void SetUpTestSuite() {
    for (const char* file : {TEST_MAC_ROMAN_FONT, TEST_MAC_TURKISH_FONT, TEST_MAC_CROATIAN_FONT,
                             TEST_MAC_GREEK_FONT}) {
      fonts_.push_back(new ActivatedTestFont(file));
    }
  }
  static void TearDownTestSuite() {
    for (ActivatedTestFont* font : fonts_) delete font;
    fonts_.clear();
  }

  std::vector<GlyphID> glyphsOf(const char* font, const std::u16string& text, bool matching) {
    const ATSUTextLayout layout = layoutOf(text, styleOf(font, 100));
    EXPECT_EQ(ATSUSetTransientFontMatching(layout, matching), noErr);
    const atsui_test::GlyphInfo info = glyphInfo(layout, 0, kATSUToTextEnd);
    EXPECT_EQ(info.status, noErr);
    std::vector<GlyphID> glyphs;
    for (const ATSUGlyphInfo& glyph : info.glyphs) glyphs.push_back(glyph.glyphID);
    return glyphs;
  }

  static std::vector<ActivatedTestFont*> fonts_;
};
std::vector<ActivatedTestFont*> CharacterMaps::fonts_;

// Its codes are U+F020-F0FF; text reaches them as U+0020-00FF too.
TEST_F(CharacterMaps, ASymbolFontMapsItsPrivateUseCodesAndTheirLowTwins) {
  const ActivatedTestFont symbol(TEST_SYMBOL_FONT);
  constexpr GlyphID kSymbolSpace = 1, kSymbolAlpha = 2, kBullet = 3;
  EXPECT_EQ(
      glyphsOf("TestSymbol-Regular", u"a \uF061\u00B7\uF0B7b", false),
      (std::vector<GlyphID>{kSymbolAlpha, kSymbolSpace, kSymbolAlpha, kBullet, kBullet, kNotdef}));
}

TEST_F(CharacterMaps, StylesTakeTheFonts) {
  for (const char* name : {kRoman, kTurkish, kCroatian, kGreek}) {
    ATSUFontID font = fontNamed(name);
    ASSERT_NE(font, kATSUInvalidFontID) << name;
    ATSUStyle style = nullptr;
    ASSERT_EQ(ATSUCreateStyle(&style), noErr);
    styles_.push_back(style);
    ATSUAttributeTag tag = kATSUFontTag;
    ByteCount size = sizeof font;
    ATSUAttributeValuePtr value = &font;
    EXPECT_EQ(ATSUSetAttributes(style, 1, &tag, &size, &value), noErr) << name;
  }
}

struct GlyphCase {
  const char* font;
  std::u16string text;
  std::vector<GlyphID> glyphs;
};

// The same codes stand for other characters in the sets: 0xDB is the euro
// sign in Mac Roman and Mac Croatian and g with breve in Mac Turkish, 0xDD a
// single guillemet and dotless i, 0xF5 dotless i and nothing, 0xA9 the
// copyright sign and S with caron (Mac Croatian), 0xE1 a middle dot and
// alpha (Mac Greek, a script of its own).
TEST_F(CharacterMaps, CharactersMapThroughTheCmapsCharacterSet) {
  const GlyphCase cases[] = {
      {kRoman,
       u"Aa \u00E9\u20AC\u203A\u0131",
       {kA, kSmallA, kSpace, kEAcute, kEuro, kGuillemet, kDotlessI}},
      {kRoman, u"\u011F\u0130", {kNotdef, kNotdef}},  // not in Mac Roman
      {kTurkish, u"Aa \u00E9\u011F\u0131", {kA, kSmallA, kSpace, kEAcute, kGBreve, kDotlessI}},
      {kTurkish, u"\u20AC\u203A", {kNotdef, kNotdef}},  // not in Mac Turkish
      {kTurkish, u"\u0130", {kNotdef}},                 // in Mac Turkish, not in the font
      {kTurkish, u"\U0001F600", {kNotdef}},
      {kCroatian, u"A\u0160\u20AC", {kA, kSCaron, kEuro}},
      {kCroatian, u"\u00A9\u011F", {kNotdef, kNotdef}},  // in Mac Croatian at 0xD9; not in it
      {kRoman, u"\u0160", {kNotdef}},
      {kGreek, u"Aa\u00E9\u03B1", {kA, kSmallA, kEAcute, kAlpha}},
      {kGreek, u"\u00B7\u0160", {kNotdef, kNotdef}},
  };
  for (const GlyphCase& c : cases) {
    SCOPED_TRACE(c.font);
    EXPECT_EQ(glyphsOf(c.font, c.text, false), c.glyphs);
  }
}

TEST_F(CharacterMaps, FontMatchingTakesMissingCharactersFromOtherFonts) {
  const std::vector<GlyphID> glyphs = glyphsOf(kRoman, u"A\u011F", true);
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[0], kA);
  EXPECT_NE(glyphs[1], kNotdef);
}

TEST_F(CharacterMaps, MeasureAndDrawByTheirGlyphs) {
  const ATSUTextLayout layout = layoutOf(u"A\u011F\u0131", styleOf(kTurkish, 100));
  ATSTrapezoid bounds{};
  ItemCount count = 0;
  ASSERT_EQ(ATSUGetGlyphBounds(layout, 0, 0, 0, kATSUToTextEnd, kATSUseFractionalOrigins, 1,
                               &bounds, &count),
            noErr);
  const double width = (kAdvances[kA] + kAdvances[kGBreve] + kAdvances[kDotlessI]) / 10.0;
  EXPECT_NEAR((bounds.upperRight.x - bounds.upperLeft.x) / 65536.0, width, 0.01);

  // Each glyph is a box from 40 units in to 40 units before its advance.
  Rect image{};
  ASSERT_EQ(ATSUMeasureTextImage(layout, 0, kATSUToTextEnd, 0, 0, &image), noErr);
  EXPECT_NEAR(image.left, 4, 1);
  EXPECT_NEAR(image.right, width - 4, 1);
  EXPECT_NEAR(image.top, -70, 1);
}

// The fonts' OS/2 tables leave them out: they are the tops of H and x.
TEST_F(CharacterMaps, CapAndXHeightsAreMeasuredOnTheirLetters) {
  ATSFontMetrics metrics{};
  ASSERT_EQ(ATSFontGetHorizontalMetrics(fontNamed(kTurkish), kATSOptionFlagsDefault, &metrics),
            noErr);
  EXPECT_FLOAT_EQ(metrics.capHeight, 0.72f);
  EXPECT_FLOAT_EQ(metrics.xHeight, 0.48f);
}

// Found by their full names, and read, in the character set of each record's
// script and language; the record keeps its bytes.
TEST_F(CharacterMaps, NamesReadInTheRecordsCharacterSet) {
  struct NameCase {
    const char* font;
    const char* fullName;  // UTF-8
    FontScriptCode script;
    FontLanguageCode language;
    std::string styleBytes;
  };
  const NameCase cases[] = {
      {kTurkish,
       "Test Mac Turkish Do\xC4\x9F"
       "al",
       kFontRomanScript, kFontTurkishLanguage,
       "Do\xDB"
       "al"},
      {kCroatian,
       "Test Mac Croatian Obi\xC4\x8D"
       "an",
       kFontRomanScript, kFontCroatianLanguage,
       "Obi\xE8"
       "an"},
      {kGreek, "Test Mac Greek \xCE\x9A\xCE\xB1\xCE\xBD\xCE\xBF\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC",
       kFontGreekScript, kFontGreekLanguage, "\xBA\xE1\xEE\xEF\xEE\xE9\xEB\xC0"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.font);
    const ATSUFontID font = fontNamed(c.font);
    CFStringRef name = nullptr;
    ASSERT_EQ(ATSFontGetName(font, kATSOptionFlagsDefault, &name), noErr);
    char text[64] = {};
    ASSERT_TRUE(CFStringGetCString(name, text, sizeof text, kCFStringEncodingUTF8));
    CFRelease(name);
    EXPECT_STREQ(text, c.fullName);

    CFStringRef wanted = CFStringCreateWithCString(nullptr, c.fullName, kCFStringEncodingUTF8);
    EXPECT_EQ(ATSFontFindFromName(wanted, kATSOptionFlagsDefault), font);
    CFRelease(wanted);

    char bytes[64] = {};
    ByteCount length = 0;
    ASSERT_EQ(ATSUFindFontName(font, kFontStyleName, kFontMacintoshPlatform, c.script, c.language,
                               sizeof bytes, bytes, &length, nullptr),
              noErr);
    EXPECT_EQ(std::string(bytes, length), c.styleBytes);
  }
}

}  // namespace
