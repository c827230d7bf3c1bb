/*
 * Scales doubles to and from 32-bit fixed point, and repacks colours between one packed integer
 * and three 16-bit channels. Both conversions into fixed point go through the same range check,
 * because casting an out-of-range double to an integer is undefined.
 */
#include "styles/value_conversions.h"

#include <limits>

namespace {

constexpr double kFixedOne = 65536.0;
constexpr double kFractOne = 1073741824.0;

constexpr int32_t kOutOfRange = std::numeric_limits<int32_t>::min();

// Written so that NaN fails the range test too. -2^31 itself counts as out of
// range; it gives the same value either way.
int32_t TruncateTowardZero(double product) {
  if (!(product > -2147483648.0 && product < 2147483648.0)) return kOutOfRange;
  return static_cast<int32_t>(product);
}

// 0x80 becomes 0x8080 and 0xFF becomes 0xFFFF, so full intensity stays full.
uint16_t WidenComponent(uint32_t color, int shift) {
  return static_cast<uint16_t>(((color >> shift) & 0xFF) * 257);
}

uint32_t NarrowComponent(uint16_t channel, int shift) {
  return static_cast<uint32_t>(channel >> 8) << shift;
}

}  // namespace

Fixed Double2Fixed(double value) {
  return TruncateTowardZero(value * kFixedOne);
}

Fract Double2Fract(double value) {
  // 1.0 gives 0x40000000, but 2.0 scales to exactly 2^31 and comes back as kOutOfRange.
  return TruncateTowardZero(value * kFractOne);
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
