/*
 * Asks what to export and where to, then writes the text file and reports the result. askSelection
 * gathers the items first, and askTarget then settles a file name, the path to show and whether
 * something is already there. Both ask again after a refused entry and give nothing when the
 * learner stops, which ends the screen without writing. The one write comes last, in
 * runExportScreen, and its failure becomes a message instead of leaving the screen.
 */
#include "drill/editor/export_screen.hpp"

#include "console/ascii.hpp"
#include "console/console.hpp"
#include "console/file_system.hpp"
#include "console/full_path.hpp"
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
    "   Paths start at the data folder, / or ~/; the drill's own names are refused.",
};
constexpr std::string_view whatPrompt =
    "   Enter the Unit or S and the Set, or Press ENTER for the Editor Menu  ";
constexpr std::string_view setRefused = "   A set is S and a number from 1 to 5.";
constexpr std::string_view filePrompt = "   Enter the File to Write (a Name or Path)  ";
constexpr std::string_view nameRefused = "   That is not the name or path of a file.";
constexpr std::string_view noFolderLead = "   There is no folder ";
constexpr std::string_view drillNameTail =
    ": the drill uses names like this for its own files (FR*.DAT, set*.FRN, Vek.dat "
    "and others); type another name.";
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
        // The reply has at least one sign here, as askBelow gives nothing for an empty one.
        if (typed[0] == 'S' || typed[0] == 's') {
            // Blanks after the letter are allowed, so "S 2" is read like "s2". For S alone,
            // substr(1) is an empty text and still valid.
            const auto set = setNumberFrom(trimmed(std::string_view(typed).substr(1)));
            if (!set) {
                console.printLine(setRefused);
                continue;
            }
            selection = unitsOfSet(console.fileSystem(), *set);
        } else {
            selection = oneUnit(console.fileSystem(), typed);
        }
        // The items are gathered before this test, so a selection that comes back without a
        // problem can go to writeExport as it is. Otherwise the problem's two texts are shown and
        // the question is put again.
        if (!selection.problem) return selection;
        printWrapped(console, "   " + selection.problem->first + ": " + selection.problem->second);
    }
}

// The file is what writeExport receives; the shown path serves the messages alone. Whether it
// exists decides both the question about replacing and the words after a failed write.
struct Target {
    std::string file;   // a name in the working folder, or a full path
    std::string shown;  // the whole path, "~/..." below the home
    bool exists = false;
};

// Where to write, asked until it is a file the export may write; nothing for
// ENTER alone or a no to replacing.
std::optional<Target> askTarget(Console& console)
{
    FileSystem& files = console.fileSystem();
    for (;;) {
        const auto reply = askBelow(console, filePrompt);
        if (!reply) return std::nullopt;
        const std::string& typed = *reply;
        const std::string name = fileNameFromTyped(typed);
        // Tested before a path is worked out, so a name the drill keeps for itself gets neither
        // the folder check nor the question about replacing.
        if (isDrillFileName(name)) {
            printWrapped(console, "   " + typed + std::string(drillNameTail));
            continue;
        }
        auto path = exportPathOf(files, name);
        if (!path) {
            console.printLine(nameRefused);
            continue;
        }
        // A missing folder is told as such, not as a write that failed.
        const std::string folderPath = folderOf(*path);
        // Links are followed here: a link that leads to a folder is as good as the folder.
        const auto folder = files.status(folderPath, /*followLinks=*/true);
        // The root is let through without the test of its status.
        if (folderPath != "/" && (folder.failed() || folder.value.type != FileType::Directory)) {
            printWrapped(console, std::string(noFolderLead) +
                                      shownInCodePage(shownPath(folderPath, files.homeFolder())) +
                                      ".");
            continue;
        }
        // Links are not followed here, so a link counts as existing even when it leads nowhere,
        // and the learner is asked before it is replaced.
        Target target{*path, {}, !files.status(*path, /*followLinks=*/false).failed()};
        // A name alone is found as the drill finds its files, in any letter case.
        if (isUsableName(name)) {
            // A bare name goes to the write as a name, not as a full path. If LIST.TXT is there
            // and list.txt is typed, findName's spelling is taken over: that file is the one asked
            // about, written and shown.
            target.file = name;
            if (const auto existing = findName(files, name)) {
                target.file = *existing;
                target.exists = true;
                path = folderOf(*path) + "/" + *existing;
            }
        }
        target.shown = shownInCodePage(shownPath(*path, files.homeFolder()));
        // The question repeats the text as typed, not the path worked out from it. A no gives
        // nothing and so ends the export; no other name is asked for.
        if (!target.exists || askToReplace(console, typed)) return target;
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
    console.printLine();
    try {
        // Nothing has been written up to here, so X, M or ENTER alone at the earlier prompts
        // leaves the files as they were.
        writeExport(console.fileSystem(), target->file, *selection);
        printWrapped(console, std::string(writtenLead) + target->shown + ", " +
                                  std::to_string(selection->lines.size()) + " items from " +
                                  selection->description);
    } catch (const RunFailure&) {
        // The words about the old file are added only if there was one; they rely on writeExport
        // leaving it whole when it fails.
        printWrapped(console, "   " + notWrittenText(target->shown) +
                                  (target->exists ? std::string(keptTail) : "."));
    }
    console.printLine();
    askForEditorMenu(console);
}

}  // namespace vek
