// Vertical metrics for HarfBuzz fonts whose faces have none, as the
// catalogue synthesises them (ATSFontGetVerticalMetrics): each glyph centred
// across the line, advancing down it by the horizontal line height, its em
// box centred in that advance. Shaping down a line then agrees with what the
// catalogue reports, whatever HarfBuzz's own fallback would be.
#pragma once

#include <hb.h>

#include <ApplicationServices/ATSUnicodeTypes.h>

namespace platform::atsui {

// The font (scaled to its units per em) as it is when its face has vertical
// metrics; else a font over it with the catalogue's vertical metrics, which
// takes over the reference given. nullptr when that cannot be made.
hb_font_t* withVerticalMetrics(hb_font_t* font, ATSUFontID id);

}  // namespace platform::atsui
