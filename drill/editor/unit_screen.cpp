/*
 * Lets the user pick a unit by number and then edit its items from a list. The first loop asks
 * until the typed number names something that can be edited and reads it into one EditedUnit. That
 * object is then shared by reference between the two callbacks given to editPlaces, one drawing
 * the list and one editing a single place. The editing callback reports by its return value: an
 * empty string means there is nothing to say, any other text is a notice for the list.
 */
#include "drill/editor/unit_screen.hpp"

#include "console/console.hpp"
#include "console/run_failure.hpp"
#include "drill/editor/edited_unit.hpp"
#include "drill/editor/editor_rows.hpp"
#include "drill/editor/item_screen.hpp"
#include "drill/state/drill_state.hpp"
#include "material/counted_text.hpp"
#include "material/file_names.hpp"
#include "material/rules/line_rules.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vek {

namespace {

// The number screen: row 2, rows 5 to 7, the prompt on row 10 (and below it
// when asked again).
constexpr std::string_view numberTitle = "EDIT A UNIT";
constexpr std::string_view numberRows[] = {
    "   A unit is 20 items, each an English line, its French line and its phonetic.",
    "   The number names the file as in a lesson: 3 is FR3.DAT, 03 is FR03.DAT.",
    "   A number that has no file yet starts a new unit of 20 empty items.",
};
constexpr std::string_view numberPrompt =
    "        Enter the Unit Number, or Press ENTER for the Editor Menu  ";

// The item list: title on row 1, a notice on row 2, the heading on row 3,
// the items on rows 4 to 23, the key on row 24 and the prompt on row 25.
constexpr std::string_view listTitleLead = "Unit ";
constexpr std::string_view heading = " No English                              French";
constexpr std::string_view newNotice = "New unit: nothing is written until an item has text.";
constexpr std::string_view notUnitLead = "Not a unit file (";
// The 60 lines are the 20 items at three lines each: English, French and phonetic.
constexpr std::string_view notUnitTail = " read): saving rewrites it as 60 lines (asked first).";
constexpr std::string_view keyRow =
    "   * = empty, or never matched in a lesson          M = Menu   X = eXit to DOS";
constexpr std::string_view itemPrompt =
    "   Enter an Item Number (1 to 20) to Edit, or ENTER for the Editor Menu  ";

constexpr std::string_view notSavedLead = "Item ";
constexpr std::string_view notSavedTail = " was not saved: the file is as it was.";
// One row above the list: the file and why, short.
constexpr std::string_view notWrittenMiddle = " was not saved: ";
constexpr std::string_view notWrittenTail = " could not be written (disk full or read-only).";

// Below the number prompt, for a name that is no file to edit.
constexpr std::string_view folderTail = " is a folder, not a unit: there is nothing to edit.";
constexpr std::string_view notAFileTail = " is no file (a pipe or a device): nothing to edit.";

constexpr int firstItemRow = 4;
constexpr int englishColumn = 5;
constexpr int frenchColumn = 42;
// English takes columns 5 to 40 and French columns 42 to 80, so one blank column is left between
// them. A change to a start column or a width has to keep that sum.
constexpr std::size_t englishWidth = 36;
constexpr std::size_t frenchWidth = 39;

// The tests go from the special to the general: a new unit has its own notice, a file that may be
// written without asking has none, and what is left is reported with the number of lines read.
std::string noticeFor(const EditedUnit& unit)
{
    if (unit.isNew()) return std::string(newNotice);
    if (unit.mayWriteWithoutAsking()) return {};
    const std::size_t lines = unit.reading.lineCount;
    return std::string(notUnitLead) + counted(lines, "line") + std::string(notUnitTail);
}

// One side is enough for the mark, and the phonetic line is not looked at. The reason itself is
// dropped here, as the list has room for a star and no more.
bool needsMark(const UnitItem& item)
{
    return neverMatchedReason(item.english).has_value() ||
           neverMatchedReason(item.french).has_value();
}

void drawItemList(Console& console, const EditedUnit& unit, const std::string& notice)
{
    // A notice handed in takes the place of the unit's standing one, so after a failed save the
    // row tells of the failure and not that the unit is new.
    drawListHead(console, std::string(listTitleLead) + unit.fileName,
                 notice.empty() ? noticeFor(unit) : notice);
    console.printLine(heading);
    for (std::size_t index = 0; index < itemsPerUnit; ++index) {
        const UnitItem& item = unit.reading.items[index];
        const int row = firstItemRow + static_cast<int>(index);
        const std::string number = std::to_string(index + 1);
        console.locate(row, 1);
        // The number is set right in three columns and the mark follows in column 4, directly
        // before the English text: "  7*" or " 20 ". The subtraction is unsigned and relies on
        // numbers of at most three digits.
        console.printText(std::string(3 - number.size(), ' ') + number +
                          (needsMark(item) ? "*" : " "));
        console.locate(row, englishColumn);
        console.printText(cutToWidth(item.english, englishWidth));
        console.locate(row, frenchColumn);
        console.printText(cutToWidth(item.french, frenchWidth));
    }
    console.locate(24, 1);
    console.printText(keyRow);
    console.locate(25, 1);
}

}  // namespace

void runUnitScreen(Console& console, DrillState& state)
{
    // Kept as a callable because askNumberText is given it too, besides the first drawing here.
    const auto drawNumberScreen = [&console] { drawStartScreen(console, numberTitle, numberRows); };
    drawNumberScreen();
    // Declared outside the loop since the list below goes on with the unit that ended it.
    EditedUnit unit;
    for (;;) {
        const auto unitText =
            askNumberText(console, state, numberPrompt, unitFileName, drawNumberScreen);
        if (!unitText) return;
        unit.fileName = unitFileName(*unitText);
        unit.reading = readUnitFile(console.fileSystem(), unit.fileName);
        // What cannot be read is not known, so never offered for replacing:
        // a bad data file, as for the lesson.
        if (unit.reading.readFailure) throw RunFailure(FailureKind::Other);
        // A folder, pipe or device gets its message below the prompt and the question comes again;
        // leaving the loop means that the unit can be shown.
        if (!unit.reading.notAFile) break;
        console.printLine();
        console.printLine("   " + unit.fileName +
                          std::string(unit.reading.isFolder ? folderTail : notAFileTail));
    }
    editPlaces(
        console, itemPrompt,
        [&](const std::string& notice) { drawItemList(console, unit, notice); },
        [&](std::size_t index) {
            const std::string item = std::string(notSavedLead) + std::to_string(index + 1);
            // A RunFailure becomes a notice here, so the user stays in the list instead of losing
            // the screen. Other exceptions pass on to the callers.
            try {
                if (editItem(console, unit, index, state.speechOn) != ItemOutcome::NotSaved)
                    return std::string();
            } catch (const RunFailure&) {
                // The save left the old file whole; the list says which file.
                const std::string notice = item + std::string(notWrittenMiddle) + unit.fileName +
                                           std::string(notWrittenTail);
                // The full notice has to stay under 80 characters. For item 12 of FR3.DAT it has
                // 77 and is shown; with a name of 11 characters it would have 81, and the short
                // form without the file name is used.
                return notice.size() < 80 ? notice : item + std::string(notSavedTail);
            }
            return item + std::string(notSavedTail);
        });
}

}  // namespace vek
