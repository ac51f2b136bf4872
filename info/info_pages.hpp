#pragma once

#include <string>

namespace vek {

class Console;

// The two pages of the pager, each followed by its prompt; they give back
// what was typed there.
std::string showProgramInformation(Console& console);
std::string showPronunciationNotes(Console& console);

}  // namespace vek
