/*
 * Turns a failure into a message and the screen to go on with. For a missing file the context kept
 * in the state decides whether a number is asked for again; the other cases go through
 * acknowledge, which waits for ENTER and leads to the main menu.
 */
#include "drill/frame/failure_recovery.hpp"

#include "console/console.hpp"
#include "drill/state/drill_state.hpp"

#include <string_view>

namespace vek {

namespace {

constexpr std::string_view numberLead = "                       No.";
constexpr std::string_view numberTail = " is NOT on this Directory";
constexpr std::string_view notFoundPrompt =
    "The Selected File was not Found, Press ENTER to Continue  ";
constexpr std::string_view writeProtectPrompt =
    "                Check Disk for Write Protect On.  Press ENTER to Continue  ";
constexpr std::string_view badDataPrompt =
    "                Suspect Bad Data File. Press ENTER to Continue  ";

// The reply is dropped, so whatever is typed leads on to the menu.
NextScreen acknowledge(Console& console, int column, std::string_view prompt)
{
    console.clearScreen();
    console.locate(10, column);
    console.promptInput(prompt, /*withQuestionMark=*/false);
    return NextScreen::MainMenu;
}

}  // namespace

NextScreen recoverFromFailure(FailureKind kind, Console& console, DrillState& state)
{
    switch (kind) {
    case FailureKind::NotFound:
        console.printLine();
        console.printText(numberLead);
        // The number is printed without ending the line, as the tail follows on the same row.
        console.printNumber(state.typedNumber, /*endLine=*/false);
        console.printLine(numberTail);
        if (state.fileContext == FileContext::ReadingTitleList) {
            // Cleared once used, so that a later missing file is not taken for a title list.
            state.fileContext = FileContext::None;
            return NextScreen::SetNumberPrompt;
        }
        if (state.fileContext == FileContext::ReadingUnit) {
            state.fileContext = FileContext::None;
            return NextScreen::UnitNumberPrompt;
        }
        // Outside those two reads there is no number to ask for again.
        return acknowledge(console, 15, notFoundPrompt);
    case FailureKind::PermissionDenied:
        return acknowledge(console, 27, writeProtectPrompt);
    case FailureKind::Other:
        break;
    }
    return acknowledge(console, 27, badDataPrompt);
}

}  // namespace vek
