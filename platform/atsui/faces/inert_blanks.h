// Blank glyphs that shaping text of a script never looks at: a glyph that
// draws nothing and that none of the substitutions or positionings its font
// may apply to that script reads, before, after or as its input. Text of
// the script either side of one shapes into the same glyphs, at the same
// places, whether it is shaped together with the blank or apart from it.
#pragma once

#include <optional>

#include <hb.h>

#include <ApplicationServices/ATSUnicodeTypes.h>

namespace platform::atsui {

struct BlankAdvance {
  hb_position_t advance;  // in font units
  unsigned unitsPerEm;
};

// The advance of the font's glyph for the character when that glyph is
// blank and inert in text of the script (HB_SCRIPT_INVALID: of none, as
// HarfBuzz shapes text without letters); nullopt when it is not, or the font
// has no glyph for it. What a font's lookups read is found once per script
// and kept while the font is in the catalogue.
std::optional<BlankAdvance> inertBlankAdvance(ATSUFontID font, UTF32Char character,
                                              hb_script_t script);

}  // namespace platform::atsui
