#include "styles/value_conversions.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kFixedOne = 65536.0;
constexpr double kFractOne = 1073741824.0;

int32_t TruncateSaturating(double product) {
  if (std::isnan(product)) return 0;
  // 2^31 itself is out of range; -2^31 is the most negative value.
  if (product >= 2147483648.0) return std::numeric_limits<int32_t>::max();
  if (product <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(product);
}

uint16_t WidenComponent(uint32_t color, int shift) {
  return static_cast<uint16_t>(((color >> shift) & 0xFF) * 257);
}

uint32_t NarrowComponent(uint16_t channel, int shift) {
  return static_cast<uint32_t>(channel >> 8) << shift;
}

}  // namespace

Fixed Double2Fixed(double value) {
  return TruncateSaturating(value * kFixedOne);
}

Fract Double2Fract(double value) {
  return TruncateSaturating(value * kFractOne);
}

double Fixed2Double(Fixed value) {
  return value / kFixedOne;
}

double Fract2Double(Fract value) {
  return value / kFractOne;
}

RGBColor Color2RGBColor(uint32_t color) {
  return RGBColor{WidenComponent(color, 16), WidenComponent(color, 8), WidenComponent(color, 0)};
}

uint32_t RGBColor2Color(const RGBColor& color) {
  return NarrowComponent(color.red, 16) | NarrowComponent(color.green, 8) |
         NarrowComponent(color.blue, 0);
}
