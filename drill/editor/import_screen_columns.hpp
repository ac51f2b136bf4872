#pragma once

#include "drill/editor/import_screen_parts.hpp"
#include "material/exchange/column_order.hpp"

#include <optional>

namespace vek {

class Console;

// The first items as an order reads them, the order shown until ENTER takes
// it: the file's own first, then each one typed, so that what is imported has
// been seen. Nothing: the file's own. The letters go over the columns no
// header reserves, as on the command line.
// S or I typed there asks what separates the fields or ends an item, and
// reads the list again so.
std::optional<ColumnOrder> askOrder(Console& console, ChosenList& list);

}  // namespace vek
