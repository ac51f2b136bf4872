/*
 * Draws the main menu and turns the typed number into the screen it stands for. menuChoiceFrom
 * does the parsing alone, without touching console or state; showMainMenu repeats drawing and
 * asking until that gives a result or an exception ends the loop.
 */
#include "drill/frame/main_menu.hpp"

#include "console/console.hpp"
#include "console/numbers.hpp"
#include "drill/state/drill_state.hpp"
#include "drill/state/escape_check.hpp"
#include "drill/state/frame_rows.hpp"

#include <array>

namespace vek {

namespace {

// Rows 3 to 22.
constexpr std::array<std::string_view, 20> menuRows = {
    borderLine,
    frameBlankLine,
    "              Ff VEK!       1 = VELTORING FRENCH          VEK! fF",
    frameBlankLine,
    "              Ff            2 = PROGRAM INFORMATION            fF",
    frameBlankLine,
    "              Ff            3 = COMMON WORDS                   fF",
    frameBlankLine,
    "              Ff            4 = SET PARAMETERS                 fF",
    frameBlankLine,
    "              Ff VEK!       5 = EDITOR                    VEK! fF",
    frameBlankLine,
    borderLine,
    "",
    "                              Select by Number",
    "",
    "                                    Note:",
    "",
    "                  Enter X at any input point to eXit to DOS or",
    "                  Enter M at any input point to return to Menu",
};

// The order is that of the numbers in menuRows: choice n is found at index n - 1, so both have to
// be changed together.
constexpr std::array<NextScreen, 5> items = {NextScreen::Lessons, NextScreen::Information,
                                             NextScreen::CommonWords, NextScreen::Parameters,
                                             NextScreen::Editor};

}  // namespace

std::optional<NextScreen> menuChoiceFrom(std::string_view typed)
{
    // An infinite value is above 5 and so selects nothing.
    const float choice = numericValueOrInfinity(typed);
    // The range is tested before rounding, so 5.2 is refused while 4.5 gives 4.
    if (choice > 5 || choice < 1) return std::nullopt;
    // Rounding a value from 1 to 5 stays within 1 to 5, which keeps the index between 0 and 4.
    return items[static_cast<std::size_t>(roundToInteger(choice)) - 1];
}

NextScreen showMainMenu(Console& console, DrillState& state)
{
    for (;;) {  // asking again is a loop
        // Set anew in each pass, so that recovery from a missing file does not act on an earlier
        // read.
        state.fileContext = FileContext::AtMenu;
        console.clearScreen();
        console.locate(3, 1);
        for (const auto row : menuRows)
            console.printLine(row);
        // Row 17 holds "Select by Number", the 15th row counted from row 3. The cursor goes to the
        // right of it, hence the empty prompt.
        console.locate(17, 50);
        const std::string typed = console.promptInput("", /*withQuestionMark=*/false);
        const auto choice = menuChoiceFrom(typed);
        EscapeCheck(console, typed);
        if (choice) return *choice;
    }
}

}  // namespace vek
