// The laid-out glyphs of a range as published glyph records: the glyphs of
// each of its lines (cut at the soft breaks) in turn, in visual order, with
// positions from that line's origin.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSLayoutTypes.h>
#include <ApplicationServices/ATSUnicodeGlyphs.h>
#include <PlatformTestControls.h>

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "atsui/layouts/layout_ranges.h"
#include "atsui/lines/line_truncation.h"
#include "atsui/styles/fallback_styles.h"
#include "atsui/styles/run_attributes.h"
#include "framework/allocation_failures.h"

using namespace platform::atsui;

namespace {

// Works out how a text range is drawn and hands the result to the caller as a flat array of glyph
// records behind a small header. ATSUGetGlyphInfo first has shapeRange snapshot the layout, split
// the range and collect one shaped line per piece. A call without a buffer stops there, since the
// glyph count alone gives the size. Otherwise makeRecords turns the glyphs into records, with
// FlagReader adding flags from the text and styles of that same snapshot, and writeArray copies
// what fits.
constexpr ByteCount kArrayHeader = offsetof(ATSUGlyphInfoArray, glyphs);
static_assert(kArrayHeader == 8, "glyph records start at byte 8");

// Clamps before the cast, because converting a double outside the target's range is undefined.
// Halves round away from zero: 2.5 gives 3, -2.5 gives -3, and 40000 gives 32767.
SInt16 devicePosition(double x) {
  const double rounded = std::round(x);
  if (rounded > std::numeric_limits<SInt16>::max()) return std::numeric_limits<SInt16>::max();
  if (rounded < std::numeric_limits<SInt16>::min()) return std::numeric_limits<SInt16>::min();
  return static_cast<SInt16>(rounded);
}

// The pieces of the range between the soft breaks inside it.
std::vector<TextSpan> linesOf(const SoftBreaks& softBreaks, const TextSpan& range) {
  std::vector<TextSpan> lines;
  UniCharArrayOffset start = range.start;
  for (auto lineBreak = softBreaks.upper_bound(range.start);
       lineBreak != softBreaks.end() && *lineBreak < range.end; ++lineBreak) {
    lines.push_back({start, *lineBreak});
    start = *lineBreak;
  }
  lines.push_back({start, range.end});
  return lines;
}

// What a record takes from its run's style: the style it names, which for a
// run a fallback face drew is the style made for that face, and whether its
// glyphs have imposed widths.
struct RunRecordStyle {
  ATSUStyle style;
  bool imposesWidth;
};

class RecordStyles {
 public:
  OSStatus of(const GlyphRun& run, RunRecordStyle* style) {
    const StyleFacts* facts = nullptr;
    if (OSStatus status = factsOf(run.style, &facts)) return status;
    style->imposesWidth = facts->imposesWidth;
    if (run.font == facts->runFont) {
      style->style = run.style;
      return noErr;
    }
    return fallbackStyle(run.style, run.font, &style->style);
  }

 private:
  struct StyleFacts {
    bool imposesWidth;
    ATSUFontID runFont;  // the face of the style's own font
  };

  OSStatus factsOf(ATSUStyle style, const StyleFacts** facts) {
    auto known = facts_.find(style);
    if (known == facts_.end()) {
      RunAttributes attributes;
      if (OSStatus status = readRunAttributes(style, &attributes)) return status;
      known = facts_
                  .emplace(style, StyleFacts{attributes.imposedWidth.has_value(),
                                             runFaceOf(attributes).font})
                  .first;
    }
    *facts = &known->second;
    return noErr;
  }

