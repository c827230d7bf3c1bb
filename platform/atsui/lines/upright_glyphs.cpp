/*
 * Answers from HarfBuzz how far a glyph advances along a line, where its vertical origin lies and
 * which glyph a character takes when set upright.
 */
#include "atsui/lines/upright_glyphs.h"

#include <ApplicationServices/ATSLayoutTypes.h>

namespace platform::atsui {

double lineAdvance(const HarfBuzzFont& font, hb_codepoint_t glyph, bool upright) {
  // HarfBuzz's y runs upward, so advances down the line come out negative; the sign is turned to
  // make forward positive.
  return upright ? -hb_font_get_glyph_v_advance(font.get(), glyph)
                 : hb_font_get_glyph_h_advance(font.get(), glyph);
}

GlyphVector verticalOrigin(const HarfBuzzFont& font, hb_codepoint_t glyph, bool upright) {
  hb_position_t x = 0, y = 0;
  if (upright && glyph != kATSDeletedGlyphcode) {
    hb_font_get_glyph_v_origin(font.get(), glyph, &x, &y);
  }
  return {static_cast<double>(x), static_cast<double>(y)};
}

hb_codepoint_t uprightGlyph(const HarfBuzzFont& font, UChar32 character) {
  hb_codepoint_t nominal = 0;
  if (!font ||
      !hb_font_get_nominal_glyph(font.get(), static_cast<hb_codepoint_t>(character), &nominal)) {
    return 0;
  }
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(&character), 1, 0, 1);
  // Set before the guess, which fills in only what is still unset.
  hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font.get(), buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  // Anything but a single glyph cannot be returned as one, so the nominal glyph stands in.
  const hb_codepoint_t shaped = count == 1 ? infos[0].codepoint : nominal;
  hb_buffer_destroy(buffer);
  return shaped;
}

}  // namespace platform::atsui
