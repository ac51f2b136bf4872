#include "drill/lesson/unit_prompt.hpp"

#include "console/console.hpp"
#include "console/numbers.hpp"
#include "drill/lesson/lesson_loop.hpp"
#include "drill/lesson/unit_loading.hpp"
#include "drill/state/drill_state.hpp"
#include "drill/state/escape_check.hpp"

#include <string>
#include <string_view>

namespace vek {

namespace {

constexpr std::string_view unitPrompt = "                              Select Unit by Number  ";

}  // namespace

NextScreen askUnitNumber(Console& console, DrillState& state)
{
    for (;;) {  // asked again below the last attempt
        console.printLine();
        const std::string unitText = console.promptInput(unitPrompt, /*withQuestionMark=*/false);
        state.typedNumber = numericValueOrInfinity(unitText);
        EscapeCheck(console, unitText);
        if (state.typedNumber >= 1) {
            // The text as typed names the file: 03 is FR03.DAT, not FR3.DAT.
            loadUnit(console, state, unitText);
            runLesson(console, state);
            return NextScreen::MainMenu;
        }
    }
}

}  // namespace vek
