// Line breaking through the platform's C interface, checked against ICU's
// break opportunities and HarfBuzz's advances computed here directly: each
// candidate line is shaped on its own and the last one that fits wins.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <unicode/ubrk.h>

#include <QuartzBitmapContext.h>

#include "atsui_text_fixture.h"

namespace {

using namespace atsui_test;

bool isHardBreak(char16_t c) {
  return c == u'\r' || c == u'\n' || c == u'\f' || c == u'\u2028' || c == u'\u2029';
}

// The test texts hang only spaces, tabs and hard breaks past the width.
bool hangs(char16_t c) {
  return c == u' ' || c == u'\t' || isHardBreak(c);
}

size_t paragraphEnd(const std::u16string& text, size_t start) {
  for (size_t i = start; i < text.size(); ++i) {
    if (!isHardBreak(text[i])) continue;
    return text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' ? i + 2 : i + 1;
  }
  return text.size();
}

// ICU's boundaries of the kind in (start, end].
std::vector<size_t> boundaries(UBreakIteratorType kind, const std::u16string& text, size_t start,
                               size_t end) {
  UErrorCode error = U_ZERO_ERROR;
  UBreakIterator* iterator =
      ubrk_open(kind, "", text.data() + start, static_cast<int32_t>(end - start), &error);
  EXPECT_TRUE(U_SUCCESS(error));
  std::vector<size_t> found;
  ubrk_first(iterator);
  for (int32_t at = ubrk_next(iterator); at != UBRK_DONE; at = ubrk_next(iterator)) {
    found.push_back(start + static_cast<size_t>(at));
  }
  ubrk_close(iterator);
  return found;
}

bool contains(const std::vector<size_t>& offsets, size_t offset) {
  for (size_t each : offsets) {
    if (each == offset) return true;
  }
  return false;
}

struct Break {
  UniCharArrayOffset offset;
  OSStatus status;
  bool operator==(const Break& other) const {
    return offset == other.offset && status == other.status;
  }
};

std::ostream& operator<<(std::ostream& out, const Break& lineBreak) {
  return out << "{" << lineBreak.offset << ", " << lineBreak.status << "}";
}

// Where the line from start should end, the slow way.
class BreakOracle {
 public:
  BreakOracle(const std::u16string& text, double size) : text_(text), shaper_(kSansFile, size) {}

  // [start, end) shaped alone, without what hangs at its end.
  double width(size_t start, size_t end) const {
    size_t ink = end;
    while (ink > start && hangs(text_[ink - 1])) --ink;
    double width = 0;
    for (const OracleGlyph& glyph : shaper_.shape(text_, start, end)) {
      if (start + glyph.cluster < ink) width += glyph.advance;
    }
    return width;
  }

  Break expected(size_t start, double width, bool atCharacters = false) const {
    const size_t end = paragraphEnd(text_, start);
    const std::vector<size_t> words = boundaries(UBRK_LINE, text_, start, end);
    const size_t fitting = lastFitting(
        start, atCharacters ? boundaries(UBRK_CHARACTER, text_, start, end) : words, width);
    if (atCharacters) {
      const bool inWord = fitting != start && fitting != end && !contains(words, fitting);
      return {static_cast<UniCharArrayOffset>(fitting),
              inWord ? OSStatus{kATSULineBreakInWord} : OSStatus{noErr}};
    }
    if (fitting != start) return {static_cast<UniCharArrayOffset>(fitting), noErr};
    std::vector<size_t> characters = boundaries(UBRK_CHARACTER, text_, start, words.front());
    characters.pop_back();  // the word's end, which did not fit
    const size_t inWord = lastFitting(start, characters, width);
    return {static_cast<UniCharArrayOffset>(inWord),
            inWord == start ? OSStatus{noErr} : OSStatus{kATSULineBreakInWord}};
  }

 private:
  size_t lastFitting(size_t start, const std::vector<size_t>& candidates, double limit) const {
    size_t fitting = start;
    for (size_t candidate : candidates) {
      if (width(start, candidate) > limit + 0.5 / 65536) break;
      fitting = candidate;
    }
    return fitting;
  }

