// The fixed-point and colour conversions between host values and ATSUI's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "styles/value_conversions.h"

namespace {

constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

struct ToFixedCase {
  double value;
  int32_t fixed;
};

// Out of range and NaN give the most negative value, never ATSUI's 0x7FFFFFFF
// "natural value" marker: the platform then refuses it wherever a negative
// value is invalid.
TEST(FixedPoint, DoubleToFixedTruncatesTowardZeroAndMarksOutOfRange) {
  const ToFixedCase cases[] = {
      {1.5, 98304},
      {-1.5, -98304},
      {0.00001, 0},
      {-0.00001, 0},
      {100.7, 6599475},
      {12.5, 819200},
      {1.0 / 65536, 1},
      {-1.0 / 65536, -1},
      {0.99999 / 65536, 0},
      {2147483647.0 / 65536, 2147483647},  // the largest value below 32768
      {32767.99998, 2147483646},
      {32767.999, 2147483582},
      {-32768.0, kLeast},  // exactly representable
      {-32767.99999, -2147483647},
      {32768.0, kLeast},
      {40000.0, kLeast},
      {1e300, kLeast},
      {kInfinity, kLeast},
      {-32768.00001, kLeast},
      {-40000.0, kLeast},
      {-kInfinity, kLeast},
      {kNaN, kLeast},
  };
  for (const ToFixedCase& c : cases) {
    EXPECT_EQ(Double2Fixed(c.value), c.fixed) << c.value;
  }
}

TEST(FixedPoint, DoubleToFractTruncatesTowardZeroAndMarksOutOfRange) {
  const ToFixedCase cases[] = {
      {0.5, 536870912},
      {1.0, 1073741824},
      {0.1, 107374182},
      {-0.1, -107374182},
      {-1.0, -1073741824},
      {-2.0, kLeast},  // exactly representable
      {1.9999999990686774, 2147483647},
      {2.0, kLeast},
      {3.5, kLeast},
      {-2.5, kLeast},
      {kNaN, kLeast},
  };
  for (const ToFixedCase& c : cases) {
    EXPECT_EQ(Double2Fract(c.value), c.fixed) << c.value;
  }
}

TEST(FixedPoint, FixedAndFractConvertBackExactly) {
  EXPECT_EQ(Fixed2Double(819200), 12.5);
  EXPECT_EQ(Fixed2Double(-98304), -1.5);
  EXPECT_EQ(Fixed2Double(kLeast), -32768.0);
  EXPECT_EQ(Fixed2Double(kMost), 2147483647.0 / 65536.0);
  EXPECT_EQ(Fract2Double(536870912), 0.5);
  EXPECT_EQ(Fract2Double(kLeast), -2.0);
  EXPECT_EQ(Fract2Double(1), 1.0 / 1073741824.0);

  // Every multiple of 1/65536 in range survives the round trip, across the
  // whole range and near both ends.
  for (int64_t raw = kLeast; raw <= kMost; raw += 65537 * 7) {
    const auto fixed = static_cast<int32_t>(raw);
    EXPECT_EQ(Double2Fixed(Fixed2Double(fixed)), fixed);
    EXPECT_EQ(Double2Fract(Fract2Double(fixed)), fixed);
  }
  for (int32_t fixed : {kLeast, kLeast + 1, -1, 0, 1, kMost - 1, kMost}) {
    EXPECT_EQ(Double2Fixed(Fixed2Double(fixed)), fixed);
    EXPECT_EQ(Double2Fract(Fract2Double(fixed)), fixed);
  }
}

struct ColorCase {
  uint32_t color;
  uint16_t red, green, blue;
};

TEST(Colors, HostColorWidensEachComponentIntoBothBytes) {
  const ColorCase cases[] = {
      {0x00FF8000, 0xFFFF, 0x8080, 0x0000},
      {0x7F123456, 0x1212, 0x3434, 0x5656},  // the top byte carries nothing
      {0xFF000000, 0, 0, 0},
      {0x00FFFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
      {0x00010203, 0x0101, 0x0202, 0x0303},
  };
  for (const ColorCase& c : cases) {
    const RGBColor rgb = Color2RGBColor(c.color);
    EXPECT_EQ(rgb.red, c.red) << std::hex << c.color;
    EXPECT_EQ(rgb.green, c.green) << std::hex << c.color;
    EXPECT_EQ(rgb.blue, c.blue) << std::hex << c.color;
  }
}

TEST(Colors, RGBColorKeepsEachHighByte) {
  const ColorCase cases[] = {
      {0x0012AB00, 0x12FF, 0xAB00, 0x00FF},
      {0x00FF8000, 0xFFFF, 0x8080, 0x0000},
      {0x00FFFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
      {0x00000000, 0x00FF, 0x00FF, 0x00FF},  // low bytes are dropped, not rounded
  };
  for (const ColorCase& c : cases) {
    EXPECT_EQ(RGBColor2Color(RGBColor{c.red, c.green, c.blue}), c.color) << std::hex << c.color;
  }
  // Every host colour survives the round trip, the top byte aside.
  for (uint32_t color = 0; color <= 0x00FFFFFF; color += 0x010305) {
    EXPECT_EQ(RGBColor2Color(Color2RGBColor(color | 0xAB000000)), color);
  }
}

}  // namespace
