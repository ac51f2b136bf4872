#include "drill/editor/title_list_editor.hpp"

#include "console/ascii.hpp"
#include "console/console.hpp"
#include "console/numbers.hpp"
#include "console/run_failure.hpp"
#include "drill/editor/editor_rows.hpp"
#include "drill/state/drill_state.hpp"
#include "drill/state/escape_check.hpp"
#include "material/file_names.hpp"
#include "material/unit/title_list_file.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace vek {

namespace {

// The number screen: row 2, rows 5 to 7, the prompt on row 10.
constexpr std::string_view numberTitle = "EDIT A TITLE LIST";
constexpr std::string_view numberRows[] = {
    "   A title list names the 20 units of a set: set 1 units 1 to 20, set 2 21-40.",
    "   The number names the file as in a lesson: 1 is set1.FRN, 01 is set01.FRN.",
    "   Titles stand as typed; give them their own blanks to line them up.",
};
constexpr std::string_view numberPrompt =
    "        Enter the Set Number, or Press ENTER for the Editor Menu  ";

// The list: title on row 1, a notice on row 2, then the title screen's own
// heading on row 5 and its rows from row 8; the key and the prompt follow.
constexpr std::string_view listTitleLead = "Title List ";
constexpr std::string_view newNotice = "New list: nothing is written until a title is confirmed.";
constexpr std::string_view shortLead = "Only ";
constexpr std::string_view shortTail = " places: the first save adds empty ones up to 20.";
constexpr std::string_view unreadableNotice =
    "This list does not read: saving rewrites it with 20 places (asked first).";
constexpr std::string_view longNotice =
    "More than 20 fields: saving keeps the 20 shown (asked first).";
constexpr std::string_view screenHeading = "The Following Units are Availiable in This Set";
constexpr int screenHeadingColumn = 17;
constexpr std::string_view columnGap = "  ";
constexpr std::string_view keyRow =
    "   Row n: the title of place n, then beside it that of place n+10.";
constexpr std::string_view placePrompt =
    "   Enter a Place Number (1 to 20) to Edit, or ENTER for the Editor Menu  ";

// The place screen.
constexpr std::string_view placeTitleLead = "Place ";
constexpr std::string_view placeUnitLead = ": the title of unit ";
constexpr std::string_view nowLead = "   Now:  \"";
constexpr std::string_view helpRows[] = {
    "   Type the title as it is to stand, blanks included. ENTER alone keeps it,",
    "   a single - empties it. A comma is fine; a double quote cannot be stored.",
};
// Where the place has a unit number: the line begins with it.
constexpr std::string_view leadRows[] = {
    "   The line begins with the unit number, as the bundled lists begin a title:",
    "   type the title after it, or erase the line with Ctrl-U and type your own.",
};
constexpr std::string_view newTitleLabel = "   New title: ";
constexpr std::string_view quoteRefused = "   A title cannot hold a double quote; type it again.";
constexpr std::string_view cannotStore =
    "   That title cannot be stored: it holds a line end, byte 26 or NUL.";
constexpr std::string_view rewriteQuestion =
    "   Saving rewrites this file with 20 places. Enter Y to save, ENTER to leave it  ";
constexpr std::string_view notSavedLead = "Place ";
constexpr std::string_view notSavedTail = " was not saved";
constexpr std::string_view keptTail = "the list is as it was.";

constexpr std::string_view emptyingMark = "-";

// The rows of a typed title: four for 255 characters and the label, the
// keyboard's note, the refusal.
constexpr int titleRows = 6;
constexpr std::size_t shownWidth = 79;

struct EditedList {
    std::string setText;
    std::string fileName;
    TitleReading reading;
    bool rewriteAgreed = false;