  const std::u16string& text_;
  Shaper shaper_;
};

Break breakLine(ATSUTextLayout layout, UniCharArrayOffset start, ATSUTextMeasurement width,
                bool useAsSoftBreak = false) {
  UniCharArrayOffset offset = 0xDEAD;
  const OSStatus status = ATSUBreakLine(layout, start, width, useAsSoftBreak, &offset);
  return {offset, status};
}

std::vector<UniCharArrayOffset> softBreaks(ATSUTextLayout layout) {
  ItemCount count = 0;
  EXPECT_EQ(
      ATSUGetSoftLineBreaks(layout, kATSUFromTextBeginning, kATSUToTextEnd, 0, nullptr, &count),
      noErr);
  std::vector<UniCharArrayOffset> breaks(count);
  EXPECT_EQ(ATSUGetSoftLineBreaks(layout, kATSUFromTextBeginning, kATSUToTextEnd, count,
                                  breaks.data(), &count),
            noErr);
  return breaks;
}

const std::u16string kProse =
    u"AVAST, ye lubbers! To Wallace's well-known office, the internationalization "
    u"committee brought incomprehensibilities: affidavits, waffles and a typewriter. "
    u"Yet every afternoon, it rained.";

class BreakingTest : public TextFixture {};

// Every line of a paragraph at widths from narrower than its longest word
// to most of it.
TEST_F(BreakingTest, ProseBreaksWhereTheShapedWordsFit) {
  const ATSUTextLayout layout = layoutOf(kProse, sansStyle(12));
  const BreakOracle oracle(kProse, 12);
  for (double width : {30.0, 72.0, 151.5, 400.0}) {
    SCOPED_TRACE(width);
    int lines = 0;
    for (UniCharArrayOffset start = 0; start < kProse.size(); ++lines) {
      const Break found = breakLine(layout, start, toFixed(width));
      ASSERT_EQ(found, oracle.expected(start, width)) << "line from " << start;
      ASSERT_GT(found.offset, start);
      start = found.offset;
    }
    EXPECT_GT(lines, 1);
  }
}

TEST_F(BreakingTest, HardBreaksEndTheLineAfterThem) {
  const std::u16string text = u"one two\r\nthree\nfour\u2028five\u2029six\fseven\rend";
  const ATSUTextLayout layout = layoutOf(text, sansStyle(12));
  std::vector<UniCharArrayOffset> lineEnds;
  for (UniCharArrayOffset start = 0; start < text.size();) {
    const Break found = breakLine(layout, start, toFixed(1000));
    ASSERT_EQ(found.status, noErr);
    lineEnds.push_back(start = found.offset);
  }
  EXPECT_EQ(lineEnds, (std::vector<UniCharArrayOffset>{9, 15, 20, 25, 29, 35, 38}));

  // Before its hard break, a line still ends where its words stop fitting.
  const std::u16string words = u"aaaa aaaa\ncc";
  const ATSUTextLayout wrapped = layoutOf(words, sansStyle(12));
  const double width = BreakOracle(words, 12).width(0, 5) + 1;
  EXPECT_EQ(breakLine(wrapped, 0, toFixed(width)), (Break{5, noErr}));
  EXPECT_EQ(breakLine(wrapped, 5, toFixed(width)), (Break{10, noErr}));
}

// One case of Unicode's line breaking conformance file: its text, and the
// offsets (UTF-16, inside the text) where the file's rules make a break
// mandatory: after BK (rule 4) and after CR, LF and NL (rules 5.02 to 5.04).
struct ConformanceCase {
  std::u16string text;
  std::vector<UniCharArrayOffset> mandatory;
};

std::vector<ConformanceCase> mandatoryBreakCases(const char* path) {
  std::ifstream file(path);
  std::vector<ConformanceCase> cases;
  for (std::string line; std::getline(file, line);) {
    const size_t hash = line.find('#');
    if (hash == 0 || line.empty()) continue;
    ConformanceCase c;
    std::vector<UniCharArrayOffset> positions{0};  // code point index to UTF-16 offset
    std::istringstream fields(line.substr(0, hash));
    for (std::string field; fields >> field;) {
      if (field == "\u00d7" || field == "\u00f7") continue;
      const char32_t code = static_cast<char32_t>(std::stoul(field, nullptr, 16));
      if (code >= 0x10000) {
        c.text += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
        c.text += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
      } else {
        c.text += static_cast<char16_t>(code);
      }
      positions.push_back(static_cast<UniCharArrayOffset>(c.text.size()));
    }
    // The comment spells each position's mark with its rule: "÷ [5.03]".
    const std::string comment = line.substr(hash);
    size_t position = 0;
    for (size_t at = comment.find('['); at != std::string::npos;
         at = comment.find('[', at + 1), ++position) {
      const std::string rule = comment.substr(at + 1, comment.find(']', at) - at - 1);
      const bool breaks = comment.compare(at - 3, 2, "\u00f7") == 0;
      const bool mandatory = rule == "4.0" || rule == "5.02" || rule == "5.03" || rule == "5.04";
      if (breaks && mandatory && positions.at(position) < c.text.size()) {
        c.mandatory.push_back(positions[position]);
      }
    }
    if (!c.mandatory.empty()) cases.push_back(c);
  }
  return cases;
}

// Every mandatory break of Unicode's own conformance cases ends the line,
// however wide it is.
TEST_F(BreakingTest, EveryMandatoryBreakOfTheConformanceFileEndsTheLine) {
  const std::vector<ConformanceCase> cases =
      mandatoryBreakCases("/usr/share/unicode/auxiliary/LineBreakTest.txt");
  ASSERT_GT(cases.size(), 600u);
  const ATSUStyle style = sansStyle(12);
  for (const ConformanceCase& c : cases) {
    const ATSUTextLayout layout = layoutOf(c.text, style);
    std::vector<UniCharArrayOffset> lineEnds;
    for (UniCharArrayOffset start = 0; start < c.text.size();) {
      const Break found = breakLine(layout, start, toFixed(30000));
      ASSERT_EQ(found.status, noErr);
      ASSERT_GT(found.offset, start);
      lineEnds.push_back(start = found.offset);
    }
    std::vector<UniCharArrayOffset> expected = c.mandatory;
    expected.push_back(static_cast<UniCharArrayOffset>(c.text.size()));
    std::ostringstream codes;
    for (char16_t unit : c.text) codes << std::hex << int(unit) << ' ';
    EXPECT_EQ(lineEnds, expected) << codes.str();
  }
}

// A line broken at a soft hyphen ends with the font's hyphen, which must fit
// in the width and is measured and listed with the line; elsewhere the soft
// hyphen shows nothing.
TEST_F(BreakingTest, ALineBrokenAtASoftHyphenShowsAHyphen) {
  const std::u16string text = u"xx hyphen\u00ADation";
  const UniCharArrayOffset afterHyphen = 10;
  const ATSUTextLayout layout = layoutOf(text, sansStyle(12));
  const Shaper shaper(kSansFile, 12);
  const double hyphenated = shaper.width(u"xx hyphen\u2010");
  const double unbroken = shaper.width(u"xx hyphenation");
  const auto measured = [&](UniCharArrayOffset start, UniCharCount length) {
    ATSUTextMeasurement before = 0, after = 0, ascent = 0, descent = 0;
    EXPECT_EQ(ATSUMeasureText(layout, start, length, &before, &after, &ascent, &descent), noErr);
    return (after - before) / 65536.0;
  };
  EXPECT_EQ(breakLine(layout, 0, toFixed(hyphenated + 0.5)), (Break{afterHyphen, noErr}));
  // Room for the word's first part but not for the hyphen after it.
  EXPECT_EQ(breakLine(layout, 0, toFixed(shaper.width(u"xx hyphen") + 0.1)), (Break{3, noErr}));

  EXPECT_NEAR(measured(0, afterHyphen), hyphenated, 1e-3);
  EXPECT_NEAR(measured(0, kATSUToTextEnd), unbroken, 1e-3);
  EXPECT_NEAR(measured(afterHyphen, kATSUToTextEnd), shaper.width(u"ation"), 1e-3);

  ByteCount size = 0;
  ASSERT_EQ(ATSUGetGlyphInfo(layout, 0, afterHyphen, &size, nullptr), noErr);
  std::vector<uint8_t> buffer(size);
  auto* info = reinterpret_cast<ATSUGlyphInfoArray*>(buffer.data());
  ASSERT_EQ(ATSUGetGlyphInfo(layout, 0, afterHyphen, &size, info), noErr);
  ASSERT_EQ(info->numGlyphs, afterHyphen);
  ATSUGlyphInfo last;
  std::memcpy(&last, &info->glyphs[afterHyphen - 1], sizeof last);
  EXPECT_EQ(last.glyphID, shaper.shape(u"\u2010").at(0).glyph);
}

// Spaces after the last word that fits stay on its line, however many.
TEST_F(BreakingTest, TrailingSpacesHangPastTheWidth) {
  const std::u16string text = u"word      \t next";
  const ATSUTextLayout layout = layoutOf(text, sansStyle(12));
  const double word = BreakOracle(text, 12).width(0, 4);
  EXPECT_EQ(breakLine(layout, 0, toFixed(word) + 1), (Break{12, noErr}));
  EXPECT_EQ(breakLine(layout, 0, toFixed(word) - 1).status, kATSULineBreakInWord);
}

// Inside a longer text the hyphen kerns with the Y after it; ending the
// line, it does not, and the line is as wide as it will be drawn.
TEST_F(BreakingTest, LinesMeasureAsTheyWillBeShapedAlone) {
  const std::u16string text = u"aa aaaa-Yaaa";
  const ATSUTextLayout layout = layoutOf(text, sansStyle(12));
  const BreakOracle oracle(text, 12);
  const double alone = oracle.width(0, 8);
  const double kerning = alone + oracle.width(8, 9) - oracle.width(0, 9);
  ASSERT_GT(kerning, 1.0) << "the fixture needs the hyphen kerned before the Y";
  EXPECT_EQ(breakLine(layout, 0, toFixed(alone - 0.5)), (Break{3, noErr}));
  EXPECT_EQ(breakLine(layout, 0, toFixed(alone)), (Break{8, noErr}));
}

// A word wider than the line breaks between its characters, never inside
// one; a line that holds not one character ends where it starts.
TEST_F(BreakingTest, WordWiderThanTheLineBreaksAtACharacter) {
  const std::u16string accented = u"x\u0301x\u0301x\u0301x\u0301x\u0301x\u0301 x";
  const ATSUTextLayout layout = layoutOf(accented, sansStyle(12));
  const BreakOracle oracle(accented, 12);
  for (UniCharArrayOffset end : {3u, 5u, 7u}) {
    const double width = oracle.width(0, end);  // up to a letter without its accent
    const Break found = breakLine(layout, 0, toFixed(width));
    EXPECT_EQ(found, oracle.expected(0, width));
    EXPECT_EQ(found.status, kATSULineBreakInWord);
    EXPECT_EQ(found.offset % 2, 0u) << found.offset;
  }

  for (double tooSmall : {1.0, 0.0, -5.0}) {
    SCOPED_TRACE(tooSmall);
    EXPECT_EQ(breakLine(layout, 0, toFixed(tooSmall)), (Break{0, noErr}));
    EXPECT_EQ(breakLine(layout, 6, toFixed(tooSmall)), (Break{6, noErr}));
  }
}

// A line's opportunities are those of its paragraph wherever the line
// starts: a line that starts with a mark after a soft hyphen (a control,
// after which a word may be broken) may still end after that mark, which
// with the hyphen is one breakable unit; read from the line's own start,
// the mark would begin a word that runs on to the next space.
TEST_F(BreakingTest, ALinesOpportunitiesAreThoseOfItsParagraph) {
  const std::u16string text = u"a\u00AD\u093Fl1 b";
  const std::vector<size_t> opportunities = boundaries(UBRK_LINE, text, 0, text.size());
  ASSERT_TRUE(contains(opportunities, 3));
  ASSERT_FALSE(contains(opportunities, 4));
  const Shaper shaper(kSansFile, 24);
  const ATSUTextLayout layout = layoutOf(text, sansStyle(24));
  // Room for the mark and the l, not for the 1.
  const double width = shaper.width(text.substr(2, 2)) + shaper.width(u"1") / 2;
  EXPECT_EQ(breakLine(layout, 2, toFixed(width)), (Break{3, noErr}));
}

// So are its characters: ICU's line rules allow a break between an emoji
// and a skin tone it does not take, which is inside one cluster; the line
// that starts there ends only where a cluster of the paragraph ends, not
// before the last emoji of the joined sequence, which begins a cluster of
// the line read on its own.
TEST_F(BreakingTest, ALinesCharactersAreThoseOfItsParagraph) {
  const std::u16string text = u"\U0001F600\U0001F3FD\u200D\U0001F600";
  ASSERT_TRUE(contains(boundaries(UBRK_LINE, text, 0, text.size()), 2));
  ASSERT_EQ(boundaries(UBRK_CHARACTER, text, 0, text.size()), std::vector<size_t>{7});
  ASSERT_TRUE(contains(boundaries(UBRK_CHARACTER, text, 2, text.size()), 5));
  const Shaper shaper(kSansFile, 12);
  const ATSUTextLayout layout = layoutOf(text, sansStyle(12));
  // Room for the skin tone and the joiner, not for the emoji after them.
  const double width = shaper.width(text.substr(2, 3)) + shaper.width(text.substr(5)) / 2;
  EXPECT_EQ(breakLine(layout, 2, toFixed(width)), (Break{2, noErr}));
}

TEST_F(BreakingTest, LineControlWidthAndCharacterBreaking) {
  const ATSUTextLayout layout = layoutOf(kProse, sansStyle(12));
  const BreakOracle oracle(kProse, 12);
  // Unset, the width control is 0: no room.
  EXPECT_EQ(breakLine(layout, 0, kATSUUseLineControlWidth), (Break{0, noErr}));
  setLayoutControl(layout, kATSULineWidthTag, toFixed(100));
  const Break first = breakLine(layout, 0, kATSUUseLineControlWidth);
  EXPECT_EQ(first, oracle.expected(0, 100));
  // A line's own width wins over the layout's on that line only.
  setLineControl(layout, first.offset, kATSULineWidthTag, toFixed(180));
  EXPECT_EQ(breakLine(layout, first.offset, kATSUUseLineControlWidth),
            oracle.expected(first.offset, 180));
  EXPECT_EQ(breakLine(layout, first.offset + 1, kATSUUseLineControlWidth),
            oracle.expected(first.offset + 1, 100));

  setLayoutControl(layout, kATSULineLayoutOptionsTag,
                   ATSLineLayoutOptions{kATSLineBreakToNearestCharacter});
  bool brokeInWord = false;
  for (UniCharArrayOffset start = 0; start < kProse.size();) {
    const Break found = breakLine(layout, start, toFixed(90));
    ASSERT_EQ(found, oracle.expected(start, 90, true)) << "line from " << start;
    brokeInWord |= found.status == kATSULineBreakInWord;
    start = found.offset;
  }
  EXPECT_TRUE(brokeInWord);
}

// Recording a break drops the soft breaks it passes over, keeps the later
// ones; the batch call sets the breaks a loop of single calls finds.
TEST_F(BreakingTest, SoftBreaksRecorded) {
  const ATSUTextLayout layout = layoutOf(kProse, sansStyle(12));
  const UniCharArrayOffset late = kProse.size() - 3;
  for (UniCharArrayOffset offset : {3u, 8u, late}) {
    ASSERT_EQ(ATSUSetSoftLineBreak(layout, offset), noErr);
  }
  const Break unrecorded = breakLine(layout, 0, toFixed(200));
  ASSERT_EQ(unrecorded.status, noErr);
  EXPECT_EQ(softBreaks(layout), (std::vector<UniCharArrayOffset>{3, 8, late}));
  EXPECT_EQ(breakLine(layout, 0, toFixed(200), true), unrecorded);
  EXPECT_EQ(softBreaks(layout), (std::vector<UniCharArrayOffset>{unrecorded.offset, late}));
  // Nothing is recorded at the text's end, and the breaks before it go.
  EXPECT_EQ(breakLine(layout, unrecorded.offset, toFixed(5000), true).offset, kProse.size());
  EXPECT_EQ(softBreaks(layout), (std::vector<UniCharArrayOffset>{unrecorded.offset}));

  std::vector<UniCharArrayOffset> looped;
  OSStatus loopStatus = noErr;
  for (UniCharArrayOffset start = 0;;) {
    const Break found = breakLine(layout, start, toFixed(120));
    if (found.status != noErr) loopStatus = found.status;
    if ((start = found.offset) == kProse.size()) break;
    looped.push_back(start);
  }
  EXPECT_EQ(loopStatus, kATSULineBreakInWord);  // "internationalization" is wider
  ItemCount count = 0;
  EXPECT_EQ(
      ATSUBatchBreakLines(layout, kATSUFromTextBeginning, kATSUToTextEnd, toFixed(120), &count),
      loopStatus);
  EXPECT_EQ(count, looped.size());
  EXPECT_EQ(softBreaks(layout), looped);
}

TEST_F(BreakingTest, StatusesOfBadCalls) {
  const std::u16string text = u"short text";
  ATSUStyle dying = nullptr;
  ASSERT_EQ(ATSUCreateStyle(&dying), noErr);
  const ATSUTextLayout layout = layoutOf(text, dying);
  EXPECT_EQ(breakLine(layout, kATSUFromTextBeginning, toFixed(10)).status, kATSULineBreakInWord);
  ASSERT_EQ(ATSUDisposeStyle(dying), noErr);
  EXPECT_EQ(breakLine(layout, 0, toFixed(300)).status, kATSUInvalidStyleErr);

  const ATSUTextLayout unstyled = layoutOf(text, nullptr);
  EXPECT_EQ(breakLine(unstyled, 0, toFixed(300)).status, kATSUNoStyleRunsAssignedErr);
  ItemCount count = 0;
  EXPECT_EQ(ATSUBatchBreakLines(unstyled, 0, kATSUToTextEnd, toFixed(300), &count),
            kATSUNoStyleRunsAssignedErr);

  const ATSUTextLayout good = layoutOf(text, sansStyle(12));
  EXPECT_EQ(breakLine(good, text.size() + 1, toFixed(300)).status, kATSUInvalidTextRangeErr);
  EXPECT_EQ(breakLine(good, text.size(), toFixed(300)).status, kATSUInvalidTextRangeErr);
  EXPECT_EQ(ATSUBatchBreakLines(good, 4, text.size(), toFixed(300), &count),
            kATSUInvalidTextRangeErr);
  EXPECT_EQ(breakLine(reinterpret_cast<ATSUTextLayout>(0x7654321), 0, toFixed(300)).status,
            kATSUInvalidTextLayoutErr);
  EXPECT_EQ(ATSUBreakLine(good, 0, toFixed(300), false, nullptr), paramErr);
  PlatformForceStatus("ATSUBreakLine", 1, kATSULowLevelErr);
  EXPECT_EQ(breakLine(good, 0, toFixed(300)).status, kATSULowLevelErr);
  EXPECT_EQ(breakLine(good, 0, toFixed(300)), (Break{10, noErr}));
}

}  // namespace

