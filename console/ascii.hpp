#pragma once

#include <string>
#include <string_view>

namespace vek {

// Byte tests that do not depend on the locale, for file names, numbers, program
// names and the names of other tools' formats: only the ASCII digits and
// letters count. The drill sets the locale from the environment, where the
// C library's tests would take code-page or UTF-8 bytes for letters.
constexpr bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool isAsciiHexDigit(char c)
{
    return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

constexpr bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool isAsciiLetterOrDigit(char c)
{
    return isAsciiLetter(c) || isAsciiDigit(c);
}

constexpr char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The text with its ASCII letters in capitals: names compared as the drill
// finds files.
inline std::string upperCased(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        c = upperAscii(c);
    return upper;
}

// The text with its ASCII letters in small letters.
inline std::string lowerCased(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = lowerAscii(c);
    return lower;
}

// What counts as a blank at the ends of a field of another tool's list.
inline constexpr std::string_view blanksAndTabs = " \t";

// The text without the blanks at its ends; `blanks` says which bytes are.
constexpr std::string_view trimmed(std::string_view text, std::string_view blanks = " ")
{
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Equal but for the letter case of ASCII letters; every other byte as it is.
constexpr bool equalIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

}  // namespace vek
