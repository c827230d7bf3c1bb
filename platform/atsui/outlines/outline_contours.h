// A FreeType outline walked contour by contour into segments, with the
// on-curve points that TrueType leaves implied between two off-curve points
// computed exactly, in floating point, rather than rounded to font units.
#pragma once

#include <vector>

#include "atsui/outlines/glyph_outline.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::atsui {

// Appends the outline's segments with every coordinate multiplied by scale
// and y negated. Each contour begins with a Move and ends back at its start,
// with a closing line unless a curve already ends there. false for an
// outline whose points or tags are malformed (nothing is appended then).
bool appendOutlineSegments(const FT_Outline& outline, double scale,
                           std::vector<OutlineSegment>* segments);

}  // namespace platform::atsui
