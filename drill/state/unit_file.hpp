#pragma once

#include "material/file_names.hpp"
#include "material/unit/unit_item.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

// The loaded unit: its name as typed, its 20 items in file order, and the
// question and answer of each item as the direction chose them. A file longer
// than 20 items keeps its further lines, which go back unchanged after the
// rotated ones.
struct UnitFile {
    std::string unitText;
    std::array<UnitItem, 20> items;
    std::array<std::string, 20> questions;
    std::array<std::string, 20> answers;
    std::vector<std::string> linesAfterItems;
};

}  // namespace vek
