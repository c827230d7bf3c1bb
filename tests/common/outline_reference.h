// A glyph outline read from FreeType's raw points and tags, with the on-curve
// point that TrueType implies between two off-curve points computed here as
// their exact midpoint: the reference the outline walks are checked against,
// independent of FreeType's own decomposition.
#pragma once

#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace outline_reference {

struct Point {
  double x = 0, y = 0;
};

// 'M' starts a contour at points[0]; 'L' a line to points[0]; 'Q' a quadratic
// (control, end); 'C' a cubic (control, control, end). Every contour ends
// back at its start: with a closing 'L' unless a curve ends there.
struct Segment {
  char kind;
  std::vector<Point> points;
};

// In font units, y upward, as the outline holds them.
std::vector<Segment> segmentsOf(const FT_Outline& outline);

}  // namespace outline_reference