    bool mayWriteWithoutAsking() const
    {
        return !reading.found || (reading.readToEnd && !reading.moreThan20) || rewriteAgreed;
    }
};

std::string noticeFor(const EditedList& list)
{
    const TitleReading& reading = list.reading;
    if (!reading.found) return std::string(newNotice);
    if (list.rewriteAgreed) return {};
    if (!reading.readToEnd) return std::string(unreadableNotice);
    if (reading.moreThan20) return std::string(longNotice);
    if (reading.placesRead < itemsPerUnit)
        return std::string(shortLead) + std::to_string(reading.placesRead) + std::string(shortTail);
    return {};
}

void drawList(Console& console, const EditedList& list, const std::string& notice)
{
    drawListHead(console, std::string(listTitleLead) + list.fileName,
                 notice.empty() ? noticeFor(list) : notice);
    console.locate(5, screenHeadingColumn);
    console.printLine(screenHeading);
    console.locate(8, 1);
    // The titles stand where the title screen puts them, from column 5; the
    // place number before them. A long row is cut here, to keep the screen.
    const TitlePlaces& titles = list.reading.titles;
    for (std::size_t k = 0; k < 10; ++k) {
        std::string number = std::to_string(k + 1);
        number.insert(0, 2 - number.size(), ' ');
        console.printLine(cutToWidth(
            number + "  " + titles[k] + std::string(columnGap) + titles[k + 10], shownWidth));
    }
    console.printLine();
    console.printLine(keyRow);
    console.printLine();
}

// The unit a place names, when the set is a whole number.
std::optional<long> unitOf(const EditedList& list, std::size_t index)
{
    const float set = numericValueOrInfinity(list.setText);
    if (set != std::floor(set) || set > 5000) return std::nullopt;
    return static_cast<long>(set - 1) * unitsPerSet + static_cast<long>(index) + 1;
}

// What the line of a new title begins with.
std::string proposedLead(const EditedList& list, std::size_t index)
{
    const auto unit = unitOf(list, index);
    return unit && *unit > 0 ? titleLead(*unit) : std::string();
}

std::string placeTitle(const EditedList& list, std::size_t index)
{
    std::string title =
        std::string(placeTitleLead) + std::to_string(index + 1) + " of " + list.fileName;
    if (const auto unit = unitOf(list, index))
        title += std::string(placeUnitLead) + std::to_string(*unit);
    return title;
}

void drawPlace(Console& console, const EditedList& list, std::size_t index)
{
    console.clearScreen();
    console.printLine(centred(placeTitle(list, index)));
    console.printLine();
    console.printLine(
        cutToWidth(std::string(nowLead) + list.reading.titles[index] + "\"", shownWidth));
    console.printLine();
    for (const std::string_view row : helpRows)
        console.printLine(row);
    if (!proposedLead(list, index).empty())
        for (const std::string_view row : leadRows)
            console.printLine(row);
    console.printLine();
}

// The new title, asked until one can be stored; the old one for ENTER alone,
// on the unit number proposed or on a line erased.
std::string askTitle(Console& console, const EditedList& list, std::size_t index)
{
    const std::string& current = list.reading.titles[index];
    const std::string lead = proposedLead(list, index);
    for (;;) {
        makeRoom(console, titleRows, [&] { drawPlace(console, list, index); });
        console.printText(newTitleLabel);
        const std::string typed = console.lineInput(LineEditor::maxLineLength, lead);
        // X, M and - count typed after the number as typed alone.
        std::string_view own = typed;
        if (own.starts_with(lead)) own.remove_prefix(lead.size());
        EscapeCheck(console, trimmed(own));
        const std::string note = typingNoteRow(console.typingNotes());
        if (!note.empty()) console.printLine(note);
        if (typed.empty() || typed == lead) return current;
        const std::string title = trimmed(own) == emptyingMark ? std::string() : typed;
        if (titleField(title)) return title;
        console.printLine(title.find('"') != std::string::npos ? quoteRefused : cannotStore);
    }
}

// What the list is to say when the title was not saved: the learner would not
// have a list that is no proper one rewritten, or the save failed.
std::string editPlace(Console& console, EditedList& list, std::size_t index)
{
    const std::string notSaved =
        std::string(notSavedLead) + std::to_string(index + 1) + std::string(notSavedTail);
    drawPlace(console, list, index);
    const std::string title = askTitle(console, list, index);
    const std::string& place = list.reading.titles[index];
    const bool completes = list.reading.placesRead < itemsPerUnit;
    if (title == place && list.reading.found && !completes) return {};
    if (!list.mayWriteWithoutAsking()) {
        makeRoom(console, 2, [&] { drawPlace(console, list, index); });
        console.printLine();
        if (!askYes(console, rewriteQuestion)) return notSaved + ": " + std::string(keptTail);
        list.rewriteAgreed = true;
    }
    TitlePlaces titles = list.reading.titles;
    titles[index] = title;
    // Places the old list did not reach are empty, and written so.
    try {
        writeTitleFile(console.fileSystem(), list.fileName, titles);
    } catch (const RunFailure&) {
        return notSaved + ": " + notWrittenText(list.fileName) +
               (list.reading.found ? "; " + std::string(keptTail) : ".");
    }
    list.reading.titles = titles;
    list.reading.found = true;
    list.reading.readToEnd = true;
    list.reading.moreThan20 = false;
    list.reading.placesRead = itemsPerUnit;
    return {};
}

}  // namespace

void runTitleListScreen(Console& console, DrillState& state)
{
    const auto drawNumberScreen = [&console] { drawStartScreen(console, numberTitle, numberRows); };
    drawNumberScreen();
    const auto setText =
        askNumberText(console, state, numberPrompt, titleListFileName, drawNumberScreen);
    if (!setText) return;

    EditedList list;
    list.setText = *setText;
    list.fileName = titleListFileName(*setText);
    list.reading = readTitleFile(console.fileSystem(), list.fileName);
    editPlaces(
        console, placePrompt, [&](const std::string& notice) { drawList(console, list, notice); },
        [&](std::size_t index) { return editPlace(console, list, index); });
}

}  // namespace vek
