#pragma once

namespace vek {

class Console;

// Checks every unit file and title list of the working directory, read only,
// and lists what was found file by file, on pages turned with ENTER.
void runCheckScreen(Console& console);

}  // namespace vek
