/*
 * Checks the conversions between text and single-precision numbers against tables of literal
 * cases. Reading takes the number at the start of a text and gives zero where there is none; the
 * two reading functions differ in what they do with a number too large for the type. Rounding, the
 * printed field and the shortest decimal go the other way, and the last two groups tie text and
 * value together exactly. The cases share no state, so their order does not matter.
 */
#include "console/numbers.hpp"
#include "console/run_failure.hpp"
#include "support/failure_of.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

namespace vek {
namespace {

TEST(NumericValue, ReadsTheNumberAtTheStart)
{
    struct Case {
        std::string_view text;
        float value;
    };
    // Reading stops at the first character that cannot continue the number: "1e+" has no exponent
    // digits and gives 1, and "1.2.3" gives 1.2. Leading blanks are skipped but a tab is not, and
    // a value too small for the type, such as 1e-50, becomes 0 without a failure.
    const Case cases[] = {
        {"", 0},       {"abc", 0},     {"x1", 0},    {"3abc", 3},        {" 12", 12},
        {"2.5", 2.5f}, {"1e2", 100},   {"1E2", 100}, {"-3", -3},         {"+7", 7},
        {"-", 0},      {".", 0},       {"1e", 1},    {"1e+", 1},         {"+.5e-3", 0.0005f},
        {"5.", 5},     {".25", 0.25f}, {"1 2", 1},   {"  -0.5x", -0.5f}, {"1.2.3", 1.2f},
        {"- 3", 0},    {"\t3", 0},     {"1e-50", 0}, {"0x10", 0},        {"inf", 0},
        {"nan", 0},    {"1d2", 1},     {"007", 7},   {"-0", 0},          {"3,5", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(numericValue(c.text), c.value);
        // Minus zero compares equal to zero, so the check above cannot tell them apart. This one
        // insists that "-0", "-" and "- 3" give zero without a sign.
        EXPECT_FALSE(std::signbit(numericValue(c.text)) && c.value == 0);
    }
}

TEST(NumericValue, ANumberBeyondSinglePrecisionIsAFailure)
{
    // The largest float is about 3.4e38, so 1e39 is just beyond it while the 3e38 below still
    // fits. The long row of digits shows that the limit holds without an exponent too.
    for (const std::string_view text :
         {"1e39", "-1e400", "99999999999999999999999999999999999999999"}) {
        SCOPED_TRACE(std::string(text));
        EXPECT_EQ(test::failureOf([&] { numericValue(text); }), FailureKind::Other);
    }
    EXPECT_FLOAT_EQ(numericValue("3e38"), 3e38f);
}

TEST(NumericValueOrInfinity, ANumberBeyondSinglePrecisionIsInfinite)
{
    EXPECT_EQ(numericValueOrInfinity("1e39"), INFINITY);
    EXPECT_EQ(numericValueOrInfinity(" -1e400x"), -INFINITY);
    EXPECT_EQ(numericValueOrInfinity("99999999999999999999999999999999999999999"), INFINITY);
    EXPECT_FLOAT_EQ(numericValueOrInfinity("3e38"), 3e38f);
    EXPECT_EQ(numericValueOrInfinity("1e-50"), 0);
    // Only an overflowing number gives infinity. The word itself has no digits and counts as 0,
    // like other text.
    EXPECT_EQ(numericValueOrInfinity("inf"), 0);
}

TEST(RoundToInteger, HalvesGoToTheEvenNeighbour)
{
    // 2.5 goes down to 2 and 3.5 up to 4, because a half goes to the even side. 8388607.5 is the
    // last half a float can hold, and its even neighbour is 8388608.
    const std::pair<float, float> cases[] = {{2.5f, 2},
                                             {3.5f, 4},
                                             {4.5f, 4},
                                             {5.4f, 5},
                                             {0.5f, 0},
                                             {1.5f, 2},
                                             {-2.5f, -2},
                                             {6.6f, 7},
                                             {0.49f, 0},
                                             {-0.6f, -1},
                                             {7, 7},
                                             // No fraction left to round from 2^23 up.
                                             {8388609.0f, 8388609.0f},
                                             {-8388609.0f, -8388609.0f},
                                             {8388607.5f, 8388608.0f},
                                             {3e38f, 3e38f}};
    for (const auto& [value, rounded] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(roundToInteger(value), rounded);
    }
    EXPECT_TRUE(std::signbit(roundToInteger(-0.3f)));  // as the processor rounds it
    EXPECT_TRUE(std::isinf(roundToInteger(INFINITY)));
    // NaN is unequal even to itself, so it cannot stand in the table above.
    EXPECT_TRUE(std::isnan(roundToInteger(NAN)));
}

TEST(NumberField, SignPlaceDigitsAndOneBlank)
{
    struct Case {
        float value;
        std::string_view field;
    };
    // The first place holds a minus sign or a blank, and one blank follows the digits. Seven
    // significant digits are kept: 1234567 is printed in full, while 12345678 has eight and
    // becomes 1.234568E+07. Minus zero loses its sign.
    const Case cases[] = {
        {0, " 0 "},
        {5, " 5 "},
        {-3, "-3 "},
        {20, " 20 "},
        {2.5f, " 2.5 "},
        {0.1f, " 0.1 "},
        {6.6f, " 6.6 "},
        {1000, " 1000 "},
        {1.0f / 3, " 0.3333333 "},
        {1234567, " 1234567 "},
        {12345678, " 1.234568E+07 "},
        {1e20f, " 1E+20 "},
        {-0.0f, " 0 "},
        {0.0005f, " 0.0005 "},
        {100.5f, " 100.5 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(numberField(c.value), c.field);
    }
}

TEST(ShortestDecimal, ReadsBackAsTheSameNumber)
{
    for (const float value :
         {7.0f, 0.0f, 50.0f, 33.0f, 6.6f, 2.5f, 0.1f, 16.5f, 3e38f, 1e-10f, -1.5f}) {
        SCOPED_TRACE(value);
        // The comparison is exact on purpose: a decimal one digit too short would read back as a
        // neighbouring float.
        EXPECT_EQ(numericValue(shortestDecimal(value)), value);
    }
}

TEST(PlainNumber, TakesDigitsAloneUpToTheLargest)
{
    constexpr std::size_t largest = 100;
    struct Case {
        std::string_view text;
        std::optional<std::size_t> value;
    };
    // Leading zeros are no obstacle, however many there are, so the limit applies to the value and
    // not to the length of the text.
    const Case cases[] = {
        {"0", 0},
        {"7", 7},
        {"100", 100},
        {"0100", 100},
        {"101", {}},
        {"", {}},
        {" 1", {}},
        {"1 ", {}},
        {"+1", {}},
        {"-1", {}},
        {"1e2", {}},
        {"\xD9\xA3", {}},
        {"99999999999999999999999", {}},
        {"00000000000000000000001", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(plainNumber(c.text, largest), c.value);
    }
    // Near the top of the type, no digit wraps round.
    const std::size_t top = std::numeric_limits<std::size_t>::max();
    EXPECT_EQ(plainNumber(std::to_string(top), top), top);
    // The extra digit multiplies by ten. With 64 bits the product would wrap to 2^64 - 10, which
    // is below the limit and would pass a check made only after the multiplication.
    EXPECT_EQ(plainNumber(std::to_string(top) + "0", top), std::nullopt);
    EXPECT_EQ(plainNumber("9", 5), std::nullopt);
}

}  // namespace
}  // namespace vek
