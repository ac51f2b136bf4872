/*
 * The notice is printed before runProgram because control never returns here; a failed start
 * leaves as RunFailure.
 */
#include "info/hand_over.hpp"

#include "console/console.hpp"

#include <string_view>

namespace vek {

namespace {

constexpr std::string_view loadingText = "Loading Program";

}  // namespace

void handOverToDrill(Console& console)
{
    console.clearScreen();
    console.locate(10, 32);
    console.printLine(loadingText);
    console.runProgram("TAVRIN");
}

}  // namespace vek
