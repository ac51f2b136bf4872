#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace vek {

// "1 item", "3 items": a count and the word it counts, which takes an s.
inline std::string counted(std::size_t count, std::string_view thing)
{
    return std::to_string(count) + " " + std::string(thing) + (count == 1 ? "" : "s");
}

// "1 sound or picture", "2 sounds and pictures": a thing whose plural is no s.
inline std::string counted(std::size_t count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// The verb after a count: "1 line was", "2 lines were".
constexpr std::string_view wasOrWere(std::size_t count)
{
    return count == 1 ? "was" : "were";
}

// "A", "A and B", "A, B and C".
inline std::string listed(std::span<const std::string> names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

}  // namespace vek
