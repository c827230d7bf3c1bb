#include "atsui/outlines/curve_conversion.h"

#include <algorithm>
#include <cmath>

namespace platform::atsui {
namespace {

CurvePoint operator+(CurvePoint a, CurvePoint b) {
  return {a.x + b.x, a.y + b.y};
}
CurvePoint operator-(CurvePoint a, CurvePoint b) {
  return {a.x - b.x, a.y - b.y};
}
CurvePoint operator*(double k, CurvePoint a) {
  return {k * a.x, k * a.y};
}

CurvePoint lerp(CurvePoint a, CurvePoint b, double t) {
  return a + t * (b - a);
}

// More pieces than any glyph needs; bounds the work for absurd coordinates.
constexpr int kMaxPieces = 256;

struct Cubic {
  CurvePoint p0, p1, p2, p3;

  // The cubic's polar form: blossom(t, t, t) is the point at t, and the
  // control points of the part from u to v are (u,u,u), (u,u,v), (u,v,v),
  // (v,v,v).
  CurvePoint blossom(double t1, double t2, double t3) const {
    const CurvePoint a = lerp(p0, p1, t1), b = lerp(p1, p2, t1), c = lerp(p2, p3, t1);
    const CurvePoint d = lerp(a, b, t2), e = lerp(b, c, t2);
    return lerp(d, e, t3);
  }
};

}  // namespace

CubicControls elevateQuadratic(CurvePoint start, CurvePoint control, CurvePoint end) {
  return {lerp(start, control, 2.0 / 3.0), lerp(end, control, 2.0 / 3.0)};
}

// The quadratic with control (3 (p1 + p2) - (p0 + p3)) / 4 differs from the
// cubic by d t (1 - t) (1 - 2t) / 2, d = p3 - 3 p2 + 3 p1 - p0, at most
// |d| sqrt(3) / 36. On a part of parameter length h, d shrinks by h^3, so n
// equal parts with |d| sqrt(3) / (36 n^3) <= tolerance are enough.
std::vector<QuadraticPiece> approximateCubic(CurvePoint start, CurvePoint control1,
                                             CurvePoint control2, CurvePoint end,
                                             double tolerance) {
  const Cubic cubic{start, control1, control2, end};
  const CurvePoint d = end - 3.0 * control2 + 3.0 * control1 - start;
  const double error = std::hypot(d.x, d.y) * std::sqrt(3.0) / 36.0;
  const double needed = std::ceil(std::cbrt(error / tolerance));
  const int pieces =
      std::isfinite(needed) ? std::clamp(static_cast<int>(needed), 1, kMaxPieces) : kMaxPieces;
  std::vector<QuadraticPiece> quadratics;
  quadratics.reserve(static_cast<size_t>(pieces));
  CurvePoint from = start;
  for (int i = 0; i < pieces; ++i) {
    const double u = static_cast<double>(i) / pieces, v = static_cast<double>(i + 1) / pieces;
    const CurvePoint to = i + 1 == pieces ? end : cubic.blossom(v, v, v);
    const CurvePoint c1 = cubic.blossom(u, u, v), c2 = cubic.blossom(u, v, v);
    quadratics.push_back({0.25 * (3.0 * (c1 + c2) - (from + to)), to});
    from = to;
  }
  return quadratics;
}

}  // namespace platform::atsui
