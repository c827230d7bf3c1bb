// Glyph outlines from the points FreeType reads directly from the font files
// of the pinned fonts (the implied on-curve points computed by the reference),
// and the same outlines as the plugin's path events deliver them, in one form
// so the two can be compared.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace path_oracle {

struct Point {
  double x = 0, y = 0;
};

// One segment from the previous end point: a line (one point), a quadratic
// curve (control, end) or a cubic curve (control 1, control 2, end).
struct Segment {
  std::vector<Point> points;
};

struct Contour {
  Point start;
  std::vector<Segment> segments;
};

using Outline = std::vector<Contour>;

// The file of the face whose full name this is (fontconfig's answer under
// the current configuration); empty when there is none.
std::string fontFile(const std::string& fullName);

uint32_t glyphIndex(const std::string& file, uint32_t character);

// The unhinted outline at the size in points, y up, from the glyph origin.
// TrueType faces give lines and quadratic curves, CFF faces lines and cubic
// curves. Contours are closed by a line back to the start unless a curve
// ends there.
Outline freeTypeOutline(const std::string& file, uint32_t glyph, double size);

// Quadratic curves raised to cubic ones of the same shape.
Outline elevated(const Outline& quadratic);

// Without lines of no length (a closing line onto the start point may or may
// not be spelled out), and with y negated where asked.
Outline normalized(const Outline& outline, bool flipY);

// The largest distance between corresponding points of two outlines of the
// same structure; infinity when the structures differ.
double pointDistance(const Outline& a, const Outline& b);

// How far each outline strays from the other, measured on dense samples of
// both: a bound for outlines of different structure that trace the same shape.
double shapeDistance(const Outline& a, const Outline& b);

std::string describe(const Outline& outline);

}  // namespace path_oracle
