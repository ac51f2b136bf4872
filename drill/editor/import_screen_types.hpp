#pragma once

#include "drill/editor/import_screen_parts.hpp"

namespace vek {

class Console;

// The note type of a package with several, the one of most notes first: the
// package read again for another. False when it can no longer be read.
bool askNoteType(Console& console, ChosenList& list);

}  // namespace vek
