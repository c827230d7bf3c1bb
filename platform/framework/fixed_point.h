// The published fixed-point numbers and doubles: Fixed is 16.16 (points,
// angles, scale factors), Fract is 2.30 (factors from 0 to 1).
#pragma once

#include <cmath>
#include <cstdint>

#include <MacTypes.h>

namespace platform {

constexpr Fixed kFixedOne = 0x00010000;
constexpr Fract kFractOne = 0x40000000;

// Exact: every Fixed and every Fract is a double.
constexpr double toPoints(Fixed value) {
  return value / static_cast<double>(kFixedOne);
}
constexpr double toFraction(Fract value) {
  return value / static_cast<double>(kFractOne);
}

// The nearest Fixed, halves away from zero. Beyond the range of a Fixed the
// result is its largest or smallest value, and NaN gives 0, so no double
// reaches a conversion whose result C++ leaves undefined.
inline Fixed toFixed(double points) {
  const double scaled = std::round(points * kFixedOne);
  if (std::isnan(scaled)) return 0;
  if (scaled >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (scaled <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<Fixed>(scaled);
}

}  // namespace platform
