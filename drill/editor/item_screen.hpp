#pragma once

#include <cstddef>

namespace vek {

class Console;
struct EditedUnit;

// Shows an item's three lines and asks for each anew. The item is written to
// the file with the others once its third line is confirmed; X or M before
// that leaves the file as it was.
void editItem(Console& console, EditedUnit& unit, std::size_t itemIndex);

}  // namespace vek
