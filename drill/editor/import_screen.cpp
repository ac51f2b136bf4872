#include "drill/editor/import_screen.hpp"

#include "console/console.hpp"
#include "console/file_system.hpp"
#include "console/full_path.hpp"
#include "console/name_lookup.hpp"
#include "drill/editor/editor_rows.hpp"
#include "drill/state/escape_check.hpp"
#include "material/exchange/column_order.hpp"
#include "material/exchange/exchange_items.hpp"
#include "material/exchange/import_items.hpp"
#include "material/exchange/import_plan.hpp"
#include "material/exchange/import_source.hpp"
#include "material/exchange/ipa_respelling.hpp"
#include "material/exchange/reading_notes.hpp"
#include "material/unit/title_list_file.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

namespace {

// The first screen: title on row 2, rows 5 to 8, the prompts from row 10.
constexpr std::string_view title = "IMPORT A LIST";
constexpr std::string_view startRows[] = {
    "   A list from another trainer or a spreadsheet: UTF-8 text, one item a line,",
    "   fields split by tabs, semicolons or commas (guessed, or by #separator:).",
    "   The items fill units of 20 from the first unit: 21 gives FR21.DAT, FR22.DAT.",
    "   Nothing is written before your yes. Paths start at the data folder, / or ~/.",
};
constexpr std::string_view filePrompt =
    "   Enter the File (a Name or Path), or ENTER for the Editor Menu  ";
constexpr std::string_view unitPrompt = "   Enter the First Unit Number (1 to 100)  ";
constexpr std::string_view unitRefused = "   The first unit is a number from 1 to 100.";

// A package of several note types, before the first unit: title on row 2, the
// types from row 6, the prompt below.
constexpr std::string_view typesLead = "   The package holds notes of ";
constexpr std::string_view typesTail = " types; the items are the notes of one.";
constexpr std::string_view typePrompt = "   Enter the Number of the Type, or ENTER for 1  ";
constexpr std::string_view typeRefused = "   The type is one of the numbers above.";

// The items as read: title on row 2, rows 4 to 18, the key and prompt below.
constexpr std::string_view readLead = "   The first items as read from ";
constexpr std::string_view lineLead = "   Line ";
constexpr std::string_view roleNames[] = {"French", "phonetic", "English", "note"};
constexpr std::string_view columnLead = "(column ";
constexpr std::string_view columnTail = ")";
constexpr std::string_view nothingUsed = "nothing in the columns used: left out";
constexpr std::string_view orderKey =
    "   One letter a column: f French, p phonetic, e English, n note, - skipped.";
constexpr std::string_view orderPromptLead = "   Enter the Column Order, or ENTER for ";
constexpr std::string_view orderRefused =
    "   That is no order: a letter a column, French or English among them.";

// A list longer than the units left: title on row 2, rows 4 and 5.
constexpr std::string_view sliceLead = "   The list holds ";
constexpr std::string_view sliceRow =
    "   Take a slice: the items FIRST-LAST, counted in the list's order.";
constexpr std::string_view slicePromptLead = "   Enter the Items to Take, or ENTER for 1-";
constexpr std::string_view sliceRefused =
    "   That is no slice: FIRST-LAST within the list, no more items than fit.";

// The plan: title on row 2, the units from row 4, then the warnings.
constexpr std::string_view planTitleLead = "IMPORT ";
constexpr std::string_view itemsLead = "   ";
constexpr std::string_view emptyPlacesTail = " empty places";
constexpr std::string_view existsTail = "  (exists: replaced only on your yes)";
constexpr std::string_view completedLead = "   The last unit is completed with ";
constexpr std::string_view completedTail = " empty items, asked as empty in a lesson.";
constexpr std::string_view notesLead = "   How the file was read:";
constexpr std::string_view noteIndent = "     ";
constexpr std::string_view warningsLead = "   What the check would say about the new lines:";
constexpr std::string_view moreWarningsLead = "   ... and ";
constexpr std::string_view moreWarningsTail = " more; the check screen lists them all.";
constexpr std::string_view warningsCountTail = " about the new lines; the check screen lists them.";
constexpr std::string_view replaceAllLead = "   Enter Y to replace all ";
constexpr std::string_view replaceAllTail = ", listed above, or ENTER to stop  ";
constexpr std::string_view importQuestion = "   Enter Y to import, or ENTER for the Editor Menu  ";

// The titles: title on row 2, rows 4 and 5, one unit after the other below.
constexpr std::string_view titlesLead = "TITLES IN ";
constexpr std::string_view titleRows[] = {
    "   Each new unit gets its place in the set's list; the other places stay.",
    "   ENTER alone takes the title shown. A double quote cannot be stored.",
};
constexpr std::string_view titleUnitLead = "   Unit ";
constexpr std::string_view titleLabel = "   Title: ";
constexpr std::string_view titleRefused = "   That title cannot be stored; type another.";

// The end.
constexpr std::string_view doneTitle = "IMPORTED";
constexpr std::string_view writtenTail = " written";
constexpr std::string_view nothingWritten = "   Nothing was written.";

constexpr int firstRow = 4;
constexpr int lastPlanRow = 21;
constexpr int keyRow = 20;
constexpr int promptRow = 23;
constexpr std::size_t shownRecords = 3;
constexpr std::size_t shownTypes = 14;
constexpr std::size_t roleColumn = 14;
constexpr std::size_t positionColumn = 25;
constexpr std::size_t fieldColumn = 37;
constexpr std::size_t rowWidth = 79;
constexpr std::string_view warningIndent = "      ";
// The units named on the plan when there is room, and the fewest rows the
// units take: the count, one unit, "... and more", the last, the completion.
constexpr std::size_t namedUnits = 5;
constexpr int fewestUnitRows = 5;
// A wrapped attempt at the file prompt: the blank row, the prompt and a long
// name, the reason.
constexpr int fileAttemptRows = 8;

// A long name is cut: the title keeps to its row.
std::string planTitle(std::string_view listName)
{
    return cutToWidth(std::string(planTitleLead) + shownInCodePage(listName), rowWidth);
}

// The problem on a screen of its own, then back to the editor's menu.
void showRefusal(Console& console, std::string_view listName, const ExchangeProblem& problem)
{
    drawTitle(console, planTitle(listName));
    console.locate(firstRow + 1, 1);
    std::string row = "   ";
    if (problem.line > 0) row += "Line " + std::to_string(problem.line) + ": ";
    printWrapped(console, row + problem.message);
    console.printLine();
    console.printLine(nothingWritten);
    console.printLine();
    askForEditorMenu(console);
}

struct ChosenList {
    std::string name;   // as typed, in UTF-8: a name in the folder or a path
    std::string shown;  // where it was read, "~/..." below the home
    ExchangeTable table;
    std::vector<std::string> importNotes;  // a package's reading, the IPA respelled
};

// A name alone is shown as typed; a path as the whole path it stands for.
std::string shownListName(Console& console, const std::string& name)
{
    if (isUsableName(name)) return name;
    const auto path = fullPathOf(console.fileSystem(), name);
    if (!path) return name;
    return shownPath(*path, console.fileSystem().homeFolder());
}

// Asks for the file until one reads; nothing for ENTER alone.
std::optional<ChosenList> askList(Console& console)
{
    for (;;) {
        makeRoom(console, fileAttemptRows,
                 [&console] { drawStartScreen(console, title, startRows); });
        const auto reply = askBelow(console, filePrompt);
        if (!reply) return std::nullopt;
        const std::string& typed = *reply;
        const std::string name = fileNameFromTyped(typed);
        auto table = readImportTable(console.fileSystem(), name);
        if (auto* read = std::get_if<ExchangeTable>(&table))
            return ChosenList{name, shownListName(console, name), std::move(*read), {}};
        const ExchangeProblem& problem = std::get<ExchangeProblem>(table);
        std::string row = "   " + typed + ": ";
        if (problem.line > 0) row += "line " + std::to_string(problem.line) + ": ";
        printWrapped(console, row + problem.message);
    }
}

int askFirstUnit(Console& console)
{
    for (;;) {
        if (const auto typed = askBelow(console, unitPrompt))
            if (const auto number = firstUnitNumber(*typed)) return *number;
        console.printLine(unitRefused);
    }
}

// The note type of a package with several, the one of most notes first: the
// package read again for another. False when it can no longer be read.
bool askNoteType(Console& console, ChosenList& list)
{
    const PackageReading reading = *list.table.package;
    const std::size_t shown = std::min<std::size_t>(reading.noteTypes.size(), shownTypes);
    bool refused = false;
    for (;;) {
        drawTitle(console, planTitle(list.shown));
        console.locate(firstRow, 1);
        console.printLine(std::string(typesLead) + std::to_string(reading.noteTypes.size()) +
                          std::string(typesTail));
        console.printLine();
        for (std::size_t t = 0; t < shown; ++t) {
            std::string row = "   " + std::to_string(t + 1);
            row.resize(7, ' ');
            const std::size_t notes = reading.noteTypeNotes[t];
            console.printLine(cutToWidth(row + shownInCodePage(reading.noteTypes[t]) + "  (" +
                                             std::to_string(notes) +
                                             (notes == 1 ? " note)" : " notes)"),
                                         rowWidth));
        }
        if (refused) {
            console.printLine();
            console.printLine(typeRefused);
        }
        console.locate(promptRow, 1);
        const std::string typed = console.promptInput(typePrompt, /*withQuestionMark=*/false);
        EscapeCheck(console, typed);
        if (typed.empty()) return true;
        const auto number = placeIndexFrom(typed);
        refused = !number || *number >= shown;
        if (refused) continue;
        if (*number == 0) return true;
        auto table = readImportTable(console.fileSystem(), list.name, reading.noteTypes[*number]);
        if (auto* read = std::get_if<ExchangeTable>(&table)) {
            list.table = std::move(*read);
            return true;
        }
        showRefusal(console, list.shown, std::get<ExchangeProblem>(table));
        return false;
    }
}

// The slice of a list longer than the units from the first one hold.
ItemSlice askSlice(Console& console, const ChosenList& list, std::size_t count, int firstUnit)
{
    const std::size_t fit = itemsThatFit(firstUnit);
    bool refused = false;
    for (;;) {
        drawTitle(console, planTitle(list.shown));
        console.locate(firstRow, 1);
        console.printLine(std::string(sliceLead) + std::to_string(count) + " items; from unit " +
                          std::to_string(firstUnit) + " to unit " + std::to_string(lastUnitNumber) +
                          ", " + std::to_string(fit) + " fit.");
        console.printLine(sliceRow);
        if (refused) {
            console.printLine();
            console.printLine(sliceRefused);
        }
        console.locate(promptRow, 1);
        const std::string typed = console.promptInput(
            std::string(slicePromptLead) + std::to_string(fit) + "  ", /*withQuestionMark=*/false);
        EscapeCheck(console, typed);
        if (typed.empty()) return ItemSlice{1, fit};
        const auto slice = itemSliceFrom(typed);
        refused = !slice || slice->last > count || slice->last - slice->first + 1 > fit;
        if (!refused) return *slice;
    }
}

// The row padded to the column, or by a blank where it reaches it already.
void padTo(std::string& row, std::size_t column)
{
    row.resize(std::max(column, row.size() + 1), ' ');
}

// A phonetic field in IPA shows as it will be stored: in the guide's letters.
std::string shownField(std::string_view field, ColumnRole role)
{
    if (role == ColumnRole::Phonetic && looksLikeIpa(field))
        if (const auto respelled = respelledIpa(field)) return shownInCodePage(*respelled);
    return shownInCodePage(field);
}

// The rows of one record: each column the order uses, by its name and place.
std::vector<std::string> recordRows(const ExchangeRecord& record, const ColumnOrder& order)
{
    const std::string lead = std::string(lineLead) + std::to_string(record.line);
    std::vector<std::string> rows;
    for (std::size_t c = 0; c < order.size() && c < record.fields.size(); ++c) {
        if (order[c] == ColumnRole::Skipped) continue;
        std::string row = rows.empty() ? lead : std::string();
        padTo(row, roleColumn);
        row += roleNames[static_cast<std::size_t>(order[c])];
        padTo(row, positionColumn);
        row += std::string(columnLead) + std::to_string(c + 1) + std::string(columnTail);
        padTo(row, fieldColumn);
        rows.push_back(cutToWidth(row + shownField(record.fields[c], order[c]), rowWidth));
    }
    if (rows.empty()) {
        std::string row = lead;
        padTo(row, roleColumn);
        rows.push_back(row + std::string(nothingUsed));
    }
    return rows;
}

// The first records as the order reads them, as many as fit above the key.
void drawRecords(Console& console, const ChosenList& list, const ColumnOrder& order)
{
    drawTitle(console, planTitle(list.shown));
    console.locate(firstRow, 1);
    printWrapped(console, std::string(readLead) + shownInCodePage(list.shown) + ":");
    const std::size_t records = std::min(shownRecords, list.table.records.size());
    for (std::size_t r = 0; r < records; ++r) {
        const std::vector<std::string> rows = recordRows(list.table.records[r], order);
        if (console.screen().cursorRow() + static_cast<int>(rows.size()) >= keyRow) break;
        console.printLine();
        for (const std::string& row : rows)
            console.printLine(row);
    }
}

// The order shown until ENTER takes it: the file's own first, then each one
// typed, so that what is imported has been seen.
ColumnOrder askOrder(Console& console, const ChosenList& list)
{
    ColumnOrder order = defaultColumnOrder(list.table);
    bool refused = false;
    for (;;) {
        drawRecords(console, list, order);
        console.locate(keyRow, 1);
        console.printLine(orderKey);
        if (refused) console.printLine(orderRefused);
        console.locate(promptRow, 1);
        const std::string prompt = std::string(orderPromptLead) + columnOrderText(order) + "  ";
        const std::string typed = console.promptInput(prompt, /*withQuestionMark=*/false);
        EscapeCheck(console, typed);
        if (typed.empty()) return order;
        const auto typedOrder = columnOrderFrom(typed);
        refused = !typedOrder;
        if (typedOrder) order = *typedOrder;
    }
}

std::string unitRow(const PlannedUnit& unit, bool markExisting)
{
    std::string row = std::string(itemsLead) + unit.fileName;
    row.resize(16, ' ');
    row += std::to_string(unit.itemCount) + (unit.itemCount == 1 ? " item" : " items");
    if (unit.itemCount < itemsPerUnit)
        row += ", " + std::to_string(itemsPerUnit - unit.itemCount) + std::string(emptyPlacesTail);
    if (unit.exists && markExisting) row += existsTail;
    return cutToWidth(row, rowWidth);
}

std::vector<std::string> warningRows(const ImportWarning& warning)
{
    return wrappedRows("   " + warning.finding.fileName + ":" +
                           std::to_string(warning.finding.lineNumber) + " (list " +
                           std::to_string(warning.sourceLine) + ") " + warning.finding.text,
                       rowWidth, warningIndent);
}

// What the reader decided by itself, under a lead and a blank row; nothing
// when the file's headers said it all.
std::vector<std::string> noteRows(const ChosenList& list)
{
    std::vector<std::string> notes = readingNotes(list.table);
    for (const std::string& note : list.importNotes)
        notes.push_back(shownInCodePage(note));
    if (notes.empty()) return {};
    std::vector<std::string> rows{"", std::string(notesLead)};
    for (const std::string& note : notes)
        for (std::string& row :
             wrappedRows(std::string(noteIndent) + note, rowWidth, std::string(noteIndent) + "  "))
            rows.push_back(std::move(row));
    return rows;
}

// The plan on one screen: the units, how the file was read, then the warnings
// in the rows left. Every note is shown, so the units give up rows for them.
void drawPlan(Console& console, const ChosenList& list, const ImportPlan& plan)
{
    drawTitle(console, planTitle(list.shown));
    console.locate(firstRow, 1);
    const std::vector<std::string> notes = noteRows(list);
    const bool completed = plan.units.back().itemCount < itemsPerUnit;
    const int warningRowsAtLeast = plan.warnings.empty() ? 0 : 2;
    const int roomForUnits = lastPlanRow - firstRow + 1 - static_cast<int>(notes.size()) -
                             warningRowsAtLeast - (completed ? 1 : 0) - 1;
    const std::size_t named =
        plan.units.size() <= namedUnits && static_cast<int>(plan.units.size()) <= roomForUnits
            ? plan.units.size()
            : static_cast<std::size_t>(
                  std::clamp(roomForUnits - 2, fewestUnitRows - 4, static_cast<int>(namedUnits)));

    const std::string units = plan.units.size() == 1
                                  ? "unit " + std::to_string(plan.units.front().number)
                                  : "units " + std::to_string(plan.units.front().number) + " to " +
                                        std::to_string(plan.units.back().number);
    console.printLine("   " + std::to_string(plan.itemCount) +
                      (plan.itemCount == 1 ? " item makes " : " items make ") + units + ":");
    for (std::size_t u = 0; u < named; ++u)
        console.printLine(unitRow(plan.units[u], /*markExisting=*/true));
    if (named < plan.units.size()) {
        console.printLine("     ... and " + std::to_string(plan.units.size() - named) +
                          " more units, the last:");
        console.printLine(unitRow(plan.units.back(), /*markExisting=*/true));
    }
    if (completed)
        console.printLine(std::string(completedLead) +
                          std::to_string(itemsPerUnit - plan.units.back().itemCount) +
                          std::string(completedTail));
    for (const std::string& row : notes)
        console.printLine(row);
    if (plan.warnings.empty()) return;
    console.printLine();
    // Too few rows for the lead and a warning: how many there are.
    if (lastPlanRow - console.screen().cursorRow() < 3) {
        console.printLine("   " + std::to_string(plan.warnings.size()) +
                          (plan.warnings.size() == 1 ? " warning" : " warnings") +
                          std::string(warningsCountTail));
        return;
    }
    console.printLine(warningsLead);
    // Whole warnings while they fit, with a row left to say how many more.
    const int rowsLeft = lastPlanRow - console.screen().cursorRow();
    int used = 0;
    std::size_t shown = 0;
    for (; shown < plan.warnings.size(); ++shown) {
        const std::vector<std::string> rows = warningRows(plan.warnings[shown]);
        const int more = shown + 1 < plan.warnings.size() ? 1 : 0;
        if (used + static_cast<int>(rows.size()) + more > rowsLeft) break;
        for (const std::string& row : rows)
            console.printLine(row);
        used += static_cast<int>(rows.size());
    }
    if (shown < plan.warnings.size())
        console.printLine(std::string(moreWarningsLead) +
                          std::to_string(plan.warnings.size() - shown) +
                          std::string(moreWarningsTail));
}

// One yes to the whole import: the units it replaces are marked in the plan.
bool agreed(Console& console, const ImportPlan& plan)
{
    const std::vector<std::string> existing = existingUnitNames(plan);
    console.locate(promptRow, 1);
    if (existing.empty()) return askYes(console, importQuestion);
    if (existing.size() == 1) return askToReplace(console, existing.front());
    return askYes(console, std::string(replaceAllLead) + std::to_string(existing.size()) +
                               std::string(replaceAllTail));
}

std::vector<std::string> askTitles(Console& console, std::string_view listName,
                                   const ImportPlan& plan)
{
    drawTitle(console,
              std::string(titlesLead) + titleListNameOf(console.fileSystem(), *plan.setNumber));
    console.locate(firstRow, 1);
    for (const std::string_view row : titleRows)
        console.printLine(row);
    std::vector<std::string> titles;
    for (std::size_t u = 0; u < plan.units.size(); ++u) {
        // Six units fit below the rows above; the screen starts again after them.
        if (u > 0 && u % 6 == 0) {
            drawTitle(console, std::string(titlesLead) +
                                   titleListNameOf(console.fileSystem(), *plan.setNumber));
            console.locate(firstRow, 1);
            for (const std::string_view row : titleRows)
                console.printLine(row);
        }
        const std::string shown = defaultTitle(listName, plan, u);
        console.printLine();
        console.printLine(std::string(titleUnitLead) + std::to_string(plan.units[u].number) +
                          ":  \"" + std::string(withoutOuterBlanks(shown)) + "\"");
        for (;;) {
            const std::string typed = askTypedLine(console, titleLabel);
            if (typed.empty()) {
                titles.push_back(shown);
                break;
            }
            if (titleField(typed)) {
                titles.push_back(typed);
                break;
            }
            console.printLine(titleRefused);
        }
    }
    return titles;
}

// The import's files in the order they are put in place: the units, then the
// set's title list.
std::vector<std::string> filesOf(Console& console, const ImportPlan& plan)
{
    std::vector<std::string> names;
    for (const PlannedUnit& unit : plan.units)
        names.push_back(unit.fileName);
    if (plan.setNumber) names.push_back(titleListNameOf(console.fileSystem(), *plan.setNumber));
    return names;
}

// "FR20.DAT", "FR20.DAT and FR21.DAT", "FR20.DAT, FR21.DAT and set1.FRN".
std::string joined(const std::vector<std::string>& names, std::size_t from, std::size_t to)
{
    std::string text;
    for (std::size_t i = from; i < to; ++i) {
        if (i > from) text += i + 1 == to ? " and " : ", ";
        text += names[i];
    }
    return text;
}

// Which file failed, and which of the import's files were put in place
// before it; the others, the failed one too, are as they were.
void showWriteFailure(Console& console, std::string_view listName, const ImportFailure& failure,
                      const std::vector<std::string>& files)
{
    drawTitle(console, planTitle(listName));
    console.locate(firstRow + 1, 1);
    printWrapped(console, "   " + notWrittenText(failure.fileName) + ".");
    console.printLine();
    if (failure.placed == 0)
        console.printLine(nothingWritten);
    else
        printWrapped(console, "   " + joined(files, 0, failure.placed) +
                                  (failure.placed == 1 ? " was" : " were") + " written, not " +
                                  joined(files, failure.placed, files.size()) + ".");
    console.printLine();
    askForEditorMenu(console);
}

}  // namespace

