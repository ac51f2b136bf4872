#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vek {

// "1 item", "3 items": a count and the word it counts, which takes an s.
inline std::string counted(std::size_t count, std::string_view thing)
{
    return std::to_string(count) + " " + std::string(thing) + (count == 1 ? "" : "s");
}

}  // namespace vek
