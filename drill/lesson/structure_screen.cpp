/*
 * Shows the sets of units and routes the reply: ENTER goes straight to the unit prompt, a number
 * of at least 1 goes through that set's title list first. showStructureScreen draws the screen and
 * leaves the asking to askSetNumber, which draws nothing but its prompt and so can also run below
 * other text. On both paths the screen returned is the one askUnitNumber names.
 */
#include "drill/lesson/structure_screen.hpp"

#include "console/console.hpp"
#include "console/numbers.hpp"
#include "drill/lesson/title_list_loading.hpp"
#include "drill/lesson/title_list_screen.hpp"
#include "drill/lesson/unit_prompt.hpp"
#include "drill/state/drill_state.hpp"
#include "drill/state/escape_check.hpp"

#include <array>
#include <string>
#include <string_view>

namespace vek {

namespace {

// The structure screen from row 5; its set-number prompt on row 16.
constexpr std::string_view title = "Veltoring French Structure";
constexpr std::string_view courseLine = "                                    FRENCH 1 ";
// Display only: no unit number is checked here against the range of its set.
constexpr std::array<std::string_view, 5> setLines = {
    "                             Set 1 = Units 1 to 20",
    "                             Set 2 = Units 21 to 40",
    "                             Set 3 = Units 41 to 60",
    "                             Set 4 = Units 61 to 80",
    "                             Set 5 = Units 81 to 100",
};
constexpr std::string_view noTitleListsLine =
    "                 If You Have Created Units; but No Title Lists";
constexpr std::string_view directLine =
    "                or Want to go Directly to the Units, Press ENTER ";
constexpr std::string_view setPrompt =
    "                       For Unit Titles Enter a Set Number  ";

}  // namespace

NextScreen askSetNumber(Console& console, DrillState& state)
{
    for (;;) {  // asked again on the next row, with no message
        const std::string reply = console.promptInput(setPrompt, /*withQuestionMark=*/false);
        EscapeCheck(console, reply);
        // Settled before the conversion, so ENTER is not taken for a bad number and asked again.
        if (reply.empty()) return askUnitNumber(console, state);
        // typedNumber holds the set number only for now; the unit prompt overwrites it with the
        // unit's number.
        state.typedNumber = numericValueOrInfinity(reply);
        // There is no upper limit: 7 passes although five sets are listed, and it is then up to
        // the title list file whether the set exists.
        if (state.typedNumber >= 1) {
            // The reply itself, not its number, names the file, so 03 and 3 ask for different
            // lists. When loading throws, the title list is not drawn.
            loadTitleList(console, state, reply);
            return showTitleList(console, state);
        }
    }
}

NextScreen showStructureScreen(Console& console, DrillState& state)
{
    console.clearScreen();
    console.locate(5, 27);
    console.printLine(title);
    console.printLine();
    console.printLine(courseLine);
    for (const std::string_view line : setLines)
        console.printLine(line);
    console.printLine();
    console.printLine(noTitleListsLine);
    console.printLine(directLine);
    return askSetNumber(console, state);
}

}  // namespace vek
