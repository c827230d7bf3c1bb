// The face a run's glyphs come from when its style asks for bold, italic,
// condensed or extended: the family's own face for it where the catalogue
// has one (for a width, also the face of the family named for that width,
// "DejaVu Sans Condensed" beside "DejaVu Sans"), else the font itself with
// the missing styles to be synthesised.
#pragma once

#include <ApplicationServices/ATSUnicodeTypes.h>

#include "atsui/faces/face_coordinates.h"

namespace platform::atsui {

struct StyledFace {
  ATSUFontID font = kATSUInvalidFontID;
  bool syntheticBold = false;
  bool syntheticItalic = false;
  // Synthetic condensing or extending: glyphs and advances scaled along the
  // line by this factor.
  double syntheticWidth = 1;
  // Where on its variation axes the face is drawn.
  FaceCoordinates coordinates = kOwnCoordinates;
};

// A synthesised condensed face is this narrow, an extended one this wide.
constexpr double kSyntheticCondensedWidth = 0.8;
constexpr double kSyntheticExtendedWidth = 1.2;

// The font's own face bits always stay: the styles asked for only add to
// them.
StyledFace styledFace(ATSUFontID font, bool bold, bool italic, bool condensed = false,
                      bool extended = false);

}  // namespace platform::atsui
