#pragma once

#include <string_view>

namespace vek {

class Console;

// After a prompt of the drill: X or x ends the program, M or m goes to the main
// menu (the caller is abandoned); anything else returns to the caller.
void EscapeCheck(Console& console, std::string_view typed);

}  // namespace vek
