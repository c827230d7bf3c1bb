// How glyphs stand in a vertical line: upright ones advance down it by
// their vertical advances, with their own origins off the line's centre;
// the others advance along it on their side by their horizontal ones.
#pragma once

#include <hb.h>
#include <unicode/umachine.h>

#include "atsui/faces/hb_font_cache.h"
#include "atsui/styles/glyph_matrix.h"

namespace platform::atsui {

// A glyph's offset or advance in its own (y up) space.
struct GlyphVector {
  double x;
  double y;
};

// The vector through the glyph transform, then into the line: an upright
// glyph's down is the line's forward and its right the line's up. Inline:
// every glyph of every line passes through it.
inline GlyphVector intoLine(const GlyphMatrix& m, GlyphVector v, bool upright) {
  const GlyphVector t{m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y};
  return upright ? GlyphVector{-t.y, t.x} : t;
}

// How far the glyph advances along the line, in font units.
double lineAdvance(const HarfBuzzFont& font, hb_codepoint_t glyph, bool upright);

// Where an upright glyph's vertical origin (the top of its cell, on the
// line's centre) lies from its own origin, in font units; nothing for the
// others.
GlyphVector verticalOrigin(const HarfBuzzFont& font, hb_codepoint_t glyph, bool upright);

// The glyph the character takes shaped on its own down a vertical line:
// the font's vertical form, else its nominal glyph; 0 when it has none.
hb_codepoint_t uprightGlyph(const HarfBuzzFont& font, UChar32 character);

}  // namespace platform::atsui
