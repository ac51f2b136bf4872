#include "drill/parameters/control_number_screen.hpp"

#include "console/console.hpp"
#include "console/numbers.hpp"
#include "drill/state/escape_check.hpp"

#include <cmath>
#include <string>

namespace vek {

void askControlNumber(Console& console, const ControlNumberScreen& screen, float& value)
{
    for (;;) {
        console.clearScreen();
        console.locate(screen.row, screen.column);
        for (const auto line : screen.linesBefore)
            console.printLine(line);
        console.printText(screen.numberLead);
        console.printNumber(value, /*endLine=*/true);
        for (const auto line : screen.linesAfter)
            console.printLine(line);
        const std::string typed = console.promptInput(screen.prompt, /*withQuestionMark=*/false);
        EscapeCheck(console, typed);
        const float typedValue = numericValueOrInfinity(typed);
        // Beyond single precision: asked again, the number kept, since an
        // infinite flash time would hold every reward for ever.
        if (std::isinf(typedValue)) continue;
        value = typedValue;
        if (value >= screen.lowest && value <= screen.highest) return;
    }
}

}  // namespace vek
