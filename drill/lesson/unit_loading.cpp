#include "drill/lesson/unit_loading.hpp"

#include "console/console.hpp"
#include "drill/state/drill_state.hpp"
#include "material/unit/unit_lines.hpp"

#include <string>

namespace vek {

void loadUnit(Console& console, DrillState& state, std::string_view unitText)
{
    state.fileContext = FileContext::ReadingUnit;
    console.openInput(unitFileName(unitText));

    // A unit of fewer than 20 items leaves the later places empty, not holding
    // the unit loaded before.
    UnitFile& unit = state.unit;
    unit = UnitFile{};
    unit.unitText = unitText;
    // Lines after the 20th item are kept for the write-back; a damaged tail
    // fails the load rather than being lost by it.
    std::size_t lineCount = 0;
    readUnitLines(console, unit.items, unit.linesAfterItems, lineCount);
    console.close();

    const bool frenchToEnglish = isFrenchToEnglish(state.settings.direction);
    for (std::size_t i = 0; i < unit.items.size(); ++i) {
        const UnitItem& item = unit.items[i];
        unit.questions[i] = frenchToEnglish ? item.french : item.english;
        unit.answers[i] = frenchToEnglish ? item.english : item.french;
    }
}

}  // namespace vek
