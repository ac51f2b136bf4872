/*
 * Leads an import from the choice of a list to the written units. The table read from the list
 * becomes items, the items become a plan, and writeAndShow is reached only after the learner has
 * agreed to that plan. A problem on the way is shown as a refusal and ends the import.
 */
#include "drill/editor/import_screen.hpp"

#include "console/console.hpp"
#include "console/full_path.hpp"
#include "drill/editor/import_screen_columns.hpp"
#include "drill/editor/import_screen_end.hpp"
#include "drill/editor/import_screen_file.hpp"
#include "drill/editor/import_screen_parts.hpp"
#include "drill/editor/import_screen_plan.hpp"
#include "drill/editor/import_screen_slice.hpp"
#include "drill/editor/import_screen_titles.hpp"
#include "drill/editor/import_screen_types.hpp"
#include "material/exchange/import_items.hpp"
#include "material/exchange/import_plan.hpp"
#include "material/exchange/phonetic_fill.hpp"

#include <string>
#include <vector>

namespace vek {

// The screens in the order an import walks through them; each one in a file
// of its own.
void runImportScreen(Console& console, bool makePhonetic)
{
    auto list = askList(console);
    if (!list) return;
    if (list->table.package && !askPackageChoices(console, *list)) return;
    const int firstUnit = askFirstUnit(console);
    // Nothing to put in order: say so at once.
    if (list->table.records.empty()) {
        showRefusal(console, list->shown, ExchangeProblem{0, noItemsReason(list->table)});
        return;
    }

    const std::optional<ColumnOrder> order = askOrder(console, *list);
    ImportChoices choices{order, false, std::nullopt};
    auto items = importItems(list->table, choices);
    // The first reading also serves to count. If there are more items than fit from the first unit
    // on, a slice is asked for and the same table is read again with it.
    if (const auto* read = std::get_if<ImportItems>(&items);
        read && read->items.size() > itemsThatFit(firstUnit)) {
        choices.slice = askSlice(console, *list, read->items.size(), firstUnit);
        items = importItems(list->table, choices);
    }
    // Catches a problem from either reading, so the std::get below finds items.
    if (const auto* problem = std::get_if<ExchangeProblem>(&items)) {
        showRefusal(console, list->shown, *problem);
        return;
    }
    ImportItems& read = std::get<ImportItems>(items);
    // Set before the phonetic note is added, as the assignment replaces the whole list of notes.
    list->importNotes = importReport(read);
    // The phonetic lines are filled into the items themselves, so this must come before planImport
    // takes them.
    if (makePhonetic)
        if (auto note = phoneticFillNote(fillPhoneticLines(console, read.items)))
            list->importNotes.push_back(std::move(*note));
    const auto planned = planImport(console.fileSystem(), read.items, firstUnit);
    if (const auto* problem = std::get_if<ExchangeProblem>(&planned)) {
        showRefusal(console, list->shown, *problem);
        return;
    }
    const ImportPlan& plan = std::get<ImportPlan>(planned);
    drawPlan(console, *list, plan);
    if (!agreed(console, plan)) return;
    std::vector<std::string> titles;
    // Without a set number the titles stay empty and are passed on so.
    if (plan.setNumber) titles = askTitles(console, lastPartOf(list->name), plan);
    writeAndShow(console, list->shown, plan, titles);
}

}  // namespace vek
