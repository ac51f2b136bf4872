#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vek {

class Console;
struct DrillState;

// What the editor's screens share: centred rows, the number prompt of a unit
// or a title list, and the questions every screen asks the same way.

// The text with the leading blanks that centre it on the 80-column screen.
std::string centred(std::string_view text);

// The text without the blanks at its ends.
std::string_view withoutOuterBlanks(std::string_view text);

// The text cut to the width, its last column marking the cut.
std::string cutToWidth(std::string_view text, std::size_t width);

// Asks for a unit or set number on the rows below until the typed value is at
// least 1, as the lesson's prompts do; gives the text as typed, or nothing for
// ENTER alone. A text that can name no file of the working directory gets the
// not-found row and is asked again. X and M leave.
std::optional<std::string> askNumberText(Console& console, DrillState& state,
                                         std::string_view prompt,
                                         std::string (*fileNameOf)(std::string_view));

// A line typed in full (commas and quotes kept), after a label on the current
// row. X and M alone, blanks around them, leave.
std::string askTypedLine(Console& console, std::string_view label);

// Asks once; true for Y or y.
bool askYes(Console& console, std::string_view question);

}  // namespace vek