void runImportScreen(Console& console)
{
    drawStartScreen(console, title, startRows);
    auto list = askList(console);
    if (!list) return;
    if (list->table.package && list->table.package->noteTypes.size() > 1 &&
        !askNoteType(console, *list))
        return;
    const int firstUnit = askFirstUnit(console);
    // Nothing to put in order: say so at once.
    if (list->table.records.empty()) {
        showRefusal(console, list->shown, ExchangeProblem{0, "the file holds no items"});
        return;
    }

    const ColumnOrder order = askOrder(console, *list);
    ImportChoices choices{order, false, std::nullopt};
    auto items = importItems(list->table, choices);
    if (const auto* read = std::get_if<ImportItems>(&items);
        read && read->items.size() > itemsThatFit(firstUnit)) {
        choices.slice = askSlice(console, *list, read->items.size(), firstUnit);
        items = importItems(list->table, choices);
    }
    if (const auto* problem = std::get_if<ExchangeProblem>(&items)) {
        showRefusal(console, list->shown, *problem);
        return;
    }
    const ImportItems& read = std::get<ImportItems>(items);
    list->importNotes = importNotes(list->table, read);
    const auto planned = planImport(console.fileSystem(), read.items, firstUnit);
    if (const auto* problem = std::get_if<ExchangeProblem>(&planned)) {
        showRefusal(console, list->shown, *problem);
        return;
    }
    const ImportPlan& plan = std::get<ImportPlan>(planned);
    drawPlan(console, *list, plan);
    if (!agreed(console, plan)) return;
    std::vector<std::string> titles;
    if (plan.setNumber) titles = askTitles(console, lastPartOf(list->name), plan);

    const std::vector<std::string> files = filesOf(console, plan);
    if (const auto failure = writeImport(console.fileSystem(), plan, titles)) {
        showWriteFailure(console, list->shown, *failure, files);
        return;
    }

    drawTitle(console, doneTitle);
    console.locate(firstRow, 1);
    const std::size_t named = std::min<std::size_t>(plan.units.size(), 12);
    for (std::size_t u = 0; u < named; ++u)
        console.printLine(unitRow(plan.units[u], /*markExisting=*/false) +
                          std::string(writtenTail));
    if (named < plan.units.size())
        console.printLine("   ... and " + std::to_string(plan.units.size() - named) +
                          " more units" + std::string(writtenTail));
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

}  // namespace vek
