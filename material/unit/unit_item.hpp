#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace vek {

// One drill item: three lines of a unit file, in this order.
struct UnitItem {
    std::string english;
    std::string french;
    std::string phonetic;
};

inline constexpr std::size_t itemsPerUnit = 20;
inline constexpr std::size_t linesPerItem = 3;
inline constexpr std::size_t linesPerUnit = itemsPerUnit * linesPerItem;

using UnitItems = std::array<UnitItem, itemsPerUnit>;

// The line of the file (from 1) that holds a line of an item (from 0).
inline constexpr std::size_t englishLineOf(std::size_t itemIndex)
{
    return itemIndex * 3 + 1;
}
inline constexpr std::size_t frenchLineOf(std::size_t itemIndex)
{
    return itemIndex * 3 + 2;
}
inline constexpr std::size_t phoneticLineOf(std::size_t itemIndex)
{
    return itemIndex * 3 + 3;
}

}  // namespace vek
