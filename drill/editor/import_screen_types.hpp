#pragma once

#include "drill/editor/import_screen_parts.hpp"

namespace vek {

class Console;

// What a package's notes are taken from: the note type of a package with
// several, the default one (of most notes that are not cloze deletions)
// first, cloze types marked; then, when that type's notes lie in several
// decks, one deck or every deck. The package is read again for each choice.
// False when it can no longer be read.
bool askPackageChoices(Console& console, ChosenList& list);

}  // namespace vek
