#include "atsui/lines/glyph_orientation.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "atsui/lines/face_pieces.h"

namespace platform::atsui {
namespace {

// Whether shaping the character on its own down a vertical line gives
// another glyph than its horizontal one: the font's vertical form.
bool hasVerticalForm(const HarfBuzzFont& font, UChar32 character) {
  hb_codepoint_t horizontal = 0;
  if (!font ||
      !hb_font_get_nominal_glyph(font.get(), static_cast<hb_codepoint_t>(character), &horizontal)) {
    return false;
  }
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(&character), 1, 0, 1);
  hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font.get(), buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const bool substituted = count == 1 && infos[0].codepoint != horizontal;
  hb_buffer_destroy(buffer);
  return substituted;
}

bool standsUpright(const HarfBuzzFont& font, UChar32 character) {
  switch (u_getIntPropertyValue(character, UCHAR_VERTICAL_ORIENTATION)) {
    case U_VO_UPRIGHT:
    case U_VO_TRANSFORMED_UPRIGHT:
      return true;
    case U_VO_TRANSFORMED_ROTATED:
      return hasVerticalForm(font, character);
    default:
      return false;
  }
}

}  // namespace

std::vector<OrientedPiece> piecesByOrientation(const UniChar* text, size_t start, size_t end,
                                               const HarfBuzzFont& font) {
  std::vector<OrientedPiece> pieces;
  size_t index = start;
  while (index < end) {
    const size_t characterStart = index;
    UChar32 character = 0;
    U16_NEXT(reinterpret_cast<const UChar*>(text), index, end, character);
    const bool upright = !pieces.empty() && attachesToPrevious(character)
                             ? pieces.back().upright
                             : standsUpright(font, character);
    if (pieces.empty() || pieces.back().upright != upright) {
      pieces.push_back({characterStart, index, upright});
    } else {
      pieces.back().end = index;
    }
  }
  return pieces;
}

}  // namespace platform::atsui
