#include "drill/editor/editor_menu.hpp"

#include "console/console.hpp"
#include "console/numbers.hpp"
#include "console/run_failure.hpp"
#include "drill/editor/check_screen.hpp"
#include "drill/editor/editor_rows.hpp"
#include "drill/editor/export_screen.hpp"
#include "drill/editor/import_screen.hpp"
#include "drill/editor/progress_screen.hpp"
#include "drill/editor/title_list_editor.hpp"
#include "drill/editor/unit_screen.hpp"
#include "drill/state/drill_state.hpp"
#include "drill/state/escape_check.hpp"
#include "drill/state/frame_rows.hpp"
#include "material/coach_switch.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vek {

namespace {

// Row 1, then the frame of the main menu on rows 3 to 19 and its notes. Row
// 17 names the coach's switch as it stands.
constexpr std::string_view title = "THE UNIT EDITOR";
constexpr std::array<std::string_view, 14> frameRowsAbove = {
    borderLine,
    frameBlankLine,
    "              Ff VEK!       1 = EDIT A UNIT               VEK! fF",
    frameBlankLine,
    "              Ff            2 = EDIT A TITLE LIST              fF",
    frameBlankLine,
    "              Ff            3 = CHECK THE UNITS                fF",
    frameBlankLine,
    "              Ff            4 = IMPORT                         fF",
    frameBlankLine,
    "              Ff            5 = EXPORT                         fF",
    frameBlankLine,
    "              Ff            6 = PROGRESS                       fF",
    frameBlankLine,
};
constexpr std::string_view coachOffRow =
    "              Ff VEK!       7 = COACH IS OFF: TURN ON     VEK! fF";
constexpr std::string_view coachOnRow =
    "              Ff VEK!       7 = COACH IS ON: TURN OFF     VEK! fF";
constexpr std::array<std::string_view, 7> rowsBelow = {
    frameBlankLine,
    borderLine,
    "",
    "                              Select by Number",
    "",
    "                  Enter X at any input point to eXit to DOS or",
    "                  Enter M at any input point to return to Menu",
};
// Row 25, after a switch that could not be saved.
constexpr std::string_view coachNotSaved =
    "                 The coach's switch could not be saved here.";

static_assert(coachOffRow.size() == borderLine.size() && coachOnRow.size() == borderLine.size());

constexpr int choiceRow = 21;
constexpr int choiceColumn = 50;

enum class EditorChoice { Unit, TitleList, Check, Import, Export, Progress, Coach };

std::optional<EditorChoice> choiceFrom(std::string_view typed)
{
    const float choice = numericValueOrInfinity(typed);
    // As on the main menu: the range before rounding, 7.2 is refused.
    if (choice > 7 || choice < 1) return std::nullopt;
    return static_cast<EditorChoice>(static_cast<int>(roundToInteger(choice)) - 1);
}

EditorChoice askChoice(Console& console, bool coachOn, bool coachSaved)
{
    for (;;) {  // ENTER alone or an unknown choice: the menu again
        console.clearScreen();
        console.printLine(centred(title));
        console.locate(3, 1);
        for (const auto row : frameRowsAbove)
            console.printLine(row);
        console.printLine(coachOn ? coachOnRow : coachOffRow);
        for (const auto row : rowsBelow)
            console.printLine(row);
        if (!coachSaved) console.printText(coachNotSaved);
        console.locate(choiceRow, choiceColumn);
        const std::string typed = console.promptInput("", /*withQuestionMark=*/false);
        EscapeCheck(console, typed);
        if (const auto choice = choiceFrom(typed)) return *choice;
    }
}

// The switch is saved first: the drill only shows what the file now holds.
bool switchedCoach(Console& console, DrillState& state)
{
    try {
        writeCoachSwitch(console, !state.coachOn);
    } catch (const RunFailure&) {
        return false;
    }
    state.coachOn = !state.coachOn;
    return true;
}

}  // namespace

void runEditorMenu(Console& console, DrillState& state)
{
    bool coachSaved = true;
    for (;;) {
        const EditorChoice choice = askChoice(console, state.coachOn, coachSaved);
        coachSaved = true;
        switch (choice) {
        case EditorChoice::Unit:
            runUnitScreen(console, state);
            break;
        case EditorChoice::TitleList:
            runTitleListScreen(console, state);
            break;
        case EditorChoice::Check:
            runCheckScreen(console);
            break;
        case EditorChoice::Import:
            runImportScreen(console);
            break;
        case EditorChoice::Export:
            runExportScreen(console);
            break;
        case EditorChoice::Progress:
            runProgressScreen(console, state);
            break;
        case EditorChoice::Coach:
            coachSaved = switchedCoach(console, state);
            break;
        }
    }
}

}  // namespace vek
