/*
 * Checks how PercentageText writes a percentage in two significant digits, plain or with an
 * exponent, against a table, then checks that the separator passed in replaces the point.
 */
#include "percentage_text.h"

#include <gtest/gtest.h>

namespace velmoran {
namespace {

struct PercentageCase {
    double percent;
    const char* text;
};

// The examples of the message boxes, with a point as the decimal separator.
constexpr PercentageCase kCases[] = {
    {100, "1E2"},   {99.96, "1E2"}, {99.4, "99"},   {23.4, "23"},        {10, "10"},
    {2.34, "2.3"},  {1.0, "1"},     {0.5, "0.5"},   {0.05, "0.05"},      {0.000012, "0.000012"},
    {0.0000012, "1.2E-6"},          {500.0 / 3333, "0.15"},  {9.96, "10"}, {0.001, "0.001"},
    {1234, "1.2E3"},                {0.000001, "1E-6"},
};

// Rounding comes before the form is chosen: 99.96 rounds up to 100 and gives 1E2, while 99.4 gives
// 99.
TEST(PercentageText, TwoSignificantDigitsInPlainOrScientificForm)
{
    for (const PercentageCase& c : kCases)
        EXPECT_EQ(PercentageText(c.percent, '.'), c.text) << c.percent;
}

TEST(PercentageText, UsesTheRegionalDecimalSeparator)
{
    EXPECT_EQ(PercentageText(2.34, ','), "2,3");
    EXPECT_EQ(PercentageText(0.0000012, ','), "1,2E-6");
    EXPECT_EQ(PercentageText(0.05, ','), "0,05");
}

} // namespace
} // namespace velmoran
