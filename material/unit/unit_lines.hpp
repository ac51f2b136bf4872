#pragma once

#include "material/unit/unit_item.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace vek {

// Reads the lines of a unit file open on the channel (a TextFile, a TextReader, or the
// Console's file channel) into the items, three lines an item, stopping after
// the item at whose end the data ends; then every line after the 60th. Each
// line is stored as soon as it is read and counted in lineCount, so that after
// a failure (RunFailure, from the channel) the places hold what could be read.
// Places the file does not reach are left as they are.
template <class Channel>
void readUnitLines(Channel& channel, UnitItems& items, std::vector<std::string>& linesAfterItems,
                   std::size_t& lineCount);

// Writes the 20 items and then the lines after them to the channel, one line
// each; the caller opens and closes it.
template <class Channel>
void writeUnitLines(Channel& channel, const UnitItems& items,
                    const std::vector<std::string>& linesAfterItems);

}  // namespace vek
