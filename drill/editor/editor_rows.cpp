/*
 * Lays out text and asks the questions that the editor's screens have in common. The text helpers
 * centre, cut and wrap strings, counting one byte as one column, and the drawing helpers print
 * what they give. The asking helpers read a reply and pass it to EscapeCheck before they use it,
 * so callers need not look for X or M themselves. An empty reply mostly means that the learner
 * wants to stop, and comes back as no value or ends the loop. Nothing is kept between calls except
 * the typed number, which askNumberText leaves in DrillState.
 */
#include "drill/editor/editor_rows.hpp"

#include "console/ascii.hpp"
#include "console/console.hpp"
#include "console/cp437.hpp"
#include "console/name_lookup.hpp"
#include "console/numbers.hpp"
#include "drill/state/drill_state.hpp"
#include "drill/state/escape_check.hpp"
#include "material/file_names.hpp"
#include "material/unit/unit_item.hpp"

#include <algorithm>

namespace vek {

namespace {

constexpr std::size_t screenWidth = 80;
constexpr int screenRows = 25;
constexpr char cutMark = '\xaf';  // the code page's », where a line goes on
// One column short of the screen: a sign in the last column would take the cursor to the next row,
// and the line end after it one row further.
constexpr std::size_t messageWidth = screenWidth - 1;
constexpr std::string_view messageIndent = "   ";

// Where the first screen of an editor choice puts its parts.
constexpr int titleRow = 2;
constexpr int startFirstRow = 5;
// askBelow first prints a blank row, so a prompt asked from here stands on row 10.
constexpr int startPromptRow = 9;

// The questions every screen asks the same way.
constexpr std::string_view replaceLead = "   ";
constexpr std::string_view replaceTail = " exists. Enter Y to replace it, ENTER to stop  ";
constexpr std::string_view menuPrompt = "   Press ENTER for the Editor Menu  ";
constexpr std::string_view notWrittenTail =
    " could not be written (a full or write-protected disk, or a read-only file)";

// The not-found row of the lesson's prompts.
constexpr std::string_view numberLead = "                       No.";
constexpr std::string_view numberTail = " is NOT on this Directory";

// What the keyboard did to a typed line.
constexpr std::string_view changedLead = "Changed to";
constexpr std::string_view leftOutLead = "left out: ";
constexpr std::string_view tabName = "tab";
constexpr std::string_view controlName = "a control code";
constexpr std::string_view lackedOne = " sign the code page lacks";
constexpr std::string_view lackedMore = " signs the code page lacks";
constexpr std::string_view sequencesName = "cursor keys";
constexpr std::string_view cutName = "what passed the line's end";

// A number prompt asks again below itself: a blank row, the prompt and a long
// reply, the not-found row after a blank.
constexpr int numberAttemptRows = 8;

// Adding the code to '@' gives the letter of the key: 3 becomes Ctrl-C, 26 becomes Ctrl-Z. This
// suits codes below 32; tab and 0 have names of their own.
std::string controlKeyName(std::uint8_t byte)
{
    if (byte == '\t') return std::string(tabName);
    if (byte == 0) return std::string(controlName);
    return "Ctrl-" + std::string(1, static_cast<char>('@' + byte));
}

}  // namespace

std::string centred(std::string_view text)
{
    // A title of 15 signs gets (80 - 15) / 2 = 32 blanks. The comparison also keeps the unsigned
    // subtraction from wrapping for a text wider than the screen, which is given back without
    // blanks.
    const std::size_t lead = text.size() < screenWidth ? (screenWidth - text.size()) / 2 : 0;
    return std::string(lead, ' ') + std::string(text);
}

// The width must be at least 1, as the mark takes one column of it: ABCDEF cut to 4 is ABC and the
// mark.
std::string cutToWidth(std::string_view text, std::size_t width)
{
    if (text.size() <= width) return std::string(text);
    return std::string(text.substr(0, width - 1)) + cutMark;
}

// Each pass takes one row off the front until the rest fits beside the indent. With width 7 and an
// indent of one blank, "one two three" gives "one two" and " three". The width must be at least 1,
// or a pass would take nothing off.
std::vector<std::string> wrappedRows(std::string_view text, std::size_t width,
                                     std::string_view indent)
{
    if (indent.size() >= width) indent = {};  // it would leave no room
    const auto skipBlanks = [](std::string_view& rest) {
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    };
    std::vector<std::string> rows;
    std::string_view rest = text;
    std::string_view lead;
    while (lead.size() + rest.size() > width) {
        const std::size_t room = width - lead.size();
        // Blanks before the first word belong to the row, as messages begin with their own indent.
        // A break among them would give an empty row, so only a blank after this point counts.
        const std::size_t wordStart = std::min(rest.find_first_not_of(' '), rest.size());
        // The search includes the position just past the room, so a word that ends exactly at the
        // width stays on its row.
        std::size_t cut = rest.rfind(' ', room);
        // No blank to break at after the first word has begun: the word is cut.
        if (cut == std::string_view::npos || cut <= wordStart) cut = room;
        const std::string_view row = rest.substr(0, cut);
        // Blanks at the row's end are dropped. For a row of blanks alone, npos + 1 wraps to 0 and
        // the row is empty.
        rows.push_back(std::string(lead) +
                       std::string(row.substr(0, row.find_last_not_of(' ') + 1)));
        rest.remove_prefix(cut);
        skipBlanks(rest);
        lead = indent;
    }
    // An empty text still gives one empty row, while blanks left over after the last break give
    // none.
    if (rows.empty() || !rest.empty()) rows.push_back(std::string(lead) + std::string(rest));
    return rows;
}

void drawTitle(Console& console, std::string_view title)
{
    console.clearScreen();
    console.locate(titleRow, 1);
    console.printLine(centred(title));
}

// Rows 5 to 8 hold four rows; a fifth would stand on the row where the cursor is then put.
void drawStartScreen(Console& console, std::string_view title,
                     std::span<const std::string_view> rows)
{
    drawTitle(console, title);
    console.locate(startFirstRow, 1);
    for (const std::string_view row : rows)
        console.printLine(row);
    console.locate(startPromptRow, 1);
}

int printWrapped(Console& console, std::string_view message)
{
    const std::vector<std::string> rows = wrappedRows(message, messageWidth, messageIndent);
    for (const std::string& row : rows)
        console.printLine(row);
    return static_cast<int>(rows.size());
}

void drawListHead(Console& console, std::string_view title, std::string_view notice)
{
    console.clearScreen();
    console.printLine(centred(title));
    // An empty notice still takes a row, as wrappedRows gives one for it, so the list below does
    // not move up.
    for (const std::string& row : wrappedRows(notice, messageWidth, {}))
        console.printLine(centred(row));
}

void editPlaces(Console& console, std::string_view placePrompt,
                const std::function<void(const std::string& notice)>& drawList,
                const std::function<std::string(std::size_t index)>& edit)
{
    std::string notice;
    for (;;) {
        drawList(notice);
        // Cleared after the drawing, so a notice is shown once. A reply that is no place number
        // then draws the list with an empty notice.
        notice.clear();
        const std::string typed = promptOnRow(console, placePrompt);
        EscapeCheck(console, typed);
        if (typed.empty()) return;
        if (const auto index = placeIndexFrom(typed)) notice = edit(*index);
    }
}

std::string notWrittenText(std::string_view fileName)
{
    return std::string(fileName) + std::string(notWrittenTail);
}

std::optional<std::string> askBelow(Console& console, std::string_view prompt)
{
    console.printLine();
    std::string typed = console.promptInput(prompt, /*withQuestionMark=*/false);
    EscapeCheck(console, typed);
    if (typed.empty()) return std::nullopt;
    return typed;
}

void makeRoom(Console& console, int rows, const std::function<void()>& redraw)
{
    // The cursor's own row counts: from row 18, eight rows end on 25 and fit, while from row 19
    // they would end on 26 and the screen is put up again.
    if (console.screen().cursorRow() + rows - 1 > screenRows) redraw();
}

std::optional<std::string> askNumberText(Console& console, DrillState& state,
                                         std::string_view prompt,
                                         std::string (*fileNameOf)(std::string_view),
                                         const std::function<void()>& redraw)
{
    for (;;) {  // asked again below the last attempt
        makeRoom(console, numberAttemptRows, redraw);
        const auto typed = askBelow(console, prompt);
        if (!typed) return std::nullopt;
        // Refused without a message: the prompt simply appears again below.
        if (!isUnitNumberText(*typed)) continue;
        // Stored before the name is tested, since the not-found row prints it; it stays in the
        // state whether or not the text is accepted.
        state.typedNumber = numericValue(*typed);
        if (isUsableName(fileNameOf(*typed))) return typed;
        console.printLine();
        console.printText(numberLead);
        console.printNumber(state.typedNumber, /*endLine=*/false);
        console.printLine(numberTail);
    }
}

std::optional<std::size_t> placeIndexFrom(std::string_view typed)
{
    const float value = numericValueOrInfinity(typed);
    // The upper bound is tested with the rounding in mind: 20.4 is place 20 and gives index 19,
    // 20.5 is refused. Below, 0.9 is refused although it would round to 1.
    if (value < 1 || value >= static_cast<float>(itemsPerUnit) + 0.5f) return std::nullopt;
    return static_cast<std::size_t>(roundToInteger(value)) - 1;
}

std::string promptOnRow(Console& console, std::string_view prompt)
{
    // Columns count from 1. On 80 columns, a prompt of 36 signs from column 1 leaves 80 - 1 - 36 =
    // 43 for the reply, which then ends in column 79.
    const int used = console.screen().cursorColumn() - 1 + static_cast<int>(prompt.size());
    // The reply ends before the last column, which would take the cursor on.
    const int room = console.screen().width() - 1 - used;
    return console.promptInput(prompt, /*withQuestionMark=*/false,
                               room > 1 ? static_cast<std::size_t>(room) : 1);
}

std::string askTypedLine(Console& console, std::string_view label)
{
    console.printText(label);
    const std::string typed = console.lineInput();
    // The blanks are trimmed for the test alone; the caller gets the line as typed.
    EscapeCheck(console, trimmed(typed));
    return typed;
}

// First what was changed, then what was left out, in a fixed order. With one refused sign and a
// cut line, and nothing changed, it reads "Left out: 1 sign the code page lacks, what passed the
// line's end."
std::string typingNoteRow(const TypingNotes& notes)
{
    if (notes.empty()) return {};
    std::vector<std::string> leftOut;
    for (const std::uint8_t control : notes.controls)
        leftOut.push_back(controlKeyName(control));
    if (const std::size_t lacked = notes.refused.size(); lacked > 0)
        leftOut.push_back(std::to_string(lacked) +
                          std::string(lacked == 1 ? lackedOne : lackedMore));
    if (notes.keySequences) leftOut.emplace_back(sequencesName);
    if (notes.cut) leftOut.emplace_back(cutName);

    std::string row = "   ";
    if (!notes.changed.empty()) {
        row += changedLead;
        for (const char32_t typed : notes.changed)
            row += " " + foldToCp437(typed).value_or("?");
        if (!leftOut.empty()) row += "; ";
    }
    if (!leftOut.empty()) {
        std::string lead(leftOutLead);
        // With nothing changed, this part opens the sentence and needs its capital.
        if (notes.changed.empty()) lead[0] = 'L';
        row += lead;
        for (std::size_t i = 0; i < leftOut.size(); ++i)
            row += (i > 0 ? ", " : "") + leftOut[i];
    }
    return cutToWidth(row + ".", screenWidth - 1);
}

bool askYes(Console& console, std::string_view question)
{
    const std::string reply = console.promptInput(question, /*withQuestionMark=*/false);
    EscapeCheck(console, reply);
    std::string lower;
    // Only A to Z are lowered, whatever the locale. A reply other than y or yes, ENTER included,
    // is a no.
    for (const char c : reply)
        lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return lower == "y" || lower == "yes";
}

bool askToReplace(Console& console, std::string_view name)
{
    return askYes(console, std::string(replaceLead) + std::string(name) + std::string(replaceTail));
}

void askForEditorMenu(Console& console)
{
    // The reply is used for the test of X and M and then dropped.
    const std::string typed = console.promptInput(menuPrompt, /*withQuestionMark=*/false);
    EscapeCheck(console, typed);
}

}  // namespace vek
