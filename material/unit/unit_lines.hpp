#pragma once

#include "material/unit/unit_item.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace vek {

class TextFile;
class TextReader;

// Reads the lines of a unit file into the items, three lines an item, stopping
// after the item at whose end the data ends; then every line after the 60th.
// Each line is stored as soon as it is read and counted in lineCount, so that
// after a failure (RunFailure, from the reader) the places hold what could be
// read. Places the file does not reach are left as they are.
void readUnitLines(TextReader& reader, UnitItems& items, std::vector<std::string>& linesAfterItems,
                   std::size_t& lineCount);

// Writes the 20 items and then the lines after them to the open file, one line
// each; the caller opens and closes it.
void writeUnitLines(TextFile& file, const UnitItems& items,
                    const std::vector<std::string>& linesAfterItems);

}  // namespace vek
