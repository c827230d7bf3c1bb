// What a style run's attributes mean for shaping: the font and size, the
// face asked for, the spacing switches and shifts, the glyph transform, the
// language, the orientation, and the run's ascent and descent, in points.
#pragma once

#include <optional>

#include <ApplicationServices/CGGeometry.h>

#include "atsui/faces/styled_faces.h"
#include "atsui/styles/font_settings.h"
#include "atsui/styles/glyph_matrix.h"
#include "atsui/styles/style_values.h"

namespace platform::atsui {

struct RunAttributes {
  FontAndSize fontAndSize;
  bool bold = false;  // QuickDraw face bits, from the face or synthesised
  bool italic = false;
  bool condensed = false;
  bool extended = false;
  bool kerning = true;
  double tracking = 0;                 // added to every advancing glyph
  std::optional<double> imposedWidth;  // every advancing glyph's advance
  double beforeShift = 0;              // along the line, before each cluster
  double afterShift = 0;               // and after it
  double crossShift = 0;               // across the line, up
  GlyphMatrix fontMatrix;              // the style's glyph transform
  CGPoint fontOffset{0, 0};            // and its translation, points
  double ascent = 0;
  double descent = 0;  // positive
  // Set top to bottom (kATSUStronglyVertical), reaching this far right and
  // left of the vertical line: the font's vertical ascent and descent.
  bool vertical = false;
  double verticalAscent = 0;
  double verticalDescent = 0;      // positive
  const char* language = nullptr;  // BCP-47; nullptr: as the text suggests
  FontFeatures features;
  FontVariations variations;
  uint32_t styleRevision = 0;  // of the style as it was read
};

// Whether text in the two runs shapes into the same glyphs at the same
// places: they differ at most in what is only drawn (colour, underline,
// shadow and the like), in their metrics or in their revision (features and
// variations count).
bool shapesAlike(const RunAttributes& a, const RunAttributes& b);

// The face of the font that the run's glyphs come from, with the styles
// the run asks for: of the run's own font, or of a fallback font, which
// gets the same treatment (its family's bold face, a synthetic width).
StyledFace runFaceOf(const RunAttributes& run, ATSUFontID font);
inline StyledFace runFaceOf(const RunAttributes& run) {
  return runFaceOf(run, run.fontAndSize.font);
}

// kATSUInvalidStyleErr for a style that is not live.
OSStatus readRunAttributes(ATSUStyle style, RunAttributes* attributes);

}  // namespace platform::atsui