  std::map<ATSUStyle, StyleFacts> facts_;
};

// The flags a record takes from its glyph's character: how many units it
// takes and whether it is whitespace.
UInt32 characterFlags(const LineInputs& state, UniCharArrayOffset at) {
  const UniChar* text = state.text;
  const bool pair = U16_IS_LEAD(text[at]) && at + 1 < state.end() && U16_IS_TRAIL(text[at + 1]);
  const UChar32 character = pair ? U16_GET_SUPPLEMENTARY(text[at], text[at + 1]) : text[at];
  UInt32 flags = pair ? 4 : 2;
  if (u_isUWhiteSpace(character)) flags |= kATSGlyphInfoIsWhiteSpace;
  return flags;
}

// The lines of the range, shaped.
struct RangeLines {
  LayoutView view;
  std::vector<std::shared_ptr<const ShapedLine>> lines;
  // Total over all lines; it sizes the answer to a size query and reserves the records.
  size_t glyphCount = 0;
};

OSStatus shapeRange(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                    RangeLines* range) {
  LayoutView& view = range->view;
  if (OSStatus status = viewLayout(layout, &view, WithSoftBreaks::Yes)) return status;
  const std::optional<TextSpan> span = spanInText(view.state(), start, length);
  if (!span) return kATSUInvalidTextRangeErr;
  for (const TextSpan& piece : linesOf(*view.softBreaks, *span)) {
    std::shared_ptr<const ShapedLine> line;
    if (OSStatus status = truncatedLine(view, piece.start, piece.end - piece.start, &line)) {
      return status;
    }
    range->glyphCount += line->glyphCount();
    range->lines.push_back(std::move(line));
  }
  return noErr;
}

OSStatus makeRecords(const RangeLines& range, std::vector<ATSUGlyphInfo>* records) {
  const LineInputs& state = range.view.state();
  RecordStyles styles;
  records->reserve(range.glyphCount);
  for (const auto& line : range.lines) {
    for (const GlyphRun& run : line->runs) {
      RunRecordStyle style{};
      if (OSStatus status = styles.of(run, &style)) return status;
      for (size_t index = run.begin; index < run.end; ++index) {
        const ShapedGlyph& glyph = line->glyphs[index];
        const GlyphPosition& position = line->positions[index];
        ATSUGlyphInfo record{};
        record.glyphID = glyph.id;
        record.layoutFlags = characterFlags(state, glyph.cluster);
        if (style.imposesWidth && position.advance != 0) {
          record.layoutFlags |= kATSGlyphInfoHasImposedWidth;
        }
        record.charIndex = glyph.cluster;
        record.style = style.style;
        // Records are y down.
        record.deltaY = static_cast<Float32>(-position.y);
        record.idealX = static_cast<Float32>(position.drawnX);
        record.screenX = devicePosition(position.drawnX);
        // A caret before the glyph's character stands at its leading edge.
        record.caretX = devicePosition(glyph.rightToLeft ? position.drawnX + position.advance
                                                         : position.drawnX);
        records->push_back(record);
      }
    }
  }
  return noErr;
}

// As many whole records as the buffer holds; *size becomes the bytes used.
OSStatus writeArray(ATSUTextLayout layout, const std::vector<ATSUGlyphInfo>& records,
                    ByteCount* size, ATSUGlyphInfoArray* out) {
  // This check also keeps the unsigned subtraction below from wrapping round.
  if (*size < kArrayHeader) return kATSUOutputBufferTooSmallErr;
  // The division drops a partial record: room for two and a half records gives two, and the call
  // still succeeds.
  const ItemCount count =
      std::min<ItemCount>(records.size(), (*size - kArrayHeader) / sizeof(ATSUGlyphInfo));
  auto* bytes = reinterpret_cast<uint8_t*>(out);
  std::memcpy(bytes + offsetof(ATSUGlyphInfoArray, layout), &layout, sizeof layout);
  std::memcpy(bytes + offsetof(ATSUGlyphInfoArray, numGlyphs), &count, sizeof count);
  // An empty vector's data may be null, which memcpy must not be given even for zero bytes.
  if (count > 0) std::memcpy(bytes + kArrayHeader, records.data(), count * sizeof(ATSUGlyphInfo));
  *size = kArrayHeader + count * sizeof(ATSUGlyphInfo);
  return noErr;
}

}  // namespace

extern "C" OSStatus ATSUGetGlyphInfo(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineStart,
                                     UniCharCount iLineLength, ByteCount* ioBufferSize,
                                     ATSUGlyphInfoArray* oGlyphInfoPtr) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetGlyphInfo")) return forced;
  if (ioBufferSize == nullptr) return paramErr;
  return platform::statusOrMemFull([&]() -> OSStatus {
    RangeLines range;
    if (OSStatus status = shapeRange(iTextLayout, iLineStart, iLineLength, &range)) {
      return status;
    }
    // The incoming size is ignored here, and no records are made, so an error in reading a style's
    // attributes for the flags shows only in the call with a buffer.
    if (oGlyphInfoPtr == nullptr) {
      *ioBufferSize = kArrayHeader + range.glyphCount * sizeof(ATSUGlyphInfo);
      return noErr;
    }
    std::vector<ATSUGlyphInfo> records;
    if (OSStatus status = makeRecords(range, &records)) return status;
    return writeArray(iTextLayout, records, ioBufferSize, oGlyphInfoPtr);
  });
}