// A long text broken line after line in one layout (what was shaped for
// earlier lines serving the later ones) gives the breaks, widths and pixels
// of each line broken, measured and drawn in a layout of its own from
// scratch.
TEST_F(BreakingTest, ALongTextBreaksAndDrawsAsEachLineFromScratch) {
  std::u16string text;
  for (int paragraph = 0; text.size() < 6000; ++paragraph) {
    for (int sentence = 0; sentence < 12; ++sentence) text += kProse + u' ';
    if (paragraph == 1) text += u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD, ";
    if (paragraph == 2) text += u"tab\there, ";
    text += u"end.\n";
  }
  ATSUStyle style = sansStyle(12);
  const Fixed width = toFixed(300);
  // Lines of 300 pt hold more than 30 of these characters.
  const int rows = static_cast<int>(text.size() / 30), kCanvasWidth = 320, kLineHeight = 14;
  CGContextRef together = PlatformCreateBitmapContext(kCanvasWidth, rows * kLineHeight, nullptr);
  CGContextRef alone = PlatformCreateBitmapContext(kCanvasWidth, rows * kLineHeight, nullptr);
  struct Line {
    Break found;
    ATSUTextMeasurement after;
  };
  const auto layOut = [&](ATSUTextLayout layout, CGContextRef context, int row,
                          UniCharArrayOffset start) {
    setLayoutControl(layout, kATSUCGContextTag, context);
    Line line{breakLine(layout, start, width), 0};
    ATSUTextMeasurement before = 0, ascent = 0, descent = 0;
    EXPECT_EQ(ATSUMeasureText(layout, start, line.found.offset - start, &before, &line.after,
                              &ascent, &descent),
              noErr);
    const Fixed y = static_cast<Fixed>(rows - 1 - row) * kLineHeight * 65536;
    EXPECT_EQ(ATSUDrawText(layout, start, line.found.offset - start, 0, y), noErr);
    return line;
  };

  // Line after line in one layout, each line also in a new layout.
  const ATSUTextLayout shared = layoutOf(text, style);
  int row = 0;
  for (UniCharArrayOffset start = 0; start < text.size(); ++row) {
    SCOPED_TRACE(start);
    ASSERT_LT(row, rows);
    const Line inShared = layOut(shared, together, row, start);
    const Line fromScratch = layOut(layoutOf(text, style), alone, row, start);
    ASSERT_EQ(inShared.found, fromScratch.found);
    ASSERT_EQ(inShared.after, fromScratch.after);
    ASSERT_GT(inShared.found.offset, start);
    start = inShared.found.offset;
  }
  EXPECT_GT(row, 100);
  int differing = 0;
  for (int y = 0; y < rows * kLineHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) {
      float a[4], b[4];
      ASSERT_EQ(PlatformReadContextPixel(together, x, y, a), noErr);
      ASSERT_EQ(PlatformReadContextPixel(alone, x, y, b), noErr);
      differing += std::equal(a, a + 4, b) ? 0 : 1;
    }
  }
  EXPECT_EQ(differing, 0);
  CGContextRelease(together);
  CGContextRelease(alone);
}

