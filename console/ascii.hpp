#pragma once

namespace vek {

// Byte tests that do not depend on the locale, for file names, numbers and
// program names: only the ASCII digits and letters count.
constexpr bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace vek
