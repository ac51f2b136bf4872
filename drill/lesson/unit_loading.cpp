#include "drill/lesson/unit_loading.hpp"

#include "console/console.hpp"
#include "console/run_failure.hpp"
#include "drill/state/drill_state.hpp"
#include "material/unit/unit_file_io.hpp"

namespace vek {

void loadUnit(Console& console, DrillState& state, std::string_view unitText)
{
    state.fileContext = FileContext::ReadingUnit;
    UnitReading reading = readUnitFile(console.fileSystem(), unitFileName(unitText));
    if (!reading.found) throw RunFailure(FailureKind::NotFound);
    // Whatever keeps a file from being read whole, a damaged tail too, is a bad
    // data file here: the write-back would lose what could not be read. A short
    // unit that ends with an item, or one holding a NUL byte, is still drilled.
    if (!reading.readToEnd) throw RunFailure(FailureKind::Other);

    UnitFile& unit = state.unit;
    unit.unitText = unitText;
    unit.items = std::move(reading.items);
    unit.bytesAfterItems = std::move(reading.bytesAfterItems);
    const bool frenchToEnglish = isFrenchToEnglish(state.settings.direction);
    for (std::size_t i = 0; i < unit.items.size(); ++i) {
        const UnitItem& item = unit.items[i];
        unit.questions[i] = frenchToEnglish ? item.french : item.english;
        unit.answers[i] = frenchToEnglish ? item.english : item.french;
    }
}

}  // namespace vek
