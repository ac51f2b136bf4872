#include "drill/editor/edited_unit.hpp"

#include "console/console.hpp"

namespace vek {

void saveEditedUnit(Console& console, EditedUnit& unit)
{
    writeUnitFileWithTail(console.fileSystem(), unit.fileName, unit.reading.items,
                          unit.reading.bytesAfterItems);
    // From here on it is the unit just written: 60 lines and what followed.
    unit.reading.found = true;
    unit.reading.readToEnd = true;
    unit.reading.holdsNul = false;
    unit.reading.lineCount = linesPerUnit + unit.reading.linesAfterItems.size();
}

}  // namespace vek
