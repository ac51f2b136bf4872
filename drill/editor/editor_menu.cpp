#include "drill/editor/editor_menu.hpp"

#include "console/console.hpp"
#include "console/numbers.hpp"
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

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vek {

namespace {

// Row 1, then the frame of the main menu on rows 3 to 17 and its notes.
constexpr std::string_view title = "THE UNIT EDITOR";
constexpr std::array<std::string_view, 15> frameRows = {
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
    "              Ff VEK!       6 = PROGRESS                  VEK! fF",
    frameBlankLine,
    borderLine,
};
constexpr std::array<std::string_view, 5> rowsBelow = {
    "",
    "                              Select by Number",
    "",
    "                  Enter X at any input point to eXit to DOS or",
    "                  Enter M at any input point to return to Menu",
};

constexpr int choiceRow = 19;
constexpr int choiceColumn = 50;

enum class EditorChoice { Unit, TitleList, Check, Import, Export, Progress };

std::optional<EditorChoice> choiceFrom(std::string_view typed)
{
    const float choice = numericValueOrInfinity(typed);
    // As on the main menu: the range before rounding, 6.2 is refused.
    if (choice > 6 || choice < 1) return std::nullopt;
    return static_cast<EditorChoice>(static_cast<int>(roundToInteger(choice)) - 1);
}

EditorChoice askChoice(Console& console)
{
    for (;;) {  // ENTER alone or an unknown choice: the menu again
        console.clearScreen();
        console.printLine(centred(title));
        console.locate(3, 1);
        for (const auto row : frameRows)
            console.printLine(row);
        for (const auto row : rowsBelow)
            console.printLine(row);
        console.locate(choiceRow, choiceColumn);
        const std::string typed = console.promptInput("", /*withQuestionMark=*/false);
        EscapeCheck(console, typed);
        if (const auto choice = choiceFrom(typed)) return *choice;
    }
}

}  // namespace

void runEditorMenu(Console& console, DrillState& state)
{
    for (;;) {
        switch (askChoice(console)) {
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
        }
    }
}

}  // namespace vek
