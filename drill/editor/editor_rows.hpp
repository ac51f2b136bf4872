#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

class Console;
struct DrillState;
struct TypingNotes;

// What the editor's screens share: centred rows, the number prompt of a unit
// or a title list, and the questions every screen asks the same way.

// The text with the leading blanks that centre it on the 80-column screen.
std::string centred(std::string_view text);

// The text cut to the width, its last column marking the cut.
std::string cutToWidth(std::string_view text, std::size_t width);

// The text in rows of at most the width, broken at blanks where it can; every
// row after the first begins with the indent.
std::vector<std::string> wrappedRows(std::string_view text, std::size_t width,
                                     std::string_view indent);

// The screen cleared and the title centred on row 2.
void drawTitle(Console& console, std::string_view title);

// The first screen of an editor choice: the title centred on row 2, the rows
// from row 5, and the cursor on row 9, above the first prompt.
void drawStartScreen(Console& console, std::string_view title,
                     std::span<const std::string_view> rows);

// The rows at the top of a list of places: its title and its notice (on two
// rows when it is long), each centred; the screen cleared first.
void drawListHead(Console& console, std::string_view title, std::string_view notice);

// The loop of a list of 20 places: `drawList` puts the list up with the notice
// given (empty: its own), a place number is asked on the row after it, and
// `edit` edits that place, giving what the next list's notice is to say
// (empty: nothing). ENTER alone leaves.
void editPlaces(Console& console, std::string_view placePrompt,
                const std::function<void(const std::string& notice)>& drawList,
                const std::function<std::string(std::size_t index)>& edit);

// "FR21.DAT could not be written (...)": why a save failed, as the learner
// can mend it.
std::string notWrittenText(std::string_view fileName);

// Asks on the row after a blank one: the reply, or nothing for ENTER alone.
// X and M leave.
std::optional<std::string> askBelow(Console& console, std::string_view prompt);

// The message from the cursor on, on as many rows as it takes (a row less
// than the screen is wide, the rows after the first indented as the editor's
// rows are); gives the count of rows.
int printWrapped(Console& console, std::string_view message);

// Calls `redraw` (which clears the screen and puts it up again) when fewer
// than `rows` rows are left from the cursor's to the bottom: what is asked
// next then stays inside the screen instead of scrolling it.
void makeRoom(Console& console, int rows, const std::function<void()>& redraw);

// Asks for a unit or set number on the rows below until the typed value is at
// least 1, as the lesson's prompts do; gives the text as typed, or nothing for
// ENTER alone. A number beyond single precision is out of range. A text that
// can name no file of the working directory gets the not-found row and is
// asked again. `redraw` puts the screen up again when the attempts reach the
// bottom. X and M leave.
std::optional<std::string> askNumberText(Console& console, DrillState& state,
                                         std::string_view prompt,
                                         std::string (*fileNameOf)(std::string_view),
                                         const std::function<void()>& redraw);

// An item or place number from 1 to 20, rounded as the menus round; nothing
// otherwise, a number beyond single precision included.
std::optional<std::size_t> placeIndexFrom(std::string_view typed);

// A prompt whose reply stays on its row: for the rows at the bottom.
std::string promptOnRow(Console& console, std::string_view prompt);

// A line typed in full (commas and quotes kept), after a label on the current
// row. X and M alone, blanks around them, leave.
std::string askTypedLine(Console& console, std::string_view label);

// One row that says what the keyboard changed or left out of the line typed
// last; empty when nothing.
std::string typingNoteRow(const TypingNotes& notes);

// Asks once; true for Y or yes in any letter case.
bool askYes(Console& console, std::string_view question);

// Asks whether the file of that name is to be replaced; true for yes.
bool askToReplace(Console& console, std::string_view name);

// The last prompt of a screen, on the current row: any reply leads back to
// the editor's menu, X and M as everywhere.
void askForEditorMenu(Console& console);

}  // namespace vek
