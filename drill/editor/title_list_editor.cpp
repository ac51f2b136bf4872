#include "drill/editor/title_list_editor.hpp"

#include "console/console.hpp"
#include "console/numbers.hpp"
#include "drill/editor/editor_rows.hpp"
#include "drill/frame/drill_state.hpp"
#include "drill/frame/escape_check.hpp"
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
    "   A title list names the 20 units of a set: set 1 units 1 to 20, set 2 21 to 40.",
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
constexpr std::string_view rowLead = "    ";
constexpr std::string_view columnGap = "  ";
constexpr std::string_view keyRow = "   Places 1 to 10 stand on the left, 11 to 20 on the right.";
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
constexpr std::string_view newTitleLabel = "   New title: ";
constexpr std::string_view quoteRefused = "   A title cannot hold a double quote; type it again.";
constexpr std::string_view cannotStore =
    "   That title cannot be stored: it holds a line end, byte 26 or NUL.";
constexpr std::string_view rewriteQuestion =
    "   Saving rewrites this file with 20 places. Enter Y to save, ENTER to leave it  ";

constexpr std::string_view emptyingMark = "-";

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

void drawList(Console& console, const EditedList& list)
{
    console.clearScreen();
    console.printLine(centred(std::string(listTitleLead) + list.fileName));
    console.printLine(centred(noticeFor(list)));
    console.locate(5, screenHeadingColumn);
    console.printLine(screenHeading);
    console.locate(8, 1);
    // A long row wraps and pushes the later ones down, as on the title screen.
    const TitlePlaces& titles = list.reading.titles;
    for (std::size_t k = 0; k < 10; ++k)
        console.printLine(std::string(rowLead) + titles[k] + std::string(columnGap) +
                          titles[k + 10]);
    console.printLine();
    console.printLine(keyRow);
    console.printLine();
}

std::optional<std::size_t> placeIndexFrom(std::string_view typed)
{
    const float value = numericValue(typed);
    if (value < 1 || value >= static_cast<float>(itemsPerUnit) + 0.5f) return std::nullopt;
    return static_cast<std::size_t>(roundToInteger(value)) - 1;
}

std::string placeTitle(const EditedList& list, std::size_t index)
{
    std::string title =
        std::string(placeTitleLead) + std::to_string(index + 1) + " of " + list.fileName;
    const float set = numericValue(list.setText);
    if (set == std::floor(set) && set <= 5000)
        title += std::string(placeUnitLead) +
                 std::to_string(static_cast<long>(set - 1) * 20 + static_cast<long>(index) + 1);
    return title;
}

// The new title, asked until one can be stored; the old one for ENTER alone.
std::string askTitle(Console& console, const std::string& current)
{
    for (;;) {
        const std::string typed = askTypedLine(console, newTitleLabel);
        if (typed.empty()) return current;
        const std::string title = withoutOuterBlanks(typed) == emptyingMark ? std::string() : typed;
        if (titleField(title)) return title;
        console.printLine(title.find('"') != std::string::npos ? quoteRefused : cannotStore);
    }
}

void editPlace(Console& console, EditedList& list, std::size_t index)
{
    std::string& place = list.reading.titles[index];
    console.clearScreen();
    console.printLine(centred(placeTitle(list, index)));
    console.printLine();
    console.printLine(std::string(nowLead) + place + "\"");
    console.printLine();
    for (const std::string_view row : helpRows)
        console.printLine(row);
    console.printLine();
    const std::string title = askTitle(console, place);
    const bool completes = list.reading.placesRead < itemsPerUnit;
    if (title == place && list.reading.found && !completes) return;
    if (!list.mayWriteWithoutAsking()) {
        console.printLine();
        if (!askYes(console, rewriteQuestion)) return;
        list.rewriteAgreed = true;
    }
    TitlePlaces titles = list.reading.titles;
    titles[index] = title;
    // Places the old list did not reach are empty, and written so.
    writeTitleFile(console.fileSystem(), list.fileName, titles);
    list.reading.titles = titles;
    list.reading.found = true;
    list.reading.readToEnd = true;
    list.reading.moreThan20 = false;
    list.reading.placesRead = itemsPerUnit;
}

}  // namespace

void runTitleListScreen(Console& console, DrillState& state)
{
    console.clearScreen();
    console.locate(2, 1);
    console.printLine(centred(numberTitle));
    console.locate(5, 1);
    for (const std::string_view row : numberRows)
        console.printLine(row);
    console.locate(9, 1);
    const auto setText = askNumberText(console, state, numberPrompt, titleListFileName);
    if (!setText) return;

    EditedList list;
    list.setText = *setText;
    list.fileName = titleListFileName(*setText);
    list.reading = readTitleFile(console.fileSystem(), list.fileName);
    for (;;) {
        drawList(console, list);
        const std::string typed = console.promptInput(placePrompt, /*withQuestionMark=*/false);
        EscapeCheck(console, typed);
        if (typed.empty()) return;
        if (const auto index = placeIndexFrom(typed)) editPlace(console, list, *index);
    }
}

}  // namespace vek
