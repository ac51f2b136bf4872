/*
 * Clears the screen and puts a loading notice on row 10.
 */
#include "drill/frame/loading_screen.hpp"

#include "console/console.hpp"

namespace vek {

void showLoadingScreen(Console& console)
{
    console.clearScreen();
    console.locate(10, 30);
    console.printLine("LOADING PROGRAM");
}

}  // namespace vek
