// The platform's conversions between doubles and the published fixed-point
// numbers, at their limits.
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "framework/fixed_point.h"

namespace {

using platform::kFixedOne;
using platform::toFixed;

struct ToFixedCase {
  // Becomes the test's name through the generator below, so it must be unique and hold only
  // letters, digits and underscores.
  const char* what;
  double points;
  Fixed expected;
};

class ToFixed : public testing::TestWithParam<ToFixedCase> {};

TEST_P(ToFixed, GivesTheNearestFixedWithinItsRange) {
  EXPECT_EQ(toFixed(GetParam().points), GetParam().expected);
}

// Half of 1/65536, a power of two, so the double is exact and the cases sit right on the tie.
constexpr double kHalfUnit = 0.5 / kFixedOne;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Ties round away from zero, values beyond either end stick to that end, and NaN gives 0. The
// largest value is 32767 + 65535/65536, which is 2147483647/65536 and so INT32_MAX.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToFixed,
    testing::Values(ToFixedCase{"one", 1.0, kFixedOne}, ToFixedCase{"minus_one", -1.0, -kFixedOne},
                    ToFixedCase{"half_unit_away_from_zero", kHalfUnit, 1},
                    ToFixedCase{"negative_half_unit_away_from_zero", -kHalfUnit, -1},
                    ToFixedCase{"just_below_half_unit", kHalfUnit * 0.99, 0},
                    ToFixedCase{"largest", 32767.0 + 65535.0 / kFixedOne, INT32_MAX},
                    ToFixedCase{"above_the_range", 40000.0, INT32_MAX},
                    ToFixedCase{"below_the_range", -40000.0, INT32_MIN},
                    ToFixedCase{"smallest", -32768.0, INT32_MIN},
                    ToFixedCase{"infinity", kInfinity, INT32_MAX},
                    ToFixedCase{"minus_infinity", -kInfinity, INT32_MIN},
                    ToFixedCase{"nan", std::nan(""), 0}),
    [](const testing::TestParamInfo<ToFixedCase>& info) { return info.param.what; });

TEST(FixedPoint, FixedAndFractReadAsDoublesExactly) {
  // A double has 53 bits of precision, so each 32-bit value survives the trip without rounding,
  // both ends included.
  for (const Fixed value : {INT32_MIN, -kFixedOne, -1, 0, 1, kFixedOne, INT32_MAX}) {
    EXPECT_EQ(toFixed(platform::toPoints(value)), value);
  }
  // Both results are exact in binary, so plain equality is enough.
  EXPECT_EQ(platform::toFraction(platform::kFractOne), 1.0);
  EXPECT_EQ(platform::toFraction(platform::kFractOne / 4), 0.25);
}

}  // namespace
