// Text layouts checked against HarfBuzz and ICU read directly: random text
// (scripts, marks, controls, emoji, bidi controls), random runs of the pinned
// fonts and sizes, random widths, directions and fallback. Each line ends at
// an ICU line break opportunity (or, when not even its first word fits, at a
// character boundary before the first one); each line's glyph IDs and
// positions are HarfBuzz's shaping of its runs, cut into ICU's bidi runs of
// the line in its paragraph and where scripts change, in the runs' fonts;
// and the layout answers exactly the same again after unrelated layouts and
// a font activation. Any difference aborts.
#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include "fuzz_input.h"

namespace {

struct PinnedFont {
  const char* postScriptName;
  const char* file;
};
const PinnedFont kFonts[] = {
    {"DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"DejaVuSans-Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"DejaVuSerif", "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"},
    {"DejaVuSansMono", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"},
    {"FreeSerif", "/usr/share/fonts/opentype/freefont/FreeSerif.otf"},
    {"FreeSans", "/usr/share/fonts/opentype/freefont/FreeSans.otf"},
    {"FreeMono", "/usr/share/fonts/opentype/freefont/FreeMono.otf"},
};
constexpr size_t kFontCount = std::size(kFonts);
const double kSizes[] = {7, 9, 12, 13.5, 24, 37.25};

// Characters the text is made of: Latin with ligatures and kerning pairs,
// digits, spaces, Hebrew, Arabic, Devanagari conjuncts, Thai, Greek with
// marks, CJK (no pinned font has it), emoji with joiners, selectors and skin
// tones, flags, breaking and other controls, and the bidi controls.
const char32_t kPalette[] = {
    'a',     'f',    'i',     'l',    'o',    'A',     'V',     'T',     'W',    'y',    '.',
    ',',     '-',    '(',     ')',    '1',    '2',     ' ',     ' ',     ' ',    0x00A0, 0x2009,
    0x05D0,  0x05D1, 0x05E9,  0x05B4, 0x0627, 0x0644,  0x0645,  0x0661,  0x064E, 0x0915, 0x094D,
    0x0937,  0x093F, 0x0E01,  0x0E31, 0x0E32, 0x03B1,  0x0301,  0x0308,  0x4E2D, 0x3002, 0x1F600,
    0x1F468, 0x200D, 0x1F469, 0xFE0F, 0xFE0E, 0x1F3FD, 0x1F1EF, 0x1F1F5, 0x20E3, '\n',   '\r',
    0x2028,  0x2029, 0x0001,  0x001F, 0x200B, 0x00AD,  0x202A,  0x202B,  0x202C, 0x202D, 0x202E,
    0x2066,  0x2067, 0x2068,  0x2069, 0x200E, 0x200F,  0x061C};

// Hard breaks, tabs and soft hyphens change what is drawn at a line's end
// or where a glyph stands beyond shaping; lines that hold them are not
// compared with HarfBuzz.
bool isUnshapedControl(UniChar unit) {
  return unit == 0x0009 || unit == 0x00AD;
}

// The characters the engine draws as deleted glyphs without advance.
bool isInvisibleControl(UniChar unit) {
  if (unit == 0x0009) return false;
  return u_charType(unit) == U_CONTROL_CHAR || unit == 0x2028 || unit == 0x2029;
}

// A style run: its length in UTF-16 units and the pinned font and size.
struct Run {
  UniCharCount length;
  size_t font;
  double size;
};

struct Case {
  std::u16string text;
  std::vector<Run> runs;
  double width;
  bool rightToLeft;
  bool fallback;
};

// The case being checked, told with a failure.
const Case* checked = nullptr;

[[noreturn]] void fail(const char* what, size_t at) {
  std::fprintf(stderr, "layout differential: %s (at %zu)\n", what, at);
  if (checked != nullptr) {
    std::fprintf(stderr, "text:");
    for (const char16_t unit : checked->text) std::fprintf(stderr, " %04X", unsigned{unit});
    std::fprintf(stderr, "\nruns:");
    for (const Run& run : checked->runs) {
      std::fprintf(stderr, " %u %s %g;", unsigned{run.length}, kFonts[run.font].postScriptName,
                   run.size);
    }
    std::fprintf(stderr, "\nwidth %g, %s, fallback %s\n", checked->width,
                 checked->rightToLeft ? "right to left" : "left to right",
                 checked->fallback ? "on" : "off");
  }
  std::abort();
}

struct Oracle {
  hb_face_t* face = nullptr;
  hb_font_t* font = nullptr;
  unsigned upem = 0;
};

class Oracles {
 public:
  Oracles() {
    for (size_t index = 0; index < kFontCount; ++index) {
      hb_blob_t* blob = hb_blob_create_from_file(kFonts[index].file);
      Oracle& oracle = oracles_[index];
      oracle.face = hb_face_create(blob, 0);
      hb_blob_destroy(blob);
      oracle.font = hb_font_create(oracle.face);
      oracle.upem = hb_face_get_upem(oracle.face);
      hb_font_set_scale(oracle.font, static_cast<int>(oracle.upem), static_cast<int>(oracle.upem));
      CFStringRef name =
          CFStringCreateWithCString(nullptr, kFonts[index].postScriptName, kCFStringEncodingASCII);
      ids_[index] = ATSFontFindFromPostScriptName(name, kATSOptionFlagsDefault);
      CFRelease(name);
      if (ids_[index] == 0) fail("a pinned font is missing", index);
    }
    std::ifstream in(kFonts[3].file, std::ios::binary);
    activated_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const Oracle& operator[](size_t index) const { return oracles_[index]; }
  ATSUFontID id(size_t index) const { return ids_[index]; }
  const std::string& activationImage() const { return activated_; }

 private:
  Oracle oracles_[kFontCount];
  ATSUFontID ids_[kFontCount] = {};
  std::string activated_;
};

const Oracles& oracles() {
  static const Oracles* const all = new Oracles;  // never destroyed
  return *all;
}

Case caseFrom(FuzzInput& in) {
  Case made;
  const size_t characters = 1 + in.pick(64);
  std::vector<size_t> characterEnds;
  for (size_t index = 0; index < characters; ++index) {
    const char32_t character = kPalette[in.pick(std::size(kPalette))];
    if (character > 0xFFFF) {
      made.text.push_back(static_cast<char16_t>(U16_LEAD(character)));
      made.text.push_back(static_cast<char16_t>(U16_TRAIL(character)));
    } else {
      made.text.push_back(static_cast<char16_t>(character));
    }
    characterEnds.push_back(made.text.size());
  }
  // Up to four runs, each of whole characters; the last reaches the text's
  // end.
  size_t start = 0, next = 0;
  while (next < characters) {
    const size_t last = made.runs.size() == 3
                            ? characters - 1
                            : std::min(characters - 1, next + in.pick(characters));
    const size_t end = characterEnds[last];
    made.runs.push_back({static_cast<UniCharCount>(end - start), in.pick(kFontCount),
                         kSizes[in.pick(std::size(kSizes))]});
    start = end;
    next = last + 1;
  }
  made.width = in.byte() < 32 ? 32000 : 1 + in.pick(600);
  made.rightToLeft = in.byte() < 64;
  made.fallback = in.byte() < 64;
  return made;
}

struct Objects {
  std::vector<ATSUStyle> styles;
  ATSUTextLayout layout = nullptr;
  ~Objects() {
    if (layout != nullptr) ATSUDisposeTextLayout(layout);
    for (ATSUStyle style : styles) ATSUDisposeStyle(style);
  }
};

template <typename T>
void setControl(ATSUTextLayout layout, ATSUAttributeTag tag, T value) {
  const ByteCount size = sizeof value;
  ATSUAttributeValuePtr pointer = &value;
  if (ATSUSetLayoutControls(layout, 1, &tag, &size, &pointer) != noErr) fail("a control", tag);
}

// The layout of the case; nullptr when a call fails, which it must not.
void makeLayout(const Case& c, Objects* objects) {
  std::vector<UniCharCount> lengths;
  for (const Run& run : c.runs) {
    ATSUStyle style = nullptr;
    if (ATSUCreateStyle(&style) != noErr) fail("a style", 0);
    objects->styles.push_back(style);
    const ATSUFontID font = oracles().id(run.font);
    const Fixed size = static_cast<Fixed>(run.size * 65536);
    const ATSUAttributeTag tags[] = {kATSUFontTag, kATSUSizeTag};
    const ByteCount sizes[] = {sizeof font, sizeof size};
    ATSUAttributeValuePtr values[] = {const_cast<ATSUFontID*>(&font), const_cast<Fixed*>(&size)};
    if (ATSUSetAttributes(style, 2, tags, sizes, values) != noErr) fail("attributes", 0);
    lengths.push_back(run.length);
  }
  if (ATSUCreateTextLayoutWithTextPtr(reinterpret_cast<ConstUniCharArrayPtr>(c.text.data()), 0,
                                      c.text.size(), c.text.size(), lengths.size(), lengths.data(),
                                      objects->styles.data(), &objects->layout) != noErr) {
    fail("a layout", 0);
  }
  setControl(objects->layout, kATSULineWidthTag, static_cast<ATSUTextMeasurement>(c.width * 65536));
  setControl(objects->layout, kATSULineDirectionTag,
             static_cast<Boolean>(c.rightToLeft ? kATSURightToLeftBaseDirection
                                                : kATSULeftToRightBaseDirection));
  if (ATSUSetTransientFontMatching(objects->layout, c.fallback) != noErr) fail("matching", 0);
}

// The lines BreakLine gives, as soft breaks, up to the first line whose
// first character is wider than the width (BreakLine then answers its start).
std::vector<UniCharArrayOffset> breakLines(const Case& c, ATSUTextLayout layout) {
  std::vector<UniCharArrayOffset> ends;
  UniCharArrayOffset start = 0;
  while (start < c.text.size()) {
    UniCharArrayOffset next = 0;
    const OSStatus status = ATSUBreakLine(layout, start, kATSUUseLineControlWidth, true, &next);
    if (status != noErr && status != kATSULineBreakInWord) fail("BreakLine", start);
    if (next == start) break;
    if (next < start || next > c.text.size()) fail("a line that goes back", start);
    ends.push_back(next);
    start = next;
  }
  return ends;
}

struct IcuBoundaries {
  explicit IcuBoundaries(const std::u16string& text, UBreakIteratorType type) {
    UErrorCode error = U_ZERO_ERROR;
    iterator = ubrk_open(type, "", reinterpret_cast<const UChar*>(text.data()),
                         static_cast<int32_t>(text.size()), &error);
    if (U_FAILURE(error)) fail("ICU's break iterator", 0);
  }
  ~IcuBoundaries() { ubrk_close(iterator); }
  bool at(size_t offset) const { return ubrk_isBoundary(iterator, static_cast<int32_t>(offset)); }
  size_t after(size_t offset) const {
    return static_cast<size_t>(ubrk_following(iterator, static_cast<int32_t>(offset)));
  }
  UBreakIterator* iterator;
};

// Whether a paragraph ends just before offset: after a hard break (CR LF
// as one).
bool endsParagraph(const std::u16string& text, size_t offset) {
  if (offset == 0 || offset >= text.size()) return true;
  const char16_t before = text[offset - 1];
  if (before == '\r') return text[offset] != '\n';
  return before == '\n' || before == 0x000B || before == 0x000C || before == 0x0085 ||
         before == 0x2028 || before == 0x2029;
}

// Each line ends at a line break opportunity, or inside its first word at a
// character boundary; no line reaches past a mandatory break.
void checkLineEnds(const Case& c, const std::vector<UniCharArrayOffset>& ends) {
  const IcuBoundaries lines(c.text, UBRK_LINE), characters(c.text, UBRK_CHARACTER);
  UniCharArrayOffset start = 0;
  for (const UniCharArrayOffset end : ends) {
    const size_t firstOpportunity = lines.after(start);
    if (end > firstOpportunity && !lines.at(end)) fail("a line ends between words", end);
    if (end < firstOpportunity && !characters.at(end)) fail("a line ends inside a cluster", end);
    for (size_t index = start + 1; index < end; ++index) {
      if (endsParagraph(c.text, index)) fail("a line runs past a hard break", index - 1);
    }
    start = end;
  }
}

struct ExpectedGlyph {
  hb_codepoint_t glyph;
  size_t offset;
  double x;
  double y;
};

// The visual runs of the line [start, end) (in the line's text) as ICU
// orders it as a line of its bidi paragraph, which only paragraph
// separators (bidi class B, CR LF as one) end; nullopt for a line that
// reaches past it.
std::optional<std::vector<std::pair<size_t, size_t>>> bidiRuns(const Case& c, size_t start,
                                                               size_t end,
                                                               std::vector<bool>* reversed) {
  const auto separates = [&](size_t index) {
    return u_charDirection(c.text[index]) == U_BLOCK_SEPARATOR &&
           !(c.text[index] == '\r' && index + 1 < c.text.size() && c.text[index + 1] == '\n');
  };
  size_t paragraph = start, paragraphEnd = start;
  while (paragraph > 0 && !separates(paragraph - 1)) --paragraph;
  while (paragraphEnd < c.text.size() && !separates(paragraphEnd)) ++paragraphEnd;
  paragraphEnd = std::min(paragraphEnd + 1, c.text.size());
  if (end > paragraphEnd) return std::nullopt;
  UErrorCode error = U_ZERO_ERROR;
  UBiDi* bidi = ubidi_open();
  UBiDi* line = ubidi_open();
  ubidi_setPara(bidi, reinterpret_cast<const UChar*>(c.text.data() + paragraph),
                static_cast<int32_t>(paragraphEnd - paragraph),
                c.rightToLeft ? UBIDI_RTL : UBIDI_LTR, nullptr, &error);
  ubidi_setLine(bidi, static_cast<int32_t>(start - paragraph),
                static_cast<int32_t>(end - paragraph), line, &error);
  const int32_t count = ubidi_countRuns(line, &error);
  if (U_FAILURE(error)) fail("ICU's bidi", start);
  std::vector<std::pair<size_t, size_t>> runs;
  for (int32_t index = 0; index < count; ++index) {
    int32_t runStart = 0, runLength = 0;
    reversed->push_back(ubidi_getVisualRun(line, index, &runStart, &runLength) == UBIDI_RTL);
    runs.emplace_back(static_cast<size_t>(runStart), static_cast<size_t>(runStart + runLength));
  }
  ubidi_close(line);
  ubidi_close(bidi);
  return runs;
}

// The script each unit of a paragraph is shaped in. A character of a script
// of its own has it; the others (common and inherited characters, and those
// of no known script) have the script before them in the paragraph, or at
// its start the first one after them; a closing bracket has the script of
// the opening one it closes (paired as the bidi algorithm pairs them, 63
// deep at most). Han, kana and bopomofo go on in each other's runs. A
// paragraph of none is common.
std::vector<hb_script_t> paragraphScripts(const UChar* text, size_t length) {
  constexpr hb_script_t kNone = HB_SCRIPT_INVALID;
  const auto ownScript = [](UChar32 character) {
    UErrorCode error = U_ZERO_ERROR;
    const UScriptCode code = uscript_getScript(character, &error);
    if (code <= USCRIPT_INHERITED || code == USCRIPT_UNKNOWN) return kNone;
    return hb_script_from_string(uscript_getShortName(code), -1);
  };
  std::vector<hb_script_t> scripts(length, kNone);
  std::vector<std::pair<UChar32, size_t>> open;  // opening bracket, its unit
  hb_script_t current = kNone;
  for (size_t index = 0; index < length;) {
    const size_t start = index;
    UChar32 character = 0;
    U16_NEXT(text, index, length, character);
    hb_script_t script = ownScript(character);
    const int bracket = u_getIntPropertyValue(character, UCHAR_BIDI_PAIRED_BRACKET_TYPE);
    if (bracket == U_BPT_CLOSE) {
      const UChar32 opening = u_getBidiPairedBracket(character);
      const auto match = std::find_if(open.rbegin(), open.rend(),
                                      [&](const auto& each) { return each.first == opening; });
      if (match != open.rend()) {
        script = scripts[match->second];
        open.erase(std::prev(match.base()), open.end());
      }
    }
    if (script != kNone && current == kNone)
      std::fill(scripts.begin(), scripts.begin() + start, script);
    const auto ideographic = [](hb_script_t each) {
      return each == HB_SCRIPT_HAN || each == HB_SCRIPT_HIRAGANA || each == HB_SCRIPT_KATAKANA ||
             each == HB_SCRIPT_BOPOMOFO;
    };
    if (script != kNone && !(ideographic(script) && ideographic(current))) current = script;
    std::fill(scripts.begin() + start, scripts.begin() + index, current);
    if (bracket == U_BPT_OPEN && open.size() < 63) open.emplace_back(character, start);
  }
  if (current == kNone) std::fill(scripts.begin(), scripts.end(), HB_SCRIPT_COMMON);
  return scripts;
}

// The line [start, end) as HarfBuzz shapes it: its bidi runs cut where the
// font or size or the script changes, each shaped with the line as context,
// placed one after the other.
std::optional<std::vector<ExpectedGlyph>> shapeLine(const Case& c, size_t start, size_t end) {
  // The run of each unit, runs of one font and size taken as one.
  std::vector<size_t> runOf(c.text.size());
  size_t at = 0;
  for (size_t index = 0; index < c.runs.size(); ++index) {
    for (UniCharCount unit = 0; unit < c.runs[index].length; ++unit) runOf[at++] = index;
  }
  const auto sameShaping = [&](size_t a, size_t b) {
    return c.runs[a].font == c.runs[b].font && c.runs[a].size == c.runs[b].size;
  };
  const auto* line = reinterpret_cast<const UChar*>(c.text.data() + start);
  const size_t length = end - start;
  // The scripts of the line's characters in their paragraph, from the
  // line's start.
  size_t paragraph = start, paragraphEnd = end;
  while (paragraph > 0 && !endsParagraph(c.text, paragraph)) --paragraph;
  while (paragraphEnd < c.text.size() && !endsParagraph(c.text, paragraphEnd)) ++paragraphEnd;
  std::vector<hb_script_t> scripts = paragraphScripts(
      reinterpret_cast<const UChar*>(c.text.data() + paragraph), paragraphEnd - paragraph);
  scripts.erase(scripts.begin(), scripts.begin() + (start - paragraph));
  std::vector<bool> reversed;
  const auto visual = bidiRuns(c, start, end, &reversed);
  if (!visual) return std::nullopt;
  const auto& runs = *visual;
  std::vector<ExpectedGlyph> glyphs;
  double pen = 0;
  for (size_t bidi = 0; bidi < runs.size(); ++bidi) {
    std::vector<std::pair<size_t, size_t>> pieces;
    for (size_t index = runs[bidi].first; index < runs[bidi].second; ++index) {
      if (pieces.empty() || !sameShaping(runOf[start + index], runOf[start + index - 1]) ||
          scripts[index] != scripts[index - 1]) {
        pieces.emplace_back(index, index + 1);
      } else {
        pieces.back().second = index + 1;
      }
    }
    if (reversed[bidi]) std::reverse(pieces.begin(), pieces.end());
    for (const auto& [pieceStart, pieceEnd] : pieces) {
      const Run& run = c.runs[runOf[start + pieceStart]];
      const Oracle& oracle = oracles()[run.font];
      hb_buffer_t* buffer = hb_buffer_create();
      hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(line), static_cast<int>(length),
                          static_cast<unsigned>(pieceStart),
                          static_cast<int>(pieceEnd - pieceStart));
      hb_buffer_set_direction(buffer, reversed[bidi] ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
      hb_buffer_set_script(buffer, scripts[pieceStart]);
      hb_buffer_guess_segment_properties(buffer);
      hb_shape(oracle.font, buffer, nullptr, 0);
      unsigned count = 0;
      const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
      const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
      const double scale = run.size / oracle.upem;
      for (unsigned index = 0; index < count; ++index) {
        const bool invisible = isInvisibleControl(line[infos[index].cluster]);
        glyphs.push_back({invisible ? hb_codepoint_t{kATSDeletedGlyphcode} : infos[index].codepoint,
                          start + infos[index].cluster, pen + positions[index].x_offset * scale,
                          positions[index].y_offset * scale});
        if (!invisible) pen += positions[index].x_advance * scale;
      }
      hb_buffer_destroy(buffer);
    }
  }
  return glyphs;
}

std::vector<ATSUGlyphInfo> glyphRecords(ATSUTextLayout layout, size_t start, size_t end) {
  ByteCount size = 0;
  if (ATSUGetGlyphInfo(layout, start, end - start, &size, nullptr) != noErr) fail("size", start);
  std::vector<uint8_t> buffer(size);
  if (ATSUGetGlyphInfo(layout, start, end - start, &size,
                       reinterpret_cast<ATSUGlyphInfoArray*>(buffer.data())) != noErr) {
    fail("glyph records", start);
  }
  ItemCount count = 0;
  std::memcpy(&count, buffer.data() + 4, sizeof count);
  std::vector<ATSUGlyphInfo> records(count);
  if (count > 0) std::memcpy(records.data(), buffer.data() + 8, count * sizeof(ATSUGlyphInfo));
  return records;
}

void checkShaping(const Case& c, ATSUTextLayout layout, size_t start, size_t end) {
  for (size_t index = start; index < end; ++index) {
    if (isUnshapedControl(c.text[index])) return;
  }
  const std::optional<std::vector<ExpectedGlyph>> shaped = shapeLine(c, start, end);
  if (!shaped) return;
  const std::vector<ExpectedGlyph>& expected = *shaped;
  const std::vector<ATSUGlyphInfo> records = glyphRecords(layout, start, end);
  const auto tell = [&](const char* what, size_t at) {
    std::fprintf(stderr, "line [%zu, %zu): glyph, character, x as laid out, as shaped\n", start,
                 end);
    for (size_t index = 0; index < std::max(records.size(), expected.size()); ++index) {
      if (index < records.size()) {
        std::fprintf(stderr, "  %5u %3u %9.3f", unsigned{records[index].glyphID},
                     unsigned{records[index].charIndex}, records[index].idealX - records[0].idealX);
      } else {
        std::fprintf(stderr, "  %19s", "");
      }
      if (index < expected.size()) {
        std::fprintf(stderr, " | %5u %3zu %9.3f", unsigned{expected[index].glyph},
                     expected[index].offset, expected[index].x - expected[0].x);
      }
      std::fprintf(stderr, "\n");
    }
    fail(what, at);
  };
  if (records.size() != expected.size()) tell("the line's glyph count", start);
  for (size_t index = 0; index < records.size(); ++index) {
    const ATSUGlyphInfo& record = records[index];
    const ExpectedGlyph& glyph = expected[index];
    if (record.glyphID != glyph.glyph) tell("a glyph", record.charIndex);
    if (record.charIndex != glyph.offset) tell("a glyph's character", record.charIndex);
    // Records hold floats, as precise as far from the origin the line
    // stands in its width.
    const double x = record.idealX - records[0].idealX, expectedX = glyph.x - expected[0].x;
    const double precision =
        1e-3 + 2.5e-7 * (std::fabs(record.idealX) + std::fabs(records[0].idealX));
    if (std::fabs(x - expectedX) > precision) {
      tell("a glyph's place along the line", record.charIndex);
    }
    if (std::fabs(record.deltaY + glyph.y) > 1e-3) tell("a glyph's place across", record.charIndex);
  }
}

// What the layout answers about one line: its glyph records and its
// measurements.
struct LineAnswers {
  std::vector<ATSUGlyphInfo> records;
  ATSUTextMeasurement measures[4] = {};
  bool operator==(const LineAnswers& other) const {
    return records.size() == other.records.size() &&
           std::memcmp(records.data(), other.records.data(),
                       records.size() * sizeof(ATSUGlyphInfo)) == 0 &&
           std::memcmp(measures, other.measures, sizeof measures) == 0;
  }
};

std::vector<LineAnswers> answers(ATSUTextLayout layout,
                                 const std::vector<UniCharArrayOffset>& ends) {
  std::vector<LineAnswers> all;
  UniCharArrayOffset start = 0;
  for (const UniCharArrayOffset end : ends) {
    LineAnswers line;
    line.records = glyphRecords(layout, start, end);
    ATSUTextMeasurement* measures = line.measures;
    if (ATSUMeasureText(layout, start, end - start, &measures[0], &measures[1], &measures[2],
                        &measures[3]) != noErr) {
      fail("MeasureText", start);
    }
    all.push_back(std::move(line));
    start = end;
  }
  return all;
}

// The line whose answers changed, both times.
[[noreturn]] void tellChange(const LineAnswers& first, const LineAnswers& again, size_t start) {
  std::fprintf(stderr, "line from %zu: glyph, character, x first | again\n", start);
  for (size_t index = 0; index < std::max(first.records.size(), again.records.size()); ++index) {
    for (const LineAnswers* reading : {&first, &again}) {
      if (index < reading->records.size()) {
        const ATSUGlyphInfo& record = reading->records[index];
        std::fprintf(stderr, "  %5u %3u %9.3f", unsigned{record.glyphID},
                     unsigned{record.charIndex}, record.idealX);
      } else {
        std::fprintf(stderr, "  %19s", "");
      }
    }
    std::fprintf(stderr, "\n");
  }
  std::fprintf(stderr, "  width %.4f | %.4f\n", first.measures[1] / 65536.0,
               again.measures[1] / 65536.0);
  fail("the same layout answered differently", start);
}

// Unrelated layouts laid out and measured, and a font activated from
// memory and let go, between two readings of the same layout.
void disturb(FuzzInput& in) {
  ATSFontContainerRef container = 0;
  const std::string& image = oracles().activationImage();
  ATSFontActivateFromMemory(const_cast<char*>(image.data()), image.size(), kATSFontContextLocal,
                            kATSFontFormatUnspecified, nullptr, kATSOptionFlagsDefault, &container);
  for (int index = 0; index < 3; ++index) {
    const Case other = caseFrom(in);
    checked = &other;
    Objects objects;
    makeLayout(other, &objects);
    for (const UniCharArrayOffset end : breakLines(other, objects.layout)) {
      ATSUTextMeasurement after = 0;
      ATSUMeasureText(objects.layout, 0, end, nullptr, &after, nullptr, nullptr);
    }
  }
  if (container != 0) ATSFontDeactivate(container, nullptr, kATSOptionFlagsDefault);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const UInt32 liveAtStart = (oracles(), PlatformLiveObjectCount(nullptr));
  FuzzInput in(data, size);
  const Case c = caseFrom(in);
  checked = &c;
  {
    Objects objects;
    makeLayout(c, &objects);
    const std::vector<UniCharArrayOffset> ends = breakLines(c, objects.layout);
    checkLineEnds(c, ends);
    if (!c.fallback) {
      UniCharArrayOffset start = 0;
      for (const UniCharArrayOffset end : ends) {
        checkShaping(c, objects.layout, start, end);
        start = end;
      }
    }
    const std::vector<LineAnswers> first = answers(objects.layout, ends);
    checked = nullptr;
    disturb(in);
    checked = &c;
    const std::vector<LineAnswers> again = answers(objects.layout, ends);
    for (size_t line = 0; line < ends.size(); ++line) {
      if (!(again[line] == first[line]))
        tellChange(first[line], again[line], line == 0 ? 0 : ends[line - 1]);
    }
  }
  if (PlatformLiveObjectCount(nullptr) != liveAtStart) fail("objects left alive", 0);
  checked = nullptr;
  return 0;
}
