// A run's face pieces with transient font matching: the walk that asks ICU
// for grapheme clusters only around the characters that could leave the
// run's face gives the pieces of the walk over every cluster, over text of
// many scripts, emoji sequences, marks, selectors and broken surrogates, in
// fonts of every kind. Run with the pinned fonts and Noto Color Emoji, and
// again with the machine's whole font set. The test links the platform's
// modules itself, to reach the pieces behind the C interface.
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "atsui_text_fixture.h"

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
  std::vector<ATSUFontID> fonts;
  ATSFontIterator iterator = nullptr;
  ASSERT_EQ(ATSFontIteratorCreate(kATSFontContextLocal, nullptr, nullptr, kATSOptionFlagsDefault,
                                  &iterator),
            noErr);
  size_t index = 0;
  for (ATSFontRef font = 0; ATSFontIteratorNext(iterator, &font) == noErr; ++index) {
    if (index % 150 == 0) fonts.push_back(font);
  }
  ASSERT_EQ(ATSFontIteratorRelease(&iterator), noErr);
  ASSERT_FALSE(fonts.empty());
  const std::vector<std::u16string> texts = variedTexts(120);
  for (const ATSUFontID font : fonts) {
    SCOPED_TRACE(font);
    expectSameWalks(texts, attributesOf(font));
  }
}

}  // namespace
