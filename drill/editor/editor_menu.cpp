/*
 * Shows the editor's menu, reads a number and runs the screen chosen, again and again.
 * runEditorMenu holds the loop; askChoice draws the menu from the switches in DrillState and gives
 * back a choice once the entry is a valid one. Some choices hand back a short text, which the next
 * drawing puts on the last row. The loop has no exit of its own: it ends when a call inside it
 * does not return, as with X or M at a prompt.
 */
#include "drill/editor/editor_menu.hpp"

#include "console/console.hpp"
#include "console/numbers.hpp"
#include "console/run_failure.hpp"
#include "drill/editor/check_screen.hpp"
#include "drill/editor/dictation_prompt.hpp"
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
#include "material/speech_switch.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vek {

namespace {

// Row 1, then the frame of the main menu on rows 3 to 19 and its notes: the
// items in three groups, rows 14 and 15 naming the switches as they stand.
constexpr std::string_view title = "THE UNIT EDITOR";
// Printed from row 3, these eleven rows reach row 13, so the coach falls on row 14, speech on 15
// and dictation on 16. The eight rows below them fill 17 to 24 and leave 25 for the note. A row
// added or taken out here moves all of those, and choiceRow must move with them.
constexpr std::array<std::string_view, 11> frameRowsAbove = {
    borderLine,
    frameBlankLine,
    frameBlankLine,
    "              Ff VEK!       1 = EDIT A UNIT               VEK! fF",
    "              Ff            2 = EDIT A TITLE LIST              fF",
    "              Ff            3 = CHECK THE UNITS                fF",
    frameBlankLine,
    "              Ff            4 = IMPORT                         fF",
    "              Ff            5 = EXPORT                         fF",
    "              Ff            6 = PROGRESS                       fF",
    frameBlankLine,
};
constexpr std::string_view coachOffRow =
    "              Ff            7 = COACH IS OFF: TURN ON          fF";
constexpr std::string_view coachOnRow =
    "              Ff            7 = COACH IS ON: TURN OFF          fF";
constexpr std::string_view speechOffRow =
    "              Ff            8 = SPEECH IS OFF: TURN ON         fF";
constexpr std::string_view speechOnRow =
    "              Ff            8 = SPEECH IS ON: TURN OFF         fF";
constexpr std::string_view dictationRow =
    "              Ff VEK!       9 = DICTATION                 VEK! fF";
constexpr std::array<std::string_view, 8> rowsBelow = {
    frameBlankLine,
    frameBlankLine,
    borderLine,
    "",
    "                              Select by Number",
    "",
    "                  Enter X at any input point to eXit to DOS or",
    "                  Enter M at any input point to return to Menu",
};
// Row 25, after a switch that could not be saved, or speech turned on
// where the engine is missing.
constexpr std::string_view coachNotSaved =
    "                 The coach's switch could not be saved here.";
constexpr std::string_view speechNotSaved =
    "                 The speech switch could not be saved here.";
constexpr std::string_view speechEngineMissing =
    "    Speech needs the speech engine: install the package libespeak-ng1.";

// Both wordings of a switch are as long as the border, or the frame's right edge would jump when
// the switch is turned.
static_assert(coachOffRow.size() == borderLine.size() && coachOnRow.size() == borderLine.size());
static_assert(speechOffRow.size() == borderLine.size() && speechOnRow.size() == borderLine.size() &&
              dictationRow.size() == borderLine.size());

// The reply goes beside the words that ask for the number, the fifth of rowsBelow: 17 + 4 = 21.
constexpr int choiceRow = 21;
constexpr int choiceColumn = 50;

// The order is that of the menu's numbers, counted from 0. choiceFrom casts a number straight to
// this type, so a new item needs the same place here as on the screen.
enum class EditorChoice {
    Unit,
    TitleList,
    Check,
    Import,
    Export,
    Progress,
    Coach,
    Speech,
    Dictation
};

std::optional<EditorChoice> choiceFrom(std::string_view typed)
{
    // An infinite value fails the range test below and so never reaches the conversion to int.
    const float choice = numericValueOrInfinity(typed);
    // As on the main menu: the range before rounding, 9.2 is refused.
    if (choice > 9 || choice < 1) return std::nullopt;
    // 3 becomes 2, which is Check; 8.6 passes the range, rounds to 9 and becomes 8, which is
    // Dictation.
    return static_cast<EditorChoice>(static_cast<int>(roundToInteger(choice)) - 1);
}

EditorChoice askChoice(Console& console, const DrillState& state, std::string_view note)
{
    for (;;) {  // ENTER alone or an unknown choice: the menu again
        console.clearScreen();
        console.printLine(centred(title));
        console.locate(3, 1);
        for (const auto row : frameRowsAbove)
            console.printLine(row);
        console.printLine(state.coachOn ? coachOnRow : coachOffRow);
        console.printLine(state.speechOn ? speechOnRow : speechOffRow);
        console.printLine(dictationRow);
        for (const auto row : rowsBelow)
            console.printLine(row);
        // The note stands on the screen's last row, so it is printed without a line end, which
        // could scroll the menu up.
        console.printText(note);
        console.locate(choiceRow, choiceColumn);
        const std::string typed = console.promptInput("", /*withQuestionMark=*/false);
        // X and M are dealt with before the number is read, or they would count as unknown choices
        // and just bring the menu back.
        EscapeCheck(console, typed);
        if (const auto choice = choiceFrom(typed)) return *choice;
    }
}

// A switch is saved first: the drill only shows what the file now holds.
bool switchedCoach(Console& console, DrillState& state)
{
    try {
        writeCoachSwitch(console, !state.coachOn);
    } catch (const RunFailure&) {
        return false;
    }
    // Reached only when the write has not failed: after a RunFailure coachOn keeps its value and
    // the menu goes on showing the old wording.
    state.coachOn = !state.coachOn;
    return true;
}

// Gives the note for the menu's last row, empty when there is nothing to tell. The texts are
// constants, so the view stays valid after the return. A missing engine does not turn the switch
// back: it is saved as on, and the note only tells what is lacking.
std::string_view switchedSpeech(Console& console, DrillState& state)
{
    try {
        writeSpeechSwitch(console, !state.speechOn);
    } catch (const RunFailure&) {
        return speechNotSaved;
    }
    state.speechOn = !state.speechOn;
    // On, but silent for want of the engine: the package to install is named.
    if (state.speechOn && !console.speechEngineFound()) return speechEngineMissing;
    return {};
}

}  // namespace

void runEditorMenu(Console& console, DrillState& state)
{
    // Only a view: whatever a choice gives back must outlive the next drawing of the menu.
    std::string_view note;
    for (;;) {
        const EditorChoice choice = askChoice(console, state, note);
        // Cleared once a valid choice is made, so a note shows for one visit to the menu. Refused
        // entries stay inside askChoice and keep it on the screen.
        note = {};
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
            runImportScreen(console, state.speechOn);
            break;
        case EditorChoice::Export:
            runExportScreen(console);
            break;
        case EditorChoice::Progress:
            runProgressScreen(console, state);
            break;
        case EditorChoice::Coach:
            if (!switchedCoach(console, state)) note = coachNotSaved;
            break;
        case EditorChoice::Speech:
            note = switchedSpeech(console, state);
            break;
        case EditorChoice::Dictation:
            note = askDictationUnit(console, state);
            break;
        }
    }
}

}  // namespace vek
