// A run's face pieces with transient font matching: the walk that asks ICU
// for grapheme clusters only around the characters that could leave the
// run's face gives the pieces of the walk over every cluster, over text of
// many scripts, emoji sequences, marks, selectors and broken surrogates, in
// fonts of every kind. Run with the pinned fonts and Noto Color Emoji, and
// again with the machine's whole font set. The test links the platform's
// modules itself, to reach the pieces behind the C interface.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <hb.h>

#include "atsui_text_fixture.h"

#include "atsui/faces/hb_font_cache.h"
#include "atsui/lines/face_pieces.h"
#include "atsui/styles/run_attributes.h"

namespace {

using platform::atsui::ClusterWalk;
using platform::atsui::FacePiece;
using platform::atsui::piecesByFace;
using platform::atsui::RunAttributes;

// Stretches that test each way a cluster forms or a face is chosen.
const std::u16string kFragments[] = {
    u"Hello",
    u"world",
    u" ",
    u"  ",
    u"\u00A0",
    u"\t",
    u"\r\n",
    u"\u2028",
    u"\u0001",
    u"\u00AD",
    u"\u200B",
    u"\u2062",
    u"e\u0301",
    u"a\u0308\u0323",
    u" \u0301",
    u"\u0301",
    u"x\u1DC0\u1DC1",
    u"\u0915\u094D\u0937",
    u"\u0939\u093F\u0928\u094D\u0926\u0940",
    u"\u0915\u094D\u200D\u0937",
    u"\u0915\u094D\u200C\u0937",
    u"\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD",
    u"\u0645\u0631\u062D\u0628\u0627",
    u"\u0600\u0661\u0662",
    u"\u06DD1",
    u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35",
    u"\u6F22\u5B57\u304B\u306A",
    u"\u1100\u1161\u11A8",
    u"\uD55C\uAD6D\uC5B4",
    u"\u0B95\u0BCD\u0BB7",
    u"\u0995\u09CD\u09B7",
    u"\u1230\u120B\u121D",
    u"\u0F56\u0F7C\u0F51",
    u"\u182E\u1823\u1829",
    u"\U0001F600",
    u"\U0001F44D\U0001F3FD",
    u"\U0001F468\u200D\U0001F469\u200D\U0001F467",
    u"\u2764\uFE0F",
    u"\u2764",
    u"\u263A\uFE0E",
    u"\U0001F600\uFE0E",
    u"1\uFE0F\u20E3",
    u"#\u20E3",
    u"\U0001F1EF\U0001F1F5",
    u"\U0001F1EF\U0001F1F5\U0001F1FA",
    u"\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F",
    u"\u200D\U0001F600",
    u"a\u200D\U0001F600",
    u"\u231A",
    u"\u231A\uFE0E",
    u"\u2192\u2605",
    u"\U0001D538\U0001D539",
    std::u16string(1, u'\xD800'),
    std::u16string(1, u'\xDC00'),
    u"\uFFFD",
    u"\U0010FFFD",
    u"\u0301\u0301\u0301",
    u"\u0E01\u0E33",
    u"\u1F00\u0345"};

// Texts of one to eight fragments, spaces between some, always the same.
std::vector<std::u16string> variedTexts(size_t count) {
  std::mt19937 random(22);
  std::uniform_int_distribution<size_t> fragment(0, std::size(kFragments) - 1);
  std::uniform_int_distribution<int> length(1, 8), coin(0, 1);
  std::vector<std::u16string> texts(std::begin(kFragments), std::end(kFragments));
  while (texts.size() < count) {
    std::u16string text;
    for (int index = length(random); index > 0; --index) {
      text += kFragments[fragment(random)];
      if (coin(random) != 0) text += u' ';
    }
    texts.push_back(text);
  }
  return texts;
}

bool samePieces(const std::vector<FacePiece>& a, const std::vector<FacePiece>& b) {
  if (a.size() != b.size()) return false;
  for (size_t index = 0; index < a.size(); ++index) {
    const FacePiece &x = a[index], &y = b[index];
    if (x.start != y.start || x.end != y.end || x.face.font != y.face.font ||
        x.face.syntheticBold != y.face.syntheticBold ||
        x.face.syntheticItalic != y.face.syntheticItalic ||
        x.face.syntheticWidth != y.face.syntheticWidth ||
        x.face.coordinates != y.face.coordinates) {
      return false;
    }
  }
  return true;
}

std::string unitsOf(const std::u16string& text) {
  std::string units;
  char unit[8];
  for (const char16_t c : text) {
    std::snprintf(unit, sizeof unit, "%04X ", static_cast<unsigned>(c));
    units += unit;
  }
  return units;
}

std::string described(const std::vector<FacePiece>& pieces) {
  std::string text;
  for (const FacePiece& piece : pieces) {
    text += "[" + std::to_string(piece.start) + "," + std::to_string(piece.end) + ") font " +
            std::to_string(piece.face.font) + (piece.face.syntheticBold ? " bold" : "") + "; ";
  }
  return text;
}

// Words of many scripts, three of a script to a text, spaces between them.
const std::u16string kScriptWords[][3] = {
    {u"\uA4E5\uA4D0\uA4D1", u"\uA4D2\uA4D3", u"\uA4D4"},
    {u"\u0E81\u0E82", u"\u0E84\u0E87\u0E88", u"\u0E8A"},
    {u"\u0939\u093F\u0928\u094D\u0926\u0940", u"\u092D\u093E\u0937\u093E", u"\u0915"},
    {u"\u0E2A\u0E27\u0E31\u0E2A", u"\u0E14\u0E35", u"\u0E01"},
    {u"\u05E9\u05DC\u05D5\u05DD", u"\u05D7\u05D5\u05E4\u05E9\u05D9", u"\u05D0"},
    {u"\u0645\u0631\u062D\u0628\u0627", u"\u0628\u0631\u0646\u0627\u0645\u062C", u"\u0644"},
    {u"\u10D0\u10D1\u10D2", u"\u10D3\u10D4", u"\u10D5"},
    {u"\u0531\u0532\u0533", u"\u0561\u0562", u"\u0563"},
    {u"\u1230\u120B\u121D", u"\u1208\u1209", u"\u1200"},
    {u"\uD55C\uAD6D\uC5B4", u"\uC548\uB155", u"\uAC00"},
    {u"\u0B95\u0BCD\u0BB7", u"\u0BA4\u0BAE\u0BBF\u0BB4\u0BCD", u"\u0B85"},
    {u"\u0D85\u0D86", u"\u0D9A\u0DCF", u"\u0D9C"},
    {u"\u1780\u17B6\u179A", u"\u1781\u17D2\u1798\u17C2\u179A", u"\u1782"},
    {u"\u1000\u103C\u102C", u"\u1019\u102C", u"\u1001"},
    {u"\u1401\u1403\u1405", u"\u140A\u1438", u"\u1455\u146D"},
    {u"\u13A0\u13A1\u13A2", u"\u13A3\u13A4", u"\u13A5"},
    {u"\u07CA\u07CB\u07CC", u"\u07CD\u07CE", u"\u07CF"},
    {u"\u03E2\u03E3", u"\u03E4\u03E5\u03E6", u"\u03E8"},
    {u"\u6F22\u5B57", u"\u304B\u306A", u"\u4E00"},
};

// What HarfBuzz makes of text[start, end) in the font, each glyph by its
// cluster (an offset in text), in an order that does not depend on the
// direction.
using ShapedGlyphs = std::vector<std::tuple<unsigned, hb_codepoint_t, hb_position_t>>;
ShapedGlyphs shapedIn(ATSUFontID font, const std::u16string& text, size_t start, size_t end) {
  const platform::atsui::HarfBuzzFont shaping = platform::atsui::harfBuzzFont(font);
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()),
                      static_cast<int>(text.size()), static_cast<unsigned>(start),
                      static_cast<int>(end - start));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(shaping.get(), buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  ShapedGlyphs glyphs;
  for (unsigned index = 0; index < count; ++index) {
    glyphs.emplace_back(infos[index].cluster, infos[index].codepoint, positions[index].x_advance);
  }
  hb_buffer_destroy(buffer);
  std::sort(glyphs.begin(), glyphs.end());
  return glyphs;
}

