// FreeType faces of the catalogue's fonts, opened once and kept for later
// outlines. Outlines are read unscaled (in font units) and scaled by the
// caller, so one face serves every size of its font.
#pragma once

#include <functional>

#include <ApplicationServices/ATSUnicodeTypes.h>

#include "atsui/faces/face_coordinates.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::atsui {

// Runs use on the font's face, which no other thread uses meanwhile, and
// returns what use returns: kATSUInvalidFontErr (use not run) when the font
// is not, or no longer, one ATSUI can use; kATSULowLevelErr when FreeType
// cannot open it. use must not call back into ATSUI.
// The face stands at the coordinates on the font's variation axes.
OSStatus withGlyphFace(ATSUFontID font, const std::function<OSStatus(FT_Face)>& use,
                       FaceCoordinates coordinates = kOwnCoordinates);

}  // namespace platform::atsui
