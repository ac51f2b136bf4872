/*
 * Writes the planned files and shows the import's last screen. writeAndShow lists the file names
 * first, lets writeImport do the work, and then shows either the failure or what was written; both
 * ways end at the question for the editor's menu. The names must stand in the order in which
 * writeImport places the files, since a failure tells how many were placed but not which.
 */
#include "drill/editor/import_screen_end.hpp"

#include "console/console.hpp"
#include "drill/editor/editor_rows.hpp"
#include "drill/editor/import_screen_parts.hpp"
#include "material/counted_text.hpp"
#include "material/exchange/import_plan.hpp"

#include <algorithm>

namespace vek {

namespace {

// Title on row 2, the files from row 4.
constexpr std::string_view doneTitle = "IMPORTED";
constexpr std::string_view writtenTail = " written";

// Twelve units from row 4 end on row 15, which leaves rows for the count of the others and for the
// title list.
constexpr std::size_t namedUnits = 12;

// The import's files in the order they are put in place: the units, then the
// set's title list.
std::vector<std::string> filesOf(Console& console, const ImportPlan& plan)
{
    std::vector<std::string> names;
    for (const PlannedUnit& unit : plan.units)
        names.push_back(unit.fileName);
    // A plan without a set number touches no title list, so the names are then those of the units
    // alone.
    if (plan.setNumber) names.push_back(titleListNameOf(console.fileSystem(), *plan.setNumber));
    return names;
}

// Which file failed, and which of the import's files were put in place
// before it; the others, the failed one too, are as they were.
void showWriteFailure(Console& console, std::string_view listName, const ImportFailure& failure,
                      const std::vector<std::string>& files)
{
    drawTitle(console, planTitle(listName));
    console.locate(importFirstRow + 1, 1);
    printWrapped(console, "   " + notWrittenText(failure.fileName) + ".");
    console.printLine();
    // The count placed splits the names in two. With three files and one placed, the first is told
    // as written and the other two, the failed one among them, as not.
    if (failure.placed == 0)
        console.printLine(nothingWritten);
    else
        printWrapped(console, "   " + listed(std::span(files).first(failure.placed)) + " " +
                                  std::string(wasOrWere(failure.placed)) + " written, not " +
                                  listed(std::span(files).subspan(failure.placed)) + ".");
    console.printLine();
    askForEditorMenu(console);
}

void showWritten(Console& console, const ImportPlan& plan)
{
    drawTitle(console, doneTitle);
    console.locate(importFirstRow, 1);
    const std::size_t named = std::min(plan.units.size(), namedUnits);
    // The mark for existing files is left off, as its words speak of a yes still to come.
    for (std::size_t u = 0; u < named; ++u)
        console.printLine(unitRow(plan.units[u], /*markExisting=*/false) +
                          std::string(writtenTail));
    if (named < plan.units.size())
        console.printLine("   ... and " + std::to_string(plan.units.size() - named) +
                          " more units" + std::string(writtenTail));
    // The first and last numbers stand for the whole run, so the plan must hold at least one unit,
    // with its units in rising order.
    const std::string units =
        plan.units.size() == 1 ? "  title of unit " + std::to_string(plan.units.front().number)
                               : "  titles of units " + std::to_string(plan.units.front().number) +
                                     " to " + std::to_string(plan.units.back().number);
    if (plan.setNumber)
        console.printLine("   " + titleListNameOf(console.fileSystem(), *plan.setNumber) + units +
                          std::string(writtenTail));
    console.printLine();
    askForEditorMenu(console);
}

}  // namespace

void writeAndShow(Console& console, std::string_view listName, const ImportPlan& plan,
                  const std::vector<std::string>& titles)
{
    const std::vector<std::string> files = filesOf(console, plan);
    if (const auto failure = writeImport(console.fileSystem(), plan, titles)) {
        showWriteFailure(console, listName, *failure, files);
        return;
    }
    showWritten(console, plan);
}

}  // namespace vek
