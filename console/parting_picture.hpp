#pragma once

#include "console/virtual_screen.hpp"

#include <array>
#include <string>

namespace vek {

using ScreenRow = std::array<Cell, VirtualScreen::maxColumns>;
using ShownCells = std::array<ScreenRow, VirtualScreen::rows>;

// What a program leaves on the terminal's own screen when it ends: the rows of
// its last picture as plain UTF-8 lines, blanks at their ends and blank rows at
// the bottom left out, so what it ended on stays in view.
std::string partingPicture(const ShownCells& shown, int width);

}  // namespace vek
