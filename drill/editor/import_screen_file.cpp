/*
 * Asks for the file to import and for the number of the first unit, each until the answer can be
 * used. askList tries to read what was typed at once: a table ends the loop, and a problem is
 * printed below before the file is asked for again. ENTER alone leaves askList with nothing, but
 * askFirstUnit takes it as a wrong number and asks on.
 */
#include "drill/editor/import_screen_file.hpp"

#include "console/console.hpp"
#include "console/file_system.hpp"
#include "console/full_path.hpp"
#include "console/name_lookup.hpp"
#include "drill/editor/editor_rows.hpp"
#include "material/exchange/import_plan.hpp"
#include "material/exchange/import_source.hpp"

#include <string>
#include <string_view>

namespace vek {

namespace {

// Title on row 2, rows 5 to 8, the prompts from row 10.
constexpr std::string_view title = "IMPORT A LIST";
constexpr std::string_view startRows[] = {
    "   A list from another trainer or a spreadsheet (UTF-8, else Windows-1252), or",
    "   a package: fields by tabs, ; , | - or = (guessed, or set at the columns).",
    "   The items fill units of 20 from the first unit: 21 gives FR21.DAT, FR22.DAT.",
    "   Nothing is written before your yes. Paths start at the data folder, / or ~/.",
};
constexpr std::string_view filePrompt =
    "   Enter the File (a Name or Path), or ENTER for the Editor Menu  ";
constexpr std::string_view unitPrompt = "   Enter the First Unit Number (1 to 100)  ";
constexpr std::string_view unitRefused = "   The first unit is a number from 1 to 100.";

// A wrapped attempt at the file prompt: the blank row, the prompt and a long
// name, the reason.
constexpr int fileAttemptRows = 8;

// A name alone is shown as typed; a path as the whole path it stands for.
std::string shownListName(Console& console, const std::string& name)
{
    // Only a path is resolved; one that cannot be is shown as it was given.
    if (isUsableName(name)) return name;
    const auto path = fullPathOf(console.fileSystem(), name);
    if (!path) return name;
    return shownPath(*path, console.fileSystem().homeFolder());
}

}  // namespace

std::optional<ChosenList> askList(Console& console)
{
    drawStartScreen(console, title, startRows);
    for (;;) {
        // Comes before each prompt, so that refused attempts can stay on the screen as long as
        // another one fits below them.
        makeRoom(console, fileAttemptRows,
                 [&console] { drawStartScreen(console, title, startRows); });
        const auto reply = askBelow(console, filePrompt);
        if (!reply) return std::nullopt;
        const std::string& typed = *reply;
        // The converted name is for reading and for the list, while the typed text goes back to
        // the screen as it is in a refusal.
        const std::string name = fileNameFromTyped(typed);
        auto table = readList(console, name);
        if (auto* read = std::get_if<ExchangeTable>(&table))
            return ChosenList{name, shownListName(console, name), std::move(*read), {}, {}};
        const ExchangeProblem& problem = std::get<ExchangeProblem>(table);
        std::string row = "   " + typed + ": ";
        if (problem.line > 0) row += "line " + std::to_string(problem.line) + ": ";
        printWrapped(console, row + problem.message);
    }
}

int askFirstUnit(Console& console)
{
    for (;;) {
        // ENTER alone and a text that is no unit number both fall through to the same refusal.
        if (const auto typed = askBelow(console, unitPrompt))
            if (const auto number = firstUnitNumber(*typed)) return *number;
        console.printLine(unitRefused);
    }
}

}  // namespace vek
