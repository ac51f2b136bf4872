#pragma once

#include "material/file_names.hpp"
#include "material/unit/unit_item.hpp"

#include <array>
#include <string>
#include <string_view>

namespace vek {

// The loaded unit: its name as typed, its 20 items in file order, and the
// question and answer of each item as the direction chose them. A file longer
// than 20 items keeps the bytes after them, which go back unchanged after the
// rotated items.
struct UnitFile {
    std::string unitText;
    UnitItems items;
    std::array<std::string, itemsPerUnit> questions;
    std::array<std::string, itemsPerUnit> answers;
    std::string bytesAfterItems;
};

}  // namespace vek
