// cairo draws a glyph that FreeType cannot load (of a damaged font) as
// nothing and says nothing; drawing and measuring the ink check first that
// each glyph they are given loads.
#pragma once

#include <vector>

#include <cairo.h>

#include <ApplicationServices/ATSUnicodeTypes.h>

namespace platform::atsui {

// noErr when every glyph of the font loads; kATSULowLevelErr when one does
// not, kATSUInvalidFontErr when the font cannot be used. Each glyph is
// loaded once (its design box is kept) and known to load from then on.
OSStatus checkGlyphsLoad(ATSUFontID font, const std::vector<cairo_glyph_t>& glyphs);

}  // namespace platform::atsui
