#include "drill/lesson/title_list_loading.hpp"

#include "console/console.hpp"
#include "console/run_failure.hpp"
#include "drill/state/drill_state.hpp"
#include "material/file_names.hpp"
#include "material/unit/title_list_file.hpp"

#include <algorithm>

namespace vek {

void loadTitleList(Console& console, DrillState& state, std::string_view setText)
{
    state.fileContext = FileContext::ReadingTitleList;
    const TitleReading reading = readTitleFile(console.fileSystem(), titleListFileName(setText));
    if (!reading.found) throw RunFailure(FailureKind::NotFound);
    // A list that breaks off has still filled the places before the break: a
    // shorter list read later shows them.
    std::copy_n(reading.titles.begin(), reading.placesRead, state.titleList.titles.begin());
    if (!reading.readToEnd) throw RunFailure(FailureKind::Other);
}

}  // namespace vek
