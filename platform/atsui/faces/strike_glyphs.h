// Glyphs of faces made of bitmap strikes alone, without outlines (colour
// emoji in CBDT or sbix): FreeType loads them from a strike, in pixels of the
// strike's size, and cairo scales the strike's bitmap to the size drawn.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::atsui {

// Whether the face has bitmap strikes and no outlines.
bool hasStrikesOnly(FT_Face face);

// Selects the strike nearest to pixelsPerEm, as cairo does for drawing at
// that size, and loads the glyph from it in colour; *strikePixelsPerEm is
// the strike's size. FreeType's error, or 0.
FT_Error loadStrikeGlyph(FT_Face face, FT_UInt glyph, double pixelsPerEm,
                         double* strikePixelsPerEm);

}  // namespace platform::atsui
