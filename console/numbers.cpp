#include "console/numbers.hpp"

#include "console/ascii.hpp"
#include "console/run_failure.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <new>

namespace vek {

namespace {

// The longest prefix of the text that the number grammar accepts, without the
// leading blanks and the plus sign.
std::string numberPrefix(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    std::string number;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        if (text[at] == '-') number += '-';
        ++at;
    }
    bool anyDigit = false;
    while (at < text.size() && isAsciiDigit(text[at])) {
        number += text[at++];
        anyDigit = true;
    }
    if (at < text.size() && text[at] == '.') {
        number += text[at++];
        while (at < text.size() && isAsciiDigit(text[at])) {
            number += text[at++];
            anyDigit = true;
        }
    }
    if (!anyDigit) return {};
    // An exponent counts only with at least one digit: 1e reads as 1.
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        std::size_t next = at + 1;
        std::string exponent = "e";
        if (next < text.size() && (text[next] == '+' || text[next] == '-'))
            exponent += text[next++];
        if (next < text.size() && isAsciiDigit(text[next])) {
            while (next < text.size() && isAsciiDigit(text[next]))
                exponent += text[next++];
            number += exponent;
        }
    }
    return number;
}

// strtof follows LC_NUMERIC, which the terminal's locale may set to a decimal comma.
locale_t cLocale()
{
    static const locale_t locale = [] {
        const locale_t made = newlocale(LC_ALL_MASK, "C", locale_t{});
        // "C" is always there: only a want of memory refuses it.
        if (made == locale_t{}) throw std::bad_alloc();
        return made;
    }();
    return locale;
}

}  // namespace

float numericValueOrInfinity(std::string_view text)
{
    const std::string number = numberPrefix(text);
    if (number.empty()) return 0.0f;
    // Beyond single precision strtof gives the infinity of the number's sign.
    const float value = strtof_l(number.c_str(), nullptr, cLocale());
    return value == 0.0f ? 0.0f : value;  // no negative zero on screen or on disk
}

float numericValue(std::string_view text)
{
    const float value = numericValueOrInfinity(text);
    if (std::isinf(value)) throw RunFailure(FailureKind::Other);
    return value;
}

// Written out rather than taken from libm, which the programs would load (and
// run its start-up for) for this alone.
float roundToInteger(float value)
{
    constexpr float firstWithoutFraction = 8388608.0f;  // 2^23
    if (!(std::fabs(value) < firstWithoutFraction)) return value;
    // Adding 2^23 leaves no bits for the fraction: the sum is rounded to the
    // nearest whole number, halves to the even one, as the processor rounds.
    const float shift = std::copysign(firstWithoutFraction, value);
    const float rounded = (value + shift) - shift;
    return std::copysign(rounded, value);
}

std::string shortestDecimal(float value)
{
    if (value == 0.0f) return "0";
    // printf in the C locale, as to_chars would write it; to_chars for floats
    // would bring libm in.
    const auto format = [value](int precision) {
        char buffer[32];
        const locale_t previous = uselocale(cLocale());
        const int length =
            std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        uselocale(previous);
        return std::string(buffer, static_cast<std::size_t>(std::max(length, 0)));
    };
    std::string text;
    for (int precision = 1; precision <= 7; ++precision) {
        text = format(precision);
        if (strtof_l(text.c_str(), nullptr, cLocale()) == value) break;
    }
    // The general form takes an exponent as soon as the whole part has more
    // digits than the precision (50 would be 5e+01); up to seven digits, write
    // them out.
    if (const auto e = text.find('e'); e != std::string::npos) {
        const int exponent = std::atoi(text.c_str() + e + 1);
        if (exponent >= 0 && exponent < 7) text = format(exponent + 1);
    }
    if (const auto e = text.find('e'); e != std::string::npos) text[e] = 'E';
    return text;
}

std::string numberField(float value)
{
    std::string field(1, value < 0.0f ? '-' : ' ');
    field += shortestDecimal(value < 0.0f ? -value : value);
    field += ' ';
    return field;
}

std::optional<std::size_t> plainNumber(std::string_view digits, std::size_t largest)
{
    if (digits.empty()) return std::nullopt;
    std::size_t value = 0;
    for (const char c : digits) {
        if (!isAsciiDigit(c)) return std::nullopt;
        const auto digit = static_cast<std::size_t>(c - '0');
        if (digit > largest || value > (largest - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace vek
