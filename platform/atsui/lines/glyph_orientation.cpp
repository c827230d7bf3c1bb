#include "atsui/lines/glyph_orientation.h"

#include <unordered_map>

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "atsui/lines/face_pieces.h"
#include "atsui/lines/upright_glyphs.h"

namespace platform::atsui {
namespace {

// Whether the font has a vertical form for the character: shaped down a
// vertical line it takes another glyph than its horizontal one.
bool hasVerticalForm(const HarfBuzzFont& font, UChar32 character) {
  hb_codepoint_t horizontal = 0;
  if (!font ||
      !hb_font_get_nominal_glyph(font.get(), static_cast<hb_codepoint_t>(character), &horizontal)) {
    return false;
  }
  return uprightGlyph(font, character) != horizontal;
}

// Whether the font has a vertical form for the character, remembered by the
// thread: brackets and long vowel marks come often. Font IDs are not reused.
bool hasVerticalFormKept(const HarfBuzzFont& font, ATSUFontID id, UChar32 character) {
  constexpr size_t kKeptAnswers = 4096;
  thread_local std::unordered_map<uint64_t, bool> kept;
  const uint64_t key = (uint64_t{id} << 32) | static_cast<uint32_t>(character);
  if (auto found = kept.find(key); found != kept.end()) return found->second;
  if (kept.size() >= kKeptAnswers) kept.clear();
  return kept[key] = hasVerticalForm(font, character);
}

bool standsUpright(const HarfBuzzFont& font, ATSUFontID id, UChar32 character) {
  switch (u_getIntPropertyValue(character, UCHAR_VERTICAL_ORIENTATION)) {
    case U_VO_UPRIGHT:
    case U_VO_TRANSFORMED_UPRIGHT:
      return true;
    case U_VO_TRANSFORMED_ROTATED:
      return hasVerticalFormKept(font, id, character);
    default:
      return false;
  }
}

}  // namespace

std::vector<OrientedPiece> piecesByOrientation(const UniChar* text, size_t start, size_t end,
                                               ATSUFontID font) {
  const HarfBuzzFont shaping = harfBuzzFont(font);
  std::vector<OrientedPiece> pieces;
  size_t index = start;
  while (index < end) {
    const size_t characterStart = index;
    UChar32 character = 0;
    U16_NEXT(reinterpret_cast<const UChar*>(text), index, end, character);
    const bool upright = !pieces.empty() && attachesToPrevious(character)
                             ? pieces.back().upright
                             : standsUpright(shaping, font, character);
    if (pieces.empty() || pieces.back().upright != upright) {
      pieces.push_back({characterStart, index, upright});
    } else {
      pieces.back().end = index;
    }
  }
  return pieces;
}

}  // namespace platform::atsui
