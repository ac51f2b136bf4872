#pragma once

#include "drill/editor/import_screen_parts.hpp"
#include "material/exchange/import_items.hpp"

#include <cstddef>

namespace vek {

class Console;

// The slice of a list longer than the units from the first one hold.
ItemSlice askSlice(Console& console, const ChosenList& list, std::size_t count, int firstUnit);

}  // namespace vek
