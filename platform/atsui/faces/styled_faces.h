// The face a run's glyphs come from when its style asks for bold or italic:
// the family's own face for it where the catalogue has one, else the font
// itself with the missing styles to be synthesised.
#pragma once

#include <ApplicationServices/ATSUnicodeTypes.h>

namespace platform::atsui {

struct StyledFace {
  ATSUFontID font = kATSUInvalidFontID;
  bool syntheticBold = false;
  bool syntheticItalic = false;
};

// The font's own face bits always stay: bold and italic only add to them.
StyledFace styledFace(ATSUFontID font, bool bold, bool italic);

}  // namespace platform::atsui
