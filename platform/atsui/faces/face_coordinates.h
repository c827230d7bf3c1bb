// Where on its variation axes a face is drawn, as a number that glyph
// records, shaped pieces and the face caches carry beside the font: 0 for
// the font's own place (its named instance, or its defaults), else one of
// the lists of design coordinates that styles' variations have asked for.
#pragma once

#include <cstdint>
#include <vector>

#include <ApplicationServices/ATSUnicodeTypes.h>

#include "atsui/styles/font_settings.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::atsui {

using FaceCoordinates = uint32_t;
constexpr FaceCoordinates kOwnCoordinates = 0;

// The font's coordinates under the variations (designCoordinates in
// font_axes.h); kOwnCoordinates when they are the font's own, as for a font
// without axes or variations that name none of its axes.
FaceCoordinates faceCoordinates(ATSUFontID font, const FontVariations& variations);

// The coordinates of the font under the style's variations; kOwnCoordinates
// for a style that is not live.
FaceCoordinates styleFaceCoordinates(ATSUStyle style, ATSUFontID font);

// The design coordinates, one per axis of the font; empty for
// kOwnCoordinates.
std::vector<float> designCoordinatesOf(FaceCoordinates coordinates);

// Sets the FreeType face's design coordinates; nothing for kOwnCoordinates.
void placeOnAxes(FT_Face face, FaceCoordinates coordinates);

}  // namespace platform::atsui
