/*
 * Writes the loaded unit to its file with the two halves of its items exchanged.
 */
#include "drill/lesson/unit_saving.hpp"

#include "console/console.hpp"
#include "drill/state/drill_state.hpp"
#include "material/unit/unit_file_io.hpp"

namespace vek {

void saveRotatedUnit(Console& console, DrillState& state)
{
    const UnitFile& unit = state.unit;
    UnitItems rotated;
    // With 20 items, place 0 takes items[10] and place 10 wraps round to items[0].
    for (std::size_t place = 0; place < itemsPerUnit; ++place)
        rotated[place] = unit.items[(place + itemsPerUnit / 2) % itemsPerUnit];
    writeUnitFileWithTail(console.fileSystem(), unitFileName(unit.unitText), rotated,
                          unit.bytesAfterItems);
    state.fileContext = FileContext::None;
}

}  // namespace vek