namespace {

// What a program reads of a line: its width, its glyphs, their characters
// and where they stand.
struct LineReading {
  ATSUTextMeasurement after = 0;
  std::vector<GlyphID> glyphs;
  std::vector<UniCharArrayOffset> characters;
  std::vector<Float32> glyphX;
  bool operator==(const LineReading& other) const {
    return after == other.after && glyphs == other.glyphs && characters == other.characters &&
           glyphX == other.glyphX;
  }
};

std::ostream& operator<<(std::ostream& out, const LineReading& reading) {
  out << "width " << reading.after / 65536.0 << ":";
  for (size_t index = 0; index < reading.glyphs.size(); ++index) {
    out << " " << reading.glyphs[index] << "@" << reading.characters[index] << "/"
        << reading.glyphX[index];
  }
  return out;
}

LineReading readLine(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length) {
  LineReading reading;
  EXPECT_EQ(ATSUMeasureText(layout, start, length, nullptr, &reading.after, nullptr, nullptr),
            noErr);
  const GlyphInfo info = glyphInfo(layout, start, length);
  EXPECT_EQ(info.status, noErr);
  for (const ATSUGlyphInfo& glyph : info.glyphs) {
    reading.glyphs.push_back(glyph.glyphID);
    reading.characters.push_back(glyph.charIndex);
    reading.glyphX.push_back(glyph.idealX);
  }
  return reading;
}

// A paragraph in runs of the pinned fonts, broken at each of the widths.
struct KeptLinesCase {
  const char* name;
  std::u16string text;
  struct Run {
    UniCharCount length;
    const char* font;
    double size;
  };
  std::vector<Run> runs;
  std::vector<double> widths;
  bool rightToLeft;
  bool fallback;
  size_t leastLines;  // at each width
};

// In three styles, some runs nothing but spaces, digits and punctuation.
KeptLinesCase threeStyleParagraph() {
  const std::u16string pieces[] = {u"Wallace wrote: ",
                                   u"\u201C1984\u201D, ",
                                   u"a typewriter's affidavit ",
                                   u"(3.14 \u2014 2.72) ",
                                   u"yet every afternoon ",
                                   u"it rained; ",
                                   u"AVAST, ye lubbers! ",
                                   u"\u2014 ",
                                   u"Waffles, toast, and tea. ",
                                   u"To Wallace's well-known office ",
                                   u"\u2026 42 ",
                                   u"the committee brought "};
  const std::pair<const char*, double> kinds[] = {
      {"FreeMonoBold", 12}, {"DejaVuSans", 11}, {"FreeSerif", 13}};
  KeptLinesCase paragraph{"ThreeStyles", {}, {}, {}, false, true, 4};
  for (size_t round = 0; round < 3; ++round) {
    for (size_t index = 0; index < std::size(pieces); ++index) {
      paragraph.text += pieces[index];
      const auto& [font, size] = kinds[(index + round) % 3];
      paragraph.runs.push_back({static_cast<UniCharCount>(pieces[index].size()), font, size});
    }
  }
  for (double points = 160; points < 400; points += 20) paragraph.widths.push_back(points);
  return paragraph;
}

const KeptLinesCase kKeptLinesCases[] = {
    threeStyleParagraph(),
    // A line of common characters and a matra cut out of the paragraph,
    // which starts with a Latin letter: Devanagari all the same.
    {"ScriptAfterALatinStart",
     u"f\u200B\u202C)\u093F\u0915",
     {{6, "FreeSans", 24}},
     {35},
     false,
     false,
     2},
    // A right-to-left line of a thin space with a skin tone (one cluster)
    // and a full stop, the paragraph going on in Arabic.
    {"CommonLineOfAnArabicParagraph",
     u"\u2009\U0001F3FD. \u0627\u0644\u0645",
     {{8, "FreeMono", 24}},
     {54},
     true,
     false,
     2},
    // With fallback, a right-to-left isolate whose line ends after U+1F468
    // U+FE0E, before the Hebrew letter that goes on in the paragraph.
    {"IsolateLineEndingBeforeHebrew",
     u"a \u2067\u05D1 2\U0001F468\uFE0E\u05E9 V",
     {{4, "DejaVuSansMono", 7}, {8, "FreeMono", 9}},
     {30},
     false,
     true,
     2},
    // Left to right in Hebrew script after a soft hyphen and a point, the
    // paragraph going on in a digit: HarfBuzz lays such a run out left to
    // right by itself only when it holds a number.
    {"HebrewPointBeforeADigit",
     u"(  \u00AD\u05B4 2\u00A0",
     {{7, "FreeSerif", 37.25}},
     {43},
     false,
     false,
     2},
};

void PrintTo(const KeptLinesCase& paragraph, std::ostream* out) {
  *out << paragraph.name;
}

class KeptLinesTest : public BreakingTest, public ::testing::WithParamInterface<KeptLinesCase> {};

}  // namespace

