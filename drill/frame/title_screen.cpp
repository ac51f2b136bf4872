/*
 * Shows the framed title and waits for a reply. The rows are printed from row 3 on, and the two
 * empty ones at their end bring the prompt to row 17. The reply matters to the escape check alone;
 * with anything else the function simply returns.
 */
#include "drill/frame/title_screen.hpp"

#include "console/console.hpp"
#include "drill/state/escape_check.hpp"
#include "drill/state/frame_rows.hpp"

#include <array>
#include <string_view>

namespace vek {

namespace {

// Rows 3 to 16.
constexpr std::array<std::string_view, 14> titleRows = {
    borderLine,
    frameBlankLine,
    "              Ff VEK!                                     VEK! ff",
    "              Ff               VELTORING  FRENCH               fF",
    frameBlankLine,
    frameBlankLine,
    frameBlankLine,
    frameBlankLine,
    frameBlankLine,
    "              Ff VEK!                                     VEK! fF",
    frameBlankLine,
    borderLine,
    "",
    "",
};
constexpr std::string_view continuePrompt = "                            Press ENTER to continue  ";

}  // namespace

void showTitleScreen(Console& console)
{
    console.clearScreen();
    console.locate(3, 1);
    for (const auto row : titleRows)
        console.printLine(row);
    const std::string typed = console.promptInput(continuePrompt, /*withQuestionMark=*/false);
    EscapeCheck(console, typed);
}

}  // namespace vek
