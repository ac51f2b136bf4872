/*
 * Compares the whole reply without trimming, so "x " returns to the caller like any other answer.
 */
#include "drill/state/escape_check.hpp"

#include "console/console.hpp"
#include "drill/state/next_screen.hpp"

namespace vek {

void EscapeCheck(Console& console, std::string_view typed)
{
    if (typed == "X" || typed == "x") {
        console.clearScreen();
        console.endProgram();
    }
    if (typed == "M" || typed == "m") throw ReturnToMenu{};
}

}  // namespace vek
