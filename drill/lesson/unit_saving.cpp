#include "drill/lesson/unit_saving.hpp"

#include "console/console.hpp"
#include "drill/state/drill_state.hpp"

namespace vek {

void saveRotatedUnit(Console& console, DrillState& state)
{
    const UnitFile& unit = state.unit;
    console.openOutput(unitFileName(unit.unitText));
    const std::size_t itemCount = unit.items.size();
    for (std::size_t place = 0; place < itemCount; ++place) {
        const UnitItem& item = unit.items[(place + itemCount / 2) % itemCount];
        console.writeLine(item.english);
        console.writeLine(item.french);
        console.writeLine(item.phonetic);
    }
    for (const std::string& line : unit.linesAfterItems)
        console.writeLine(line);
    state.fileContext = FileContext::None;
    console.close();
}

}  // namespace vek