// Broken at each width, each line of the paragraph reads the same straight
// after breaking, after its lines were dropped, after the catalogue
// changed, after many other layouts were laid out, and in a layout of its
// own: a line's glyphs never depend on what was shaped or kept before.
TEST_P(KeptLinesTest, ALineReadsTheSameWhateverWasKeptBefore) {
  const KeptLinesCase& paragraph = GetParam();
  std::vector<UniCharCount> lengths;
  std::vector<ATSUStyle> styles;
  for (const KeptLinesCase::Run& run : paragraph.runs) {
    lengths.push_back(run.length);
    styles.push_back(styleOf(run.font, run.size));
  }
  const auto layOut = [&] {
    const ATSUTextLayout layout = layoutOf(paragraph.text, lengths, styles);
    EXPECT_EQ(ATSUSetTransientFontMatching(layout, paragraph.fallback), noErr);
    if (paragraph.rightToLeft) {
      setLayoutControl(layout, kATSULineDirectionTag, Boolean{kATSURightToLeftBaseDirection});
    }
    return layout;
  };
  for (double points : paragraph.widths) {
    SCOPED_TRACE(points);
    const ATSUTextLayout layout = layOut();
    std::vector<std::pair<UniCharArrayOffset, UniCharCount>> lines;
    std::vector<LineReading> straight;
    for (UniCharArrayOffset start = 0; start < paragraph.text.size();) {
      const Break found = breakLine(layout, start, toFixed(points));
      ASSERT_GT(found.offset, start);
      lines.emplace_back(start, found.offset - start);
      straight.push_back(readLine(layout, start, found.offset - start));
      start = found.offset;
    }
    ASSERT_GE(lines.size(), paragraph.leastLines);
    const auto expectSame = [&](ATSUTextLayout read, const char* after) {
      SCOPED_TRACE(after);
      for (size_t line = 0; line < lines.size(); ++line) {
        SCOPED_TRACE(lines[line].first);
        EXPECT_EQ(readLine(read, lines[line].first, lines[line].second), straight[line]);
      }
    };
    expectSame(layout, "warm");
    ASSERT_EQ(ATSUClearLayoutCache(layout, kATSUFromTextBeginning), noErr);
    expectSame(layout, "lines dropped");
    const std::string file = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    FSSpec spec{};
    ASSERT_EQ(FSPathMakeFSSpec(reinterpret_cast<const UInt8*>(file.c_str()), &spec, nullptr),
              noErr);
    ATSFontContainerRef container = 0;
    ASSERT_EQ(
        ATSFontActivateFromFileSpecification(&spec, kATSFontContextLocal, kATSFontFormatUnspecified,
                                             nullptr, kATSOptionFlagsDefault, &container),
        noErr);
    ASSERT_EQ(ATSFontDeactivate(container, nullptr, kATSOptionFlagsDefault), noErr);
    expectSame(layout, "catalogue changed");
    for (int other = 0; other < 80; ++other) {
      const ATSUTextLayout unrelated = layOut();
      readLine(unrelated, 0, kATSUToTextEnd);
      ASSERT_EQ(ATSUDisposeTextLayout(unrelated), noErr);
      layouts_.pop_back();
    }
    expectSame(layout, "other layouts");
    expectSame(layOut(), "a new layout");
  }
}

