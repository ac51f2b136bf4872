#include "drill/lesson/unit_loading.hpp"

#include "console/console.hpp"
#include "drill/frame/drill_state.hpp"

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
    for (UnitItem& item : unit.items) {
        item.english = console.readWholeLine();
        item.french = console.readWholeLine();
        item.phonetic = console.readWholeLine();
        if (console.atEnd()) break;
    }
    // Lines after the 20th item are kept for the write-back; a damaged tail
    // fails the load rather than being lost by it.
    while (!console.atEnd())
        unit.linesAfterItems.push_back(console.readWholeLine());
    console.close();

    const bool frenchToEnglish = isFrenchToEnglish(state.settings.direction);
    for (std::size_t i = 0; i < unit.items.size(); ++i) {
        const UnitItem& item = unit.items[i];
        unit.questions[i] = frenchToEnglish ? item.french : item.english;
        unit.answers[i] = frenchToEnglish ? item.english : item.french;
    }
}

}  // namespace vek
