/*
 * Gives a HarfBuzz font without a vmtx table one advance and one cell top shared by its glyphs,
 * computed from the catalogue's metrics. withVerticalMetrics lays a sub-font over the given font,
 * and HarfBuzz calls the two callbacks here for vertical advances and origins; what they do not
 * override still comes from the parent. The cell travels as the sub-font's data and is freed with
 * it.
 */
#include "atsui/faces/synthesised_vertical_metrics.h"

#include <cmath>
#include <optional>

#include "atsui/faces/font_lookup.h"

namespace platform::atsui {
namespace {

// In font units: the advance down the line and the top of each glyph's cell
// above its baseline.
struct VerticalCell {
  hb_position_t advance;
  hb_position_t top;
};

void cellAdvances(hb_font_t*, void* data, unsigned count, const hb_codepoint_t*, unsigned,
                  hb_position_t* advances, unsigned stride, void*) {
  const auto* cell = static_cast<const VerticalCell*>(data);
  for (unsigned index = 0; index < count; ++index) {
    *advances = -cell->advance;  // y up: down the line
    // stride counts bytes, not elements, so the step is made through char*.
    advances = reinterpret_cast<hb_position_t*>(reinterpret_cast<char*>(advances) + stride);
  }
}

hb_bool_t cellOrigin(hb_font_t* font, void* data, hb_codepoint_t glyph, hb_position_t* x,
                     hb_position_t* y, void*) {
  *x = hb_font_get_glyph_h_advance(font, glyph) / 2;
  *y = static_cast<const VerticalCell*>(data)->top;
  return true;
}

hb_font_funcs_t* cellFunctions() {
  static hb_font_funcs_t* const functions = [] {
    hb_font_funcs_t* made = hb_font_funcs_create();
    hb_font_funcs_set_glyph_v_advances_func(made, cellAdvances, nullptr, nullptr);
    hb_font_funcs_set_glyph_v_origin_func(made, cellOrigin, nullptr, nullptr);
    hb_font_funcs_make_immutable(made);
    return made;
  }();
  return functions;
}

bool hasVerticalMetrics(hb_font_t* font) {
  hb_blob_t* table = hb_face_reference_table(hb_font_get_face(font), HB_TAG('v', 'm', 't', 'x'));
  const bool present = hb_blob_get_length(table) > 0;
  hb_blob_destroy(table);
  return present;
}

}  // namespace

hb_font_t* withVerticalMetrics(hb_font_t* font, ATSUFontID id) {
  if (hasVerticalMetrics(font)) return font;
  const std::optional<ATSFontMetrics> horizontal = fontMetrics(id);
  const std::optional<ATSFontMetrics> vertical = fontVerticalMetrics(id);
  if (!horizontal || !vertical) return font;
  const double unitsPerEm = hb_face_get_upem(hb_font_get_face(font));
  // The metrics are fractions of the em: ascent 0.9 and leading 0.1 at 1000 units per em give a
  // top of 950.
  auto* cell = new VerticalCell{
      static_cast<hb_position_t>(std::lround(vertical->maxAdvanceWidth * unitsPerEm)),
      static_cast<hb_position_t>(
          std::lround((horizontal->ascent + horizontal->leading / 2) * unitsPerEm))};
  hb_font_t* over = hb_font_create_sub_font(font);
  // The sub-font holds its own reference to the parent, which therefore outlives the one given up
  // here.
  hb_font_destroy(font);
  hb_font_set_funcs(over, cellFunctions(), cell,
                    [](void* data) { delete static_cast<VerticalCell*>(data); });
  // A failed creation yields HarfBuzz's immutable empty font, on which hb_font_set_funcs has
  // already freed the cell.
  if (over == hb_font_get_empty()) return nullptr;
  hb_font_make_immutable(over);
  return over;
}

}  // namespace platform::atsui
