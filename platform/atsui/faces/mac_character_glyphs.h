// HarfBuzz maps characters with a font's Unicode or symbol cmap only; a font
// that has just a Mac one gets its glyphs through the Mac character set of
// that cmap (ats/mac_character_map.h), so that it shapes as it lays out on
// the Mac.
#pragma once

#include <hb.h>

#include <ApplicationServices/ATSUnicodeTypes.h>

namespace platform::atsui {

// The font as it is when the catalogue's font has no Mac character map; else
// a font over it whose nominal glyphs are the Mac cmap's, which takes over
// the reference given. nullptr when that cannot be made.
hb_font_t* withMacCharacters(hb_font_t* font, ATSUFontID id);

}  // namespace platform::atsui
