// FreeType faces of the catalogue's fonts, opened once and kept for later
// outlines. Outlines are read unscaled (in font units) and scaled by the
// caller, so one face serves every size of its font.
#pragma once

#include <functional>

#include <ApplicationServices/ATSUnicodeTypes.h>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::atsui {

// Runs use on the font's face, which no other thread uses meanwhile, and
// returns what use returns: kATSUInvalidFontErr (use not run) when the font
// is not, or no longer, one ATSUI can use; kATSULowLevelErr when FreeType
// cannot open it. use must not call back into ATSUI.
OSStatus withGlyphFace(ATSUFontID font, const std::function<OSStatus(FT_Face)>& use);

}  // namespace platform::atsui
