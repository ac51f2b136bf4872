#include "drill/lesson/title_list_screen.hpp"

#include "console/console.hpp"
#include "drill/lesson/unit_prompt.hpp"
#include "drill/state/drill_state.hpp"

#include <string>
#include <string_view>

namespace vek {

namespace {

constexpr std::string_view heading = "The Following Units are Availiable in This Set";
constexpr std::string_view rowLead = "    ";
constexpr std::string_view columnGap = "  ";

}  // namespace

NextScreen showTitleList(Console& console, DrillState& state)
{
    console.clearScreen();
    console.locate(5, 17);
    console.printLine(heading);
    console.printLine();
    console.printLine();
    // Titles that are to line up carry their own blanks; a long row wraps and
    // pushes the later ones down.
    const auto& titles = state.titleList.titles;
    const std::size_t rows = titles.size() / 2;  // two columns
    for (std::size_t k = 0; k < rows; ++k)
        console.printLine(std::string(rowLead) + titles[k] + std::string(columnGap) +
                          titles[k + rows]);
    return askUnitNumber(console, state);
}

}  // namespace vek
