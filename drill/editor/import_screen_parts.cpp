/*
 * Gives the import's screens their common ground: one way to read a list, the title, the row for a
 * unit, and the screen that ends a refused import. Titles and unit rows are cut to the row width,
 * while the text of a problem is wrapped, so that nothing of it is lost.
 */
#include "drill/editor/import_screen_parts.hpp"

#include "console/console.hpp"
#include "drill/editor/editor_rows.hpp"
#include "material/counted_text.hpp"
#include "material/exchange/exchange_items.hpp"
#include "material/exchange/import_plan.hpp"
#include "material/exchange/import_source.hpp"

namespace vek {

namespace {

constexpr std::string_view planTitleLead = "IMPORT ";
constexpr std::string_view itemsLead = "   ";
constexpr std::string_view emptyPlacesTail = " empty places";
constexpr std::string_view existsTail = "  (exists: replaced only on your yes)";

}  // namespace

std::variant<ExchangeTable, ExchangeProblem> readList(Console& console, std::string_view name,
                                                      const PackageRequest& package,
                                                      const TextChoices& choices)
{
    auto table = readImportTable(console.fileSystem(), name, package, console.libraries(),
                                 console.stopCheck(), choices);
    // Must come before the result is used: a reading broken off by the stop check would otherwise
    // be taken for an answer about the file.
    console.endIfStopped();
    return table;
}

std::string planTitle(std::string_view listName)
{
    // The cut counts the lead as well, which leaves 72 characters for the list's name.
    return cutToWidth(std::string(planTitleLead) + shownInCodePage(listName), importRowWidth);
}

void showRefusal(Console& console, std::string_view listName, const ExchangeProblem& problem)
{
    drawTitle(console, planTitle(listName));
    console.locate(importFirstRow + 1, 1);
    std::string row = "   ";
    if (problem.line > 0) row += "Line " + std::to_string(problem.line) + ": ";
    printWrapped(console, row + problem.message);
    console.printLine();
    console.printLine(nothingWritten);
    console.printLine();
    askForEditorMenu(console);
}

std::string unitRow(const PlannedUnit& unit, bool markExisting)
{
    std::string row = std::string(itemsLead) + unit.fileName;
    // Lines the counts up in one column; names of up to 12 characters keep a blank before the
    // count.
    row.resize(16, ' ');
    row += counted(unit.itemCount, "item");
    // A unit of 7 items out of 20 adds \"13 empty places\"; a full one adds nothing.
    if (unit.itemCount < itemsPerUnit)
        row += ", " + std::to_string(itemsPerUnit - unit.itemCount) + std::string(emptyPlacesTail);
    if (unit.exists && markExisting) row += existsTail;
    return cutToWidth(row, importRowWidth);
}

}  // namespace vek
