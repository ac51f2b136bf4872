#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vek {

// The value of the number at the start of the text: blanks, sign, digits with an
// optional point, an optional exponent (E or e, sign, digits). No number gives 0;
// a value beyond single precision raises Other, as an overflow would.
float numericValue(std::string_view text);

// The same value, but a number beyond single precision is the infinity of its
// sign: typed at a prompt, that is just a number out of range.
float numericValueOrInfinity(std::string_view text);

// A count in plain digits, no sign and no blanks, of at most `largest`;
// nothing for any other text, however long its digits run.
std::optional<std::size_t> plainNumber(std::string_view digits, std::size_t largest);

// Whole number nearest to the value, halves to the even neighbour.
float roundToInteger(float value);

// Shortest decimal form that reads back as the same float, at most seven
// significant digits: 5, 2.5, 0.1, 1E+20.
std::string shortestDecimal(float value);

// The screen form of a number: sign place (blank or "-"), digits, one blank.
std::string numberField(float value);

}  // namespace vek
