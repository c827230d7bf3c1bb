// cairo font faces of the catalogue's fonts, for drawing glyphs. Each has a
// FreeType face of its own (cairo uses it from its own threads and locks), so
// the faces kept for outlines are never shared with cairo.
#pragma once

#include <cairo.h>

#include <ApplicationServices/ATSUnicodeTypes.h>

#include "atsui/faces/face_coordinates.h"

namespace platform::atsui {

// A reference of the caller's own (give it back with cairo_font_face_destroy)
// to the face that draws the font, emboldened as FreeType emboldens outlines
// when syntheticBold is set, and standing at the coordinates on the font's
// variation axes; null when the font is not, or no longer, one ATSUI can
// use, or cannot be opened.
cairo_font_face_t* renderFace(ATSUFontID font, bool syntheticBold,
                              FaceCoordinates coordinates = kOwnCoordinates);

}  // namespace platform::atsui
