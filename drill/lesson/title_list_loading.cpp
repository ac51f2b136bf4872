#include "drill/lesson/title_list_loading.hpp"

#include "console/console.hpp"
#include "drill/state/drill_state.hpp"
#include "material/file_names.hpp"

#include <string>

namespace vek {

void loadTitleList(Console& console, DrillState& state, std::string_view setText)
{
    state.fileContext = FileContext::ReadingTitleList;
    console.openInput(titleListFileName(setText));
    for (std::string& title : state.titleList.titles) {
        title = console.readField();
        if (console.atEnd()) break;
    }
    console.close();
}

}  // namespace vek
