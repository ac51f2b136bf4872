#pragma once

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace vek::fuzz {

inline bool sameBits(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Seven significant digits are all a number gets on disk: a value they hold
// reads back exactly, any other is rounded once and then stays.
inline bool holdsInSevenDigits(float value)
{
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7).ptr;
    return std::strtof(std::string(buffer, end).c_str(), nullptr) == value;
}

}  // namespace vek::fuzz