// An advance in the font's units at 12 points, as a line measures it.
double pointsOf(hb_position_t advance, ATSUFontID font) {
  return advance * (12.0 / platform::atsui::harfBuzzFont(font).unitsPerEm());
}

// Every nth font of the catalogue.
std::vector<ATSUFontID> catalogueSample(size_t every) {
  std::vector<ATSUFontID> fonts;
  ATSFontIterator iterator = nullptr;
  EXPECT_EQ(ATSFontIteratorCreate(kATSFontContextLocal, nullptr, nullptr, kATSOptionFlagsDefault,
                                  &iterator),
            noErr);
  size_t index = 0;
  for (ATSFontRef font = 0; ATSFontIteratorNext(iterator, &font) == noErr; ++index) {
    if (index % every == 0) fonts.push_back(font);
  }
  EXPECT_EQ(ATSFontIteratorRelease(&iterator), noErr);
  return fonts;
}

class FacePiecesTest : public atsui_test::TextFixture {
 protected:
  RunAttributes attributesOf(ATSUFontID font, bool bold = false) {
    const ATSUStyle style = styleOf(font, 12);
    if (bold) atsui_test::setAttribute(style, kATSUQDBoldfaceTag, Boolean{true});
    RunAttributes attributes;
    EXPECT_EQ(platform::atsui::readRunAttributes(style, &attributes), noErr);
    return attributes;
  }

