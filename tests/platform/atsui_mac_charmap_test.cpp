// Fonts whose one character map is a Macintosh cmap (made by
// tests/fonts/make_mac_cmap_fonts.py): characters map to glyphs through the
// Mac character set of the cmap's script and language, so such fonts are
// usable, shape, measure and draw, characters outside the set are missing
// (or taken from another font with font matching on), and their Mac name
// records read in that same set.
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
  kGuillemet
};
constexpr int kAdvances[] = {500, 250, 600, 520, 540, 640, 560, 260, 330};  // per 1000 units

constexpr const char* kRoman = "TestMacRoman-Regular";
constexpr const char* kTurkish = "TestMacTurkish-Dogal";

class MacCharacterMaps : public atsui_test::TextFixture {
 protected:
  static void SetUpTestSuite() {
    roman_ = new ActivatedTestFont(TEST_MAC_ROMAN_FONT);
    turkish_ = new ActivatedTestFont(TEST_MAC_TURKISH_FONT);
  }
  static void TearDownTestSuite() {
    delete roman_;
    delete turkish_;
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

  static ActivatedTestFont* roman_;
  static ActivatedTestFont* turkish_;
};
ActivatedTestFont* MacCharacterMaps::roman_ = nullptr;
ActivatedTestFont* MacCharacterMaps::turkish_ = nullptr;

TEST_F(MacCharacterMaps, StylesTakeTheFonts) {
  for (const char* name : {kRoman, kTurkish}) {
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

// The same codes stand for other characters in the two sets: 0xDB is the
// euro sign in Mac Roman and g with breve in Mac Turkish, 0xDD a single
// guillemet and dotless i, 0xF5 dotless i and nothing.
TEST_F(MacCharacterMaps, CharactersMapThroughTheCmapsCharacterSet) {
  const GlyphCase cases[] = {
      {kRoman,
       u"Aa \u00E9\u20AC\u203A\u0131",
       {kA, kSmallA, kSpace, kEAcute, kEuro, kGuillemet, kDotlessI}},
      {kRoman, u"\u011F\u0130", {kNotdef, kNotdef}},  // not in Mac Roman
      {kTurkish, u"Aa \u00E9\u011F\u0131", {kA, kSmallA, kSpace, kEAcute, kGBreve, kDotlessI}},
      {kTurkish, u"\u20AC\u203A", {kNotdef, kNotdef}},  // not in Mac Turkish
      {kTurkish, u"\u0130", {kNotdef}},                 // in Mac Turkish, not in the font
      {kTurkish, u"\U0001F600", {kNotdef}},
  };
  for (const GlyphCase& c : cases) {
    SCOPED_TRACE(c.font);
    EXPECT_EQ(glyphsOf(c.font, c.text, false), c.glyphs);
  }
}

TEST_F(MacCharacterMaps, FontMatchingTakesMissingCharactersFromOtherFonts) {
  const std::vector<GlyphID> glyphs = glyphsOf(kRoman, u"A\u011F", true);
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[0], kA);
  EXPECT_NE(glyphs[1], kNotdef);
}

TEST_F(MacCharacterMaps, MeasureAndDrawByTheirGlyphs) {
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
TEST_F(MacCharacterMaps, CapAndXHeightsAreMeasuredOnTheirLetters) {
  ATSFontMetrics metrics{};
  ASSERT_EQ(ATSFontGetHorizontalMetrics(fontNamed(kTurkish), kATSOptionFlagsDefault, &metrics),
            noErr);
  EXPECT_FLOAT_EQ(metrics.capHeight, 0.72f);
  EXPECT_FLOAT_EQ(metrics.xHeight, 0.48f);
}

TEST_F(MacCharacterMaps, NamesReadInTheRecordsCharacterSet) {
  const ATSUFontID font = fontNamed(kTurkish);
  CFStringRef name = nullptr;
  ASSERT_EQ(ATSFontGetName(font, kATSOptionFlagsDefault, &name), noErr);
  char text[64] = {};
  ASSERT_TRUE(CFStringGetCString(name, text, sizeof text, kCFStringEncodingUTF8));
  CFRelease(name);
  EXPECT_STREQ(text,
               "Test Mac Turkish Do\xC4\x9F"
               "al");

  CFStringRef wanted = CFStringCreateWithCString(nullptr,
                                                 "Test Mac Turkish Do\xC4\x9F"
                                                 "al",
                                                 kCFStringEncodingUTF8);
  EXPECT_EQ(ATSFontFindFromName(wanted, kATSOptionFlagsDefault), font);
  CFRelease(wanted);

  // The record's own bytes: ğ is 0xDB in Mac Turkish.
  char bytes[64] = {};
  ByteCount length = 0;
  ASSERT_EQ(ATSUFindFontName(font, kFontStyleName, kFontMacintoshPlatform, kFontRomanScript,
                             kFontTurkishLanguage, sizeof bytes, bytes, &length, nullptr),
            noErr);
  EXPECT_EQ(std::string(bytes, length),
            "Do\xDB"
            "al");
}

}  // namespace
