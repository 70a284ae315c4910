/*
 * Pins down how the gameplay number helpers treat ordinary values and the awkward ones: NaN,
 * infinities, overflow and division by nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/GameMath.h"

namespace acorn {

TEST(GameMath, WholeNumbersOfGameplayValuesStayInRangeAndNaNIsZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float value;
    int32_t whole;
  };
  // Fractions drop toward zero, so -10.9 gives -10. 3e9 is beyond INT32_MAX (2147483647), where a
  // plain cast would be undefined, so it must clamp.
  const Case cases[] = {{10.9f, 10},        {-10.9f, -10},     {0.5f * 20.0f, 10},
                        {0.8f * 20.0f, 16}, {nan, 0},          {inf, INT32_MAX},
                        {-inf, INT32_MIN},  {3e9f, INT32_MAX}, {-3e9f, INT32_MIN}};
  for (const Case& c : cases)
    EXPECT_EQ(TruncToInt(c.value), c.whole) << c.value;
}

TEST(GameMath, AShareOfNothingNeededIsZero) {
  EXPECT_FLOAT_EQ(ShareOf(50, 100), 0.5f);
  EXPECT_FLOAT_EQ(ShareOf(0, 0), 0.0f);  // a stage that needs nothing
  EXPECT_FLOAT_EQ(ShareOf(5, 0), 0.0f);
  EXPECT_FLOAT_EQ(ShareOf(5, -1), 0.0f);
  EXPECT_FLOAT_EQ(ShareOf(std::numeric_limits<float>::quiet_NaN(), 10), 0.0f);
  EXPECT_FLOAT_EQ(Lerp01(0.5f, 0.8f, 0.5f), 0.65f);
  // The weight is clamped: 7 counts as 1 and gives the far end, while NaN gives the near end.
  EXPECT_FLOAT_EQ(Lerp01(0.5f, 0.8f, 7.0f), 0.8f);
  EXPECT_FLOAT_EQ(Lerp01(0.5f, 0.8f, std::numeric_limits<float>::quiet_NaN()), 0.5f);
}

}  // namespace acorn
