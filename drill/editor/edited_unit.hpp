#pragma once

#include "material/unit/unit_file_io.hpp"

#include <string>

namespace vek {

class Console;

// The unit on the editor's screens: the file as read, and what may be done to
// it. A new unit is written first when an item with text is confirmed; a file that
// is no proper unit only after the learner agreed to its rewrite.
struct EditedUnit {
    std::string fileName;
    UnitReading reading;
    bool rewriteAgreed = false;

    bool isNew() const { return !reading.found; }
    bool mayWriteWithoutAsking() const
    {
        return isNew() || reading.isProperUnit() || rewriteAgreed;
    }
};

// Writes the unit with its lines after the 60th; a failure (RunFailure) leaves
// the old file whole and goes to the failure screens.
void saveEditedUnit(Console& console, EditedUnit& unit);

}  // namespace vek
