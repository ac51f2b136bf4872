#pragma once

#include <cstddef>

namespace vek {

class Console;
struct EditedUnit;

enum class ItemOutcome { Saved, Unchanged, NotSaved };

// Shows an item's three lines and asks for each anew. A changed item is
// written to the file with the others once its third line is confirmed (and,
// for a file that is no unit, its rewrite agreed: NotSaved when it was not);
// X or M before that leaves the file as it was.
// With proposePhonetic (speech on), the phonetic prompt offers the speech
// engine's line for a French line typed anew: ENTER alone keeps it.
ItemOutcome editItem(Console& console, EditedUnit& unit, std::size_t itemIndex,
                     bool proposePhonetic = false);

}  // namespace vek
