#pragma once

namespace vek {

class Console;

// Editor choice 5: a unit, or every unit of a set, out to a UTF-8 text file
// that other trainers import.
void runExportScreen(Console& console);

}  // namespace vek