INSTANTIATE_TEST_SUITE_P(Paragraphs, KeptLinesTest, ::testing::ValuesIn(kKeptLinesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ICU's walk of a paragraph is kept from one line to the next; a text
// rewritten in the same buffer, whether a new layout or the same one is told
// of it, breaks as its own words and characters say, not as the text it
// replaced.
TEST_F(BreakingTest, ATextRewrittenInItsBufferBreaksAsItsOwnWords) {
  const std::u16string first = u"aaaa bbbbbbbbbbbbb cc dddddddddd eeeeeeeeeeeeeeeeeee ffff";
  const std::u16string second = u"gggggggggggggg hh iiiiiiiiiii jjjjjjjjjjjjjjj kkkkk lllll";
  ASSERT_EQ(first.size(), second.size());
  const auto breaksOf = [&](ATSUTextLayout layout) {
    std::vector<UniCharArrayOffset> breaks;
    for (UniCharArrayOffset start = 0; start < first.size();) {
      const Break found = breakLine(layout, start, toFixed(60));
      if (found.offset <= start) break;
      breaks.push_back(start = found.offset);
    }
    return breaks;
  };
  ATSUStyle style = sansStyle(12);
  UniCharCount length = kATSUToTextEnd;
  const auto layoutAt = [&](const std::u16string& buffer, bool atCharacters) {
    ATSUTextLayout layout = nullptr;
    EXPECT_EQ(
        ATSUCreateTextLayoutWithTextPtr(reinterpret_cast<ConstUniCharArrayPtr>(buffer.data()), 0,
                                        buffer.size(), buffer.size(), 1, &length, &style, &layout),
        noErr);
    if (atCharacters) {
      setLayoutControl(layout, kATSULineLayoutOptionsTag,
                       ATSLineLayoutOptions{kATSLineBreakToNearestCharacter});
    }
    return layout;
  };
  std::u16string buffer = first;
  for (bool atCharacters : {false, true}) {
    for (bool sameLayout : {false, true}) {
      SCOPED_TRACE(std::string(atCharacters ? "at characters, " : "at words, ") +
                   (sameLayout ? "the same layout, told of the new text" : "a new layout"));
      const std::u16string alone = second;
      ATSUTextLayout layout = layoutAt(alone, atCharacters);
      const std::vector<UniCharArrayOffset> expected = breaksOf(layout);
      ASSERT_EQ(ATSUDisposeTextLayout(layout), noErr);

      buffer = first;
      layout = layoutAt(buffer, atCharacters);
      ASSERT_NE(breaksOf(layout), expected);
      buffer = second;
      if (sameLayout) {
        ASSERT_EQ(ATSUSetTextPointerLocation(layout,
                                             reinterpret_cast<ConstUniCharArrayPtr>(buffer.data()),
                                             0, buffer.size(), buffer.size()),
                  noErr);
      } else {
        ASSERT_EQ(ATSUDisposeTextLayout(layout), noErr);
        layout = layoutAt(buffer, atCharacters);
      }
      EXPECT_EQ(breaksOf(layout), expected);
      ASSERT_EQ(ATSUDisposeTextLayout(layout), noErr);
    }
  }
}
