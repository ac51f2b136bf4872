#pragma once

#include "drill/editor/import_screen_parts.hpp"
#include "material/exchange/column_order.hpp"

namespace vek {

class Console;

// The first items as an order reads them, the order shown until ENTER takes
// it: the file's own first, then each one typed, so that what is imported has
// been seen.
ColumnOrder askOrder(Console& console, const ChosenList& list);

}  // namespace vek
