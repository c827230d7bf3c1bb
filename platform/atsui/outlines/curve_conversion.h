// Between quadratic and cubic Bézier curves, for outlines asked for in the
// other degree than the font's.
#pragma once

#include <vector>

namespace platform::atsui {

struct CurvePoint {
  double x = 0;
  double y = 0;
};

struct CubicControls {
  CurvePoint first;
  CurvePoint second;
};

// The cubic that traces the same curve as the quadratic (exact: degree
// elevation).
CubicControls elevateQuadratic(CurvePoint start, CurvePoint control, CurvePoint end);

struct QuadraticPiece {
  CurvePoint control;
  CurvePoint end;
};

// Quadratics, in order from start, that stay within tolerance of the cubic
// at every parameter (so their curve also stays within tolerance of it); the
// last ends exactly at end.
std::vector<QuadraticPiece> approximateCubic(CurvePoint start, CurvePoint control1,
                                             CurvePoint control2, CurvePoint end, double tolerance);

}  // namespace platform::atsui
