// Font matching asked for: the first stretch of a range that its style's
// font cannot draw, and the font that transient font matching would draw it
// with.
#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSUnicodeFonts.h>
#include <PlatformTestControls.h>

#include <algorithm>

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "atsui/faces/hb_font_cache.h"
#include "atsui/layouts/layout_ranges.h"
#include "atsui/lines/face_pieces.h"
#include "framework/allocation_failures.h"

using namespace platform::atsui;

namespace {

// A stretch of text that the run's font cannot draw, and the font that
// draws it instead (kATSUInvalidFontID when none does).
struct Unmatched {
  TextSpan span;
  ATSUFontID font;
};

// Characters that need a glyph of their own: not controls, which are drawn
// as deleted glyphs, nor joiners and selectors, which show nothing.
bool needsGlyph(UChar32 character) {
  return u_charType(character) != U_CONTROL_CHAR &&
         !u_hasBinaryProperty(character, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

// The first stretch of [start, end) the font has no glyph for: from the
// first character it lacks over what follows it lacks too or that attaches
// to it.
std::optional<TextSpan> firstUndrawn(const UniChar* text, size_t start, size_t end,
                                     const HarfBuzzFont& font) {
  const auto* units = reinterpret_cast<const UChar*>(text);
  std::optional<TextSpan> undrawn;
  size_t index = start;
  while (index < end) {
    const size_t at = index;
    UChar32 character = 0;
    U16_NEXT(units, index, end, character);
    const bool lacking =
        needsGlyph(character) && !font.hasGlyphFor(static_cast<hb_codepoint_t>(character));
    if (lacking || (undrawn && attachesToPrevious(character))) {
      if (!undrawn) undrawn = TextSpan{static_cast<UniCharArrayOffset>(at), 0};
      undrawn->end = static_cast<UniCharArrayOffset>(index);
    } else if (undrawn) {
      break;
    }
  }
  return undrawn;
}

// The first stretch of one style run's text its font cannot draw.
std::optional<Unmatched> firstUnmatched(const UniChar* text, const TextSpan& span,
                                        const RunAttributes& run) {
  const HarfBuzzFont runFont = harfBuzzFont(run.fontAndSize.font);
  for (const FacePiece& piece : piecesByFace(text, span.start, span.end, run)) {
    const std::optional<TextSpan> undrawn = firstUndrawn(text, piece.start, piece.end, runFont);
    if (!undrawn) continue;  // an emoji taken to a colour font that the run's font has too
    if (piece.face.font == run.fontAndSize.font) return Unmatched{*undrawn, kATSUInvalidFontID};
    return Unmatched{
        {static_cast<UniCharArrayOffset>(piece.start), static_cast<UniCharArrayOffset>(piece.end)},
        piece.face.font};
  }
  return std::nullopt;
}

OSStatus matchFonts(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                    ATSUFontID* font, UniCharArrayOffset* changedOffset,
                    UniCharCount* changedLength) {
  LayoutView view;
  if (OSStatus status = viewLayout(layout, &view)) return status;
  const LineInputs& state = view.state();
  const std::optional<TextSpan> span = spanInText(state, start, length);
  if (!span) return kATSUInvalidTextRangeErr;
  if (state.runs.empty()) return kATSUNoStyleRunsAssignedErr;
  for (const StyleRun& run : state.runs) {
    const TextSpan overlap{std::max(span->start, run.start),
                           std::min(span->end, run.start + run.length)};
    if (overlap.start >= overlap.end) continue;
    RunAttributes attributes;
    if (OSStatus status = readRunAttributes(run.style, &attributes)) return status;
    if (const std::optional<Unmatched> unmatched =
            firstUnmatched(state.text, overlap, attributes)) {
      *font = unmatched->font;
      *changedOffset = unmatched->span.start;
      *changedLength = unmatched->span.end - unmatched->span.start;
      return unmatched->font == kATSUInvalidFontID ? kATSUFontsNotMatched : kATSUFontsMatched;
    }
  }
  *font = kATSUInvalidFontID;
  *changedOffset = span->end;
  *changedLength = 0;
  return noErr;
}

}  // namespace

extern "C" {

OSStatus ATSUMatchFontsToText(ATSUTextLayout iTextLayout, UniCharArrayOffset iTextStart,
                              UniCharCount iTextLength, ATSUFontID* oFontID,
                              UniCharArrayOffset* oChangedOffset, UniCharCount* oChangedLength) {
  if (OSStatus forced = PlatformForcedStatus("ATSUMatchFontsToText")) return forced;
  if (oFontID == nullptr || oChangedOffset == nullptr || oChangedLength == nullptr) {
    return paramErr;
  }
  return platform::statusOrMemFull([&] {
    return matchFonts(iTextLayout, iTextStart, iTextLength, oFontID, oChangedOffset,
                      oChangedLength);
  });
}

}  // extern "C"
