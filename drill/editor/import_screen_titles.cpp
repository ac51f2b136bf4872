/*
 * Asks for a title for each unit of the plan and returns them in the plan's order, so that a title
 * and its unit share an index. Nothing is stored here; a typed title is only tested for whether it
 * can be, and asked for again if not.
 */
#include "drill/editor/import_screen_titles.hpp"

#include "console/ascii.hpp"
#include "console/console.hpp"
#include "drill/editor/editor_rows.hpp"
#include "drill/editor/import_screen_parts.hpp"
#include "material/exchange/import_plan.hpp"
#include "material/unit/title_list_file.hpp"

namespace vek {

namespace {

// Title on row 2, rows 4 and 5, one unit after the other below.
constexpr std::string_view titlesLead = "TITLES IN ";
constexpr std::string_view titleRows[] = {
    "   Each new unit gets its place in the set's list; the other places stay.",
    "   ENTER alone takes the title shown. A double quote cannot be stored.",
};
constexpr std::string_view titleUnitLead = "   Unit ";
constexpr std::string_view titleLabel = "   Title: ";
constexpr std::string_view titleRefused = "   That title cannot be stored; type another.";

// Six units fit below the rows above; the screen starts again after them.
constexpr std::size_t unitsOnAScreen = 6;

// Reads the set number without a test, so askTitles may only be called for a plan that has one.
void drawTitlesHead(Console& console, const ImportPlan& plan)
{
    drawTitle(console,
              std::string(titlesLead) + titleListNameOf(console.fileSystem(), *plan.setNumber));
    console.locate(importFirstRow, 1);
    for (const std::string_view row : titleRows)
        console.printLine(row);
}

}  // namespace

std::vector<std::string> askTitles(Console& console, std::string_view listName,
                                   const ImportPlan& plan)
{
    std::vector<std::string> titles;
    for (std::size_t u = 0; u < plan.units.size(); ++u) {
        // Units 0, 6, 12 and so on start a new screen. Each unit takes a blank row, its own row
        // and the answer, so six of them fill rows 6 to 23.
        if (u % unitsOnAScreen == 0) drawTitlesHead(console, plan);
        const std::string shown = defaultTitle(listName, plan, u);
        console.printLine();
        console.printLine(std::string(titleUnitLead) + std::to_string(plan.units[u].number) +
                          ":  \"" + std::string(trimmed(shown)) + "\"");
        // Left only after one title has been added, which keeps the titles level with the units.
        for (;;) {
            const std::string typed = askTypedLine(console, titleLabel);
            if (typed.empty()) {
                // The title is kept as defaultTitle gave it; the trimming above is only for the
                // screen.
                titles.push_back(shown);
                break;
            }
            // titleField serves as the test alone, and the text is returned as it was typed.
            if (titleField(typed)) {
                titles.push_back(typed);
                break;
            }
            console.printLine(titleRefused);
        }
    }
    return titles;
}

}  // namespace vek