  // The pieces of both walks over the whole text and stretches of it that
  // start and end anywhere, in the run; how many were cut into more than one.
  static size_t expectSameWalks(const std::vector<std::u16string>& texts,
                                const RunAttributes& run) {
    std::mt19937 random(7);
    size_t split = 0;
    for (const std::u16string& text : texts) {
      const auto* units = reinterpret_cast<const UniChar*>(text.data());
      std::uniform_int_distribution<size_t> place(0, text.size());
      size_t start = place(random), end = place(random);
      if (start > end) std::swap(start, end);
      for (const auto& [from, to] : {std::pair<size_t, size_t>{0, text.size()}, {start, end}}) {
        const std::vector<FacePiece> around =
            piecesByFace(units, from, to, run, ClusterWalk::kAroundOtherCharacters);
        const std::vector<FacePiece> every =
            piecesByFace(units, from, to, run, ClusterWalk::kEveryCluster);
        EXPECT_TRUE(samePieces(around, every))
            << "text " << unitsOf(text) << " [" << from << ", " << to
            << ")\n around: " << described(around) << "\n every:  " << described(every);
        split += around.size() > 1;
      }
    }
    return split;
  }
};

// Fonts of each kind the pinned set has: TrueType and CFF, one lacking most
// scripts, a colour bitmap font, bold asked of a family with and without
// its own bold face.
TEST_F(FacePiecesTest, BothWalksGiveThePiecesOfThePinnedFonts) {
  const std::vector<std::u16string> texts = variedTexts(400);
  const struct {
    const char* font;
    bool bold;
  } runs[] = {{"DejaVuSans", false}, {"DejaVuSans", true},      {"FreeSerif", false},
              {"FreeMono", true},    {"NotoColorEmoji", false}, {"DejaVuSansMono", false}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.font);
    const ATSUFontID font = atsui_test::fontNamed(run.font);
    ASSERT_NE(font, kATSUInvalidFontID);
    // Most texts need a face other than the run's somewhere.
    EXPECT_GT(expectSameWalks(texts, attributesOf(font, run.bold)), texts.size() / 4);
  }
}

// Every 150th font of the catalogue as the run's font, with the machine's
// fonts (CJK, bitmap, symbol and emoji fonts among them) as its fallbacks
// when the test runs with them.
TEST_F(FacePiecesTest, BothWalksGiveThePiecesOfFontsAcrossTheCatalogue) {
  const std::vector<ATSUFontID> fonts = catalogueSample(150);
  ASSERT_FALSE(fonts.empty());
  const std::vector<std::u16string> texts = variedTexts(120);
  for (const ATSUFontID font : fonts) {
    SCOPED_TRACE(font);
    expectSameWalks(texts, attributesOf(font));
  }
}

// Where spaces join the words of a fallback face on either side into one
// piece, HarfBuzz shapes the piece into the glyphs, of the same advances, as
// the words in that face and the spaces in the run's face apart, in every
// font of a sample of the catalogue and text of many scripts.
TEST_F(FacePiecesTest, JoinedPiecesShapeAsTheirWordsAndSpacesApart) {
  std::vector<ATSUFontID> fonts = catalogueSample(40);
  fonts.push_back(atsui_test::fontNamed("DejaVuSerif"));
  size_t joined = 0;
  for (const ATSUFontID font : fonts) {
    SCOPED_TRACE(font);
    const RunAttributes run = attributesOf(font);
    const platform::atsui::StyledFace runFace = platform::atsui::runFaceOf(run);
    // Spaces the run's face lacks stay with the face before them anyway.
    if (!platform::atsui::harfBuzzFont(runFace.font).hasGlyphFor(' ')) continue;
    for (const auto& words : kScriptWords) {
      const std::u16string text = words[0] + u" " + words[1] + u"  " + words[2];
      SCOPED_TRACE(unitsOf(text));
      for (const FacePiece& piece :
           piecesByFace(reinterpret_cast<const UniChar*>(text.data()), 0, text.size(), run)) {
        const auto space = std::find(text.begin() + piece.start, text.begin() + piece.end, u' ');
        if (piece.face.font == runFace.font || space == text.begin() + piece.end) continue;
        ++joined;
        ShapedGlyphs apart;
        for (size_t start = piece.start; start < piece.end;) {
          const bool spaces = text[start] == u' ';
          size_t end = start;
          while (end < piece.end && (text[end] == u' ') == spaces) ++end;
          const ShapedGlyphs part =
              shapedIn(spaces ? runFace.font : piece.face.font, text, start, end);
          apart.insert(apart.end(), part.begin(), part.end());
          start = end;
        }
        std::sort(apart.begin(), apart.end());
        const ShapedGlyphs together = shapedIn(piece.face.font, text, piece.start, piece.end);
        ASSERT_EQ(together.size(), apart.size());
        for (size_t glyph = 0; glyph < apart.size(); ++glyph) {
          const auto& [cluster, id, advance] = apart[glyph];
          const auto& [joinedCluster, joinedId, joinedAdvance] = together[glyph];
          const bool isSpace = text[cluster] == u' ';
          EXPECT_EQ(joinedCluster, cluster);
          // A space is drawn by the fallback face's own blank glyph.
          if (!isSpace) {
            EXPECT_EQ(joinedId, id);
          }
          EXPECT_EQ(pointsOf(joinedAdvance, piece.face.font),
                    pointsOf(advance, isSpace ? runFace.font : piece.face.font))
              << "cluster " << cluster;
        }
      }
    }
  }
  // The pinned DejaVu Serif takes Lisu and Lao from DejaVu Sans, and joins.
  EXPECT_GT(joined, 0u);
}

}  // namespace
