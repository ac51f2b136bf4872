#include "drill/editor/export_screen.hpp"

#include "console/console.hpp"
#include "console/name_lookup.hpp"
#include "console/run_failure.hpp"
#include "drill/editor/editor_rows.hpp"
#include "material/exchange/exchange_items.hpp"
#include "material/exchange/export_units.hpp"
#include "material/exchange/import_source.hpp"
#include "material/file_names.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vek {

namespace {

// Title on row 2, rows 5 to 8, the prompts from row 10.
constexpr std::string_view title = "EXPORT";
constexpr std::string_view startRows[] = {
    "   A unit, or every unit of a set, goes out as UTF-8 text: French, phonetic and",
    "   English separated by tabs, one item a line, as other trainers import them.",
    "   Empty items are left out. Type a unit number (21), or S and a set (S2).",
};
constexpr std::string_view whatPrompt =
    "   Enter the Unit or S and the Set, or Press ENTER for the Editor Menu  ";
constexpr std::string_view setRefused = "   A set is S and a number from 1 to 5.";
constexpr std::string_view filePrompt = "   Enter the Name of the File to Write  ";
constexpr std::string_view nameRefused = "   That name is not that of a file in this folder.";
constexpr std::string_view writtenLead = "   Written: ";
constexpr std::string_view keptTail = "; the old file is as it was.";

// What to export, asked until something can be; nothing for ENTER alone.
std::optional<ExportSelection> askSelection(Console& console)
{
    for (;;) {
        const auto reply = askBelow(console, whatPrompt);
        if (!reply) return std::nullopt;
        const std::string& typed = *reply;
        ExportSelection selection;
        if (typed[0] == 'S' || typed[0] == 's') {
            const auto set = setNumberFrom(withoutOuterBlanks(std::string_view(typed).substr(1)));
            if (!set) {
                console.printLine(setRefused);
                continue;
            }
            selection = unitsOfSet(console.fileSystem(), *set);
        } else {
            selection = oneUnit(console.fileSystem(), typed);
        }
        if (!selection.problem) return selection;
        printWrapped(console, "   " + selection.problem->first + ": " + selection.problem->second);
    }
}

std::optional<std::string> askTarget(Console& console)
{
    for (;;) {
        const auto reply = askBelow(console, filePrompt);
        if (!reply) return std::nullopt;
        const std::string& typed = *reply;
        const std::string name = fileNameFromTyped(typed);
        if (!isUsableName(name)) {
            console.printLine(nameRefused);
            continue;
        }
        const auto existing = findName(console.fileSystem(), name);
        if (!existing) return name;
        if (askToReplace(console, typed)) return *existing;
        return std::nullopt;
    }
}

}  // namespace

void runExportScreen(Console& console)
{
    drawStartScreen(console, title, startRows);
    const auto selection = askSelection(console);
    if (!selection) return;
    const auto target = askTarget(console);
    if (!target) return;
    const bool replacing = findName(console.fileSystem(), *target).has_value();
    console.printLine();
    try {
        writeExport(console.fileSystem(), *target, *selection);
        printWrapped(console, std::string(writtenLead) + shownInCodePage(*target) + ", " +
                                  std::to_string(selection->lines.size()) + " items from " +
                                  selection->description);
    } catch (const RunFailure&) {
        // One of the drill's own names goes to the failure screens, as before.
        if (isDrillFileName(*target)) throw;
        printWrapped(console, "   " + notWrittenText(shownInCodePage(*target)) +
                                  (replacing ? std::string(keptTail) : "."));
    }
    console.printLine();
    askForEditorMenu(console);
}

}  // namespace vek
