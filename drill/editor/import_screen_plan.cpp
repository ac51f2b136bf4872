/*
 * Fits the plan onto one screen and takes the yes to it. drawPlan reckons the rows before it
 * prints: notes on the reading are shown in full, the completion row and two rows for warnings are
 * set aside, and the units get what is left. The warnings then fill the rows down to the last one
 * for the plan. agreed only prints its question on the prompt row, so the plan has to be drawn
 * before it.
 */
#include "drill/editor/import_screen_plan.hpp"

#include "console/console.hpp"
#include "drill/editor/editor_rows.hpp"
#include "material/counted_text.hpp"
#include "material/exchange/exchange_items.hpp"
#include "material/exchange/import_plan.hpp"
#include "material/exchange/reading_notes.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

namespace {

// Title on row 2, the units from row 4, then the warnings, the prompt below.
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

// Leaves row 22 blank between the plan and the prompt on row 23.
constexpr int lastPlanRow = 21;
constexpr std::string_view warningIndent = "      ";
// The units named on the plan when there is room, and the fewest rows the
// units take: the count, one unit, "... and more", the last, the completion.
constexpr std::size_t namedUnits = 5;
constexpr int fewestUnitRows = 5;

// A warning gives two places, the line in the new unit file and, after \"list\", the line it came
// from: \"FR21.DAT:7 (list 12)\" and then the text. Its further rows are indented, so that each
// warning can be told from the next.
std::vector<std::string> warningRows(const ImportWarning& warning)
{
    return wrappedRows("   " + warning.finding.fileName + ":" +
                           std::to_string(warning.finding.lineNumber) + " (list " +
                           std::to_string(warning.sourceLine) + ") " + warning.finding.text,
                       importRowWidth, warningIndent);
}

// What the reader decided by itself, under a lead and a blank row; nothing
// when the file's headers said it all.
std::vector<std::string> noteRows(const ChosenList& list)
{
    // The notes are turned into screen characters before they are wrapped, so that the width is
    // counted on the text as it will be printed.
    std::vector<std::string> notes;
    for (const std::string& note : list.importNotes)
        notes.push_back(shownInCodePage(note));
    if (notes.empty()) return {};
    std::vector<std::string> rows{"", std::string(notesLead)};
    for (const std::string& note : notes)
        for (std::string& row : wrappedRows(std::string(noteIndent) + note, importRowWidth,
                                            std::string(noteIndent) + "  "))
            rows.push_back(std::move(row));
    return rows;
}

}  // namespace

// Every note is shown, so the units give up rows for them.
void drawPlan(Console& console, const ChosenList& list, const ImportPlan& plan)
{
    drawTitle(console, planTitle(list.shown));
    console.locate(importFirstRow, 1);
    const std::vector<std::string> notes = noteRows(list);
    // Looking at the last unit is enough, as the items fill the units in turn. The plan must hold
    // at least one unit.
    const bool completed = plan.units.back().itemCount < itemsPerUnit;
    // The least the warnings need is a blank row and the row that counts them.
    const int warningRowsAtLeast = plan.warnings.empty() ? 0 : 2;
    // Rows 4 to 21 are 18 rows, and the final 1 is the heading with the item count. With 4 rows of
    // notes, some warnings and a short last unit, 18 - 4 - 2 - 1 - 1 leaves 10 for the units.
    const int roomForUnits = lastPlanRow - importFirstRow + 1 - static_cast<int>(notes.size()) -
                             warningRowsAtLeast - (completed ? 1 : 0) - 1;
    // Up to five units are all named if they fit. Otherwise two rows go to \"... and\" and the
    // last unit: a room of 4 names two units, and a room of 10 would give 8 but stops at five. At
    // least one is named even when the notes have used up the room. The result is never above the
    // number of units, so the loop below stays within the plan.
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
    // The last unit is among those counted here: with 8 units and 5 named, the row says 3 more and
    // then shows the eighth.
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
        // Together with the blank row above, this fills the two rows set aside for warnings.
        console.printLine("   " + counted(plan.warnings.size(), "warning") +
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
        // A row is held back only while other warnings follow. With 5 rows left and three warnings
        // of 2 rows each, the second still fits as 2 + 2 + 1, the third would need 6, and the held
        // row tells of 1 more.
        const int more = shown + 1 < plan.warnings.size() ? 1 : 0;
        if (used + static_cast<int>(rows.size()) + more > rowsLeft) break;
        for (const std::string& row : rows)
            console.printLine(row);
        used += static_cast<int>(rows.size());
    }
    // Also right when not even the first warning fitted: the count is then that of all of them.
    if (shown < plan.warnings.size())
        console.printLine(std::string(moreWarningsLead) +
                          std::to_string(plan.warnings.size() - shown) +
                          std::string(moreWarningsTail));
}

bool agreed(Console& console, const ImportPlan& plan)
{
    const std::vector<std::string> existing = existingUnitNames(plan);
    console.locate(importPromptRow, 1);
    // A yes is asked for even when no file is replaced. A single file is asked about by name,
    // several by their number, with one answer for them all.
    if (existing.empty()) return askYes(console, importQuestion);
    if (existing.size() == 1) return askToReplace(console, existing.front());
    return askYes(console, std::string(replaceAllLead) + std::to_string(existing.size()) +
                               std::string(replaceAllTail));
}

}  // namespace vek
