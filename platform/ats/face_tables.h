// Whether the tables an sfnt face is laid out and drawn from read as what
// they are. FreeType opens a face whose maxp, hhea or hmtx have been
// overwritten (it clamps what it must), and then gives its glyphs advances
// of garbage or none at all; such a face is not taken into the catalogue.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::ats {

// True for a face of another format than sfnt; for an sfnt face, a head
// table with its magic number and an em of 16 to 16384 units, a maxp of a
// known version, and (for faces with outlines) an hhea whose number of
// metrics fits the glyphs and an hmtx that holds them.
bool tablesRead(FT_Face face);

}  // namespace platform::ats
