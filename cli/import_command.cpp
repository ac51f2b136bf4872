/*
 * Turns another trainer's word list or package into unit files. Options are checked before the
 * list is read; then the data goes through stages, each fed by the one before: readImportTable
 * gives a table, importItems makes items of it, fillPhoneticLines may complete them, planImport
 * shares them out to units, and writeImport writes the plan. The reading, item and planning stages
 * return either a result or an ExchangeProblem, which ends the run with exitRefused. The test for
 * existing units stands between plan and writing, and the report on standard output comes only
 * after a write that succeeded.
 */
#include "cli/import_command.hpp"

#include "cli/command_arguments.hpp"
#include "cli/command_output.hpp"
#include "cli/tool_context.hpp"
#include "console/ascii.hpp"
#include "console/cp437_utf8.hpp"
#include "console/run_failure.hpp"
#include "console/speech_engine.hpp"
#include "console/terminal_text.hpp"
#include "material/exchange/column_order.hpp"
#include "material/exchange/exchange_items.hpp"
#include "material/exchange/import_items.hpp"
#include "material/exchange/import_plan.hpp"
#include "material/exchange/import_source.hpp"
#include "material/exchange/phonetic_fill.hpp"
#include "material/exchange/reading_notes.hpp"

namespace vek {

namespace {

std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = lowerAscii(c);
    return text;
}

constexpr std::string_view usage =
    "usage: vek import FILE FIRST-UNIT [--columns ORDER] [--separator TEXT]\n"
    "                  [--item-separator TEXT] [--encoding utf-8|windows-1252]\n"
    "                  [--notetype NAME] [--deck NAME] [--items FIRST-LAST]\n"
    "                  [--ipa keep] [--phonetic none] [--yes]\n"
    "  Another trainer's text (fields by tabs, semicolons, commas, \" - \" or \" = \",\n"
    "  or a Markdown table), or its package (.apkg, .colpkg), into units of 20 from\n"
    "  FIRST-UNIT. Text that is not UTF-8 is read as Windows-1252, and said.\n"
    "  FILE is a path from the current folder, or a full one.\n"
    "  --columns ORDER  a letter a column: f French, p phonetic, e English, n note,\n"
    "                   - skipped; columns a header line reserves are left out\n"
    "  --separator TEXT       what separates the fields: \"|\", \" - \", any text\n"
    "  --item-separator TEXT  what ends an item, such as \";\" between cards\n"
    "  --encoding utf-8       refuses text that is not UTF-8 instead of guessing\n"
    "  --notetype NAME  a package's notes of that type (else the type of most notes\n"
    "                   that are not cloze deletions)\n"
    "  --deck NAME      a package's notes in that deck and the decks inside it only\n"
    "  --items F-L      items F to L of the list only, in its order\n"
    "  --ipa keep       refuses IPA in the phonetic column instead of respelling it\n"
    "  --phonetic none  leaves empty phonetic lines empty; else the speech engine\n"
    "                   makes them from the French, in the guide's letters\n"
    "  -y, --yes        replaces unit files that exist\n"
    "Exit status: 0 done, 1 refused or written with findings, 2 bad usage.\n";

int badUsage(const ToolContext& tool, std::string_view why)
{
    tool.err.line() << "vek: import: " << why;
    tool.err.text(usage);
    return exitUsage;
}

// Names two places for each warning: the line in the unit file, then the line of the list it came
// from.
void reportWarnings(const ToolContext& tool, std::string_view listName, const ImportPlan& plan)
{
    for (const ImportWarning& warning : plan.warnings)
        tool.out.line() << warning.finding.fileName << ':' << warning.finding.lineNumber << ": "
                        << utf8FromCp437(warning.finding.text) << " (" << listName << " line "
                        << warning.sourceLine << ")";
}

// Needs a plan with at least one unit, as front() of an empty list is undefined.
std::string unitRange(const ImportPlan& plan)
{
    std::string range = plan.units.front().fileName;
    if (plan.units.size() > 1) range += " to " + plan.units.back().fileName;
    return range;
}

std::string unitSummary(const PlannedUnit& unit)
{
    // A unit with 15 of its 20 items reads "15 items and 5 empty places"; a full one leaves the
    // second part out.
    std::string summary = unit.fileName + ": " + counted(unit.itemCount, "item");
    if (unit.itemCount < itemsPerUnit)
        summary += " and " + counted(itemsPerUnit - unit.itemCount, "empty place");
    if (unit.exists) summary += " (replaced)";
    return summary;
}

// The order counts: units first, as planned, and the title list last, only when the plan has a set
// number. reportFailure cuts this list at failure.placed, so it must follow the order in which
// writeImport puts the files in place.
std::vector<std::string> filesOf(const ImportPlan& plan, const std::string& titleList)
{
    std::vector<std::string> names;
    for (const PlannedUnit& unit : plan.units)
        names.push_back(unit.fileName);
    if (plan.setNumber) names.push_back(titleList);
    return names;
}

void reportFailure(const ToolContext& tool, const ImportFailure& failure,
                   const std::vector<std::string>& files)
{
    OutputLine line = tool.err.line();
    line << "vek: " << tool.inDataFolder(failure.fileName) << ": " << writeFailureReason;
    if (failure.placed == 0) {
        line << "; nothing was written";
        return;
    }
    // With three units and a title list, placed at 2 gives the first two units as written, and the
    // third unit and the title list as not. placed must not be greater than files.size(), or the
    // iterators run past the end.
    const std::vector<std::string> done(files.begin(),
                                        files.begin() + static_cast<long>(failure.placed));
    const std::vector<std::string> left(files.begin() + static_cast<long>(failure.placed),
                                        files.end());
    line << "; " << listed(done) << ' ' << wasOrWere(done.size()) << " written, not "
         << listed(left);
}

}  // namespace

int runImportCommand(const std::vector<std::string>& arguments, const ToolContext& tool)
{
    // The '\0' entries have only a long name. Of these options only yes stands alone, without a
    // value.
    const CommandArguments split = splitArguments(arguments, {{"yes", 'y'},
                                                              {"columns", '\0', true},
                                                              {"notetype", '\0', true},
                                                              {"deck", '\0', true},
                                                              {"items", '\0', true},
                                                              {"ipa", '\0', true},
                                                              {"separator", '\0', true},
                                                              {"item-separator", '\0', true},
                                                              {"encoding", '\0', true},
                                                              {"phonetic", '\0', true}});
    if (split.help) {
        tool.out.text(usage);
        return exitDone;
    }
    if (split.error) return badUsage(tool, *split.error);
    if (split.plain.size() != 2) return badUsage(tool, "give the file and the first unit");
    const std::string& typedName = split.plain[0];
    // The name as messages show it; the path to open is made from typedName, since terminalSafe
    // may change the text.
    const std::string listName = terminalSafe(typedName);
    const auto firstUnit = firstUnitNumber(split.plain[1]);
    if (!firstUnit) return badUsage(tool, "the first unit is a number from 1 to 100");
    std::optional<ColumnOrder> order;
    if (const auto text = split.value("columns")) {
        order = columnOrderFrom(*text);
        if (!order) return badUsage(tool, "the column order \"" + *text + "\" is not one");
    }
    // keepIpa starts as false, so IPA is respelled unless --ipa keep is given. An order or slice
    // without a value means the option was left out.
    ImportChoices choices{order, false, std::nullopt};
    if (const auto text = split.value("items")) {
        choices.slice = itemSliceFrom(*text);
        if (!choices.slice) return badUsage(tool, "the items are FIRST-LAST, such as 1-400");
    }
    if (const auto text = split.value("ipa")) {
        if (*text != "keep" && *text != "respell")
            return badUsage(tool, "--ipa is keep or respell");
        choices.keepIpa = *text == "keep";
    }

    TextChoices text;
    text.separator = split.value("separator").value_or("");
    text.itemSeparator = split.value("item-separator").value_or("");
    if (text.separator.find_first_of("\r\n") != std::string::npos ||
        text.itemSeparator.find_first_of("\r\n") != std::string::npos)
        return badUsage(tool, "a separator cannot hold a line end");
    // Two empty separators are equal too, and must pass.
    if (!text.separator.empty() && text.separator == text.itemSeparator)
        return badUsage(tool, "the separators of fields and of items are the same");
    if (const auto encoding = split.value("encoding")) {
        // Case is ignored here, so "UTF-8" will do, while --ipa and --phonetic must match exactly.
        const std::string name = lowerCase(*encoding);
        if (name == "utf-8" || name == "utf8")
            text.encoding = TextChoices::Encoding::Utf8;
        else if (name == "windows-1252" || name == "cp1252")
            text.encoding = TextChoices::Encoding::Windows1252;
        else
            return badUsage(tool, "--encoding is utf-8 or windows-1252");
    }
    // Naming the default, "engine", is allowed and does the same as leaving the option out.
    const std::string phonetic = split.value("phonetic").value_or("engine");
    if (phonetic != "none" && phonetic != "engine")
        return badUsage(tool, "--phonetic is none or engine");

    const auto listPath = tool.pathOf(typedName);
    if (!listPath) {
        tool.err.line() << "vek: " << listName << ": the name is not that of a file";
        return exitRefused;
    }
    const PackageRequest package{split.value("notetype").value_or(""),
                                 split.value("deck").value_or("")};
    // The result is a variant: the table, or the problem that kept it from being read.
    auto table = readImportTable(tool.fileSystem, *listPath, package, tool.libraries, {}, text);
    if (const auto* problem = std::get_if<ExchangeProblem>(&table)) {
        reportProblem(tool.err, listName, *problem);
        return exitRefused;
    }
    // Must be worked out before the next step, which moves the table away.
    const std::string suggested = suggestedOrder(std::get<ExchangeTable>(table));
    // The items take the records up: a large list is not held twice.
    auto items = importItems(std::move(std::get<ExchangeTable>(table)), choices);
    if (const auto* problem = std::get_if<ExchangeProblem>(&items)) {
        reportProblem(tool.err, listName, *problem);
        // The hint on --columns goes only with a problem that carries details, the lines quoted
        // from the file.
        if (!problem->details.empty())
            tool.err.line() << "vek: import: --columns " << suggested
                            << " gives that order; a letter a column, as --help tells";
        return exitRefused;
    }
    // A reference into items, not a copy: the items handed to fillPhoneticLines are the same ones
    // planImport takes after it, so the filling must come before the plan.
    ImportItems& read = std::get<ImportItems>(items);
    std::optional<std::string> phoneticNote;
    // A list the units cannot hold is refused below: none of it is spoken.
    if (phonetic == "engine" && read.items.size() <= itemsThatFit(*firstUnit)) {
        // Loaded only when a line is empty.
        SpeechEngine speech(tool.libraries);
        phoneticNote = phoneticFillNote(fillPhoneticLines(speech, read.items));
    }
    const auto planned = planImport(tool.fileSystem, read.items, *firstUnit);
    if (const auto* problem = std::get_if<ExchangeProblem>(&planned)) {
        reportProblem(tool.err, listName, *problem);
        // The advice on --items is given only when the list is longer than the units from
        // firstUnit on can hold; other planning problems stand alone.
        if (read.items.size() > itemsThatFit(*firstUnit))
            tool.err.line() << "vek: import: --items FIRST-LAST takes a slice, such as --items 1-"
                            << itemsThatFit(*firstUnit);
        return exitRefused;
    }
    const ImportPlan& plan = std::get<ImportPlan>(planned);
    // One existing unit is enough to refuse the whole import, and all of them are listed, so that
    // the learner sees what --yes would replace.
    const std::vector<std::string> existing = existingUnitNames(plan);
    if (!existing.empty() && !split.has("yes")) {
        tool.err.line() << "vek: " << tool.inDataFolder(listed(existing)) << ": "
                        << (existing.size() == 1 ? "the unit exists; --yes replaces it"
                                                 : "the units exist; --yes replaces them");
        tool.err.line() << "vek: import: nothing written";
        return exitRefused;
    }

    // One title for each unit, at the same index as the unit in plan.units.
    std::vector<std::string> titles;
    for (std::size_t u = 0; u < plan.units.size(); ++u)
        titles.push_back(defaultTitle(listName, plan, u));
    // Needed here only for messages. Without a set number there is no title list to name, and
    // filesOf leaves it out too.
    const std::string titleList =
        plan.setNumber ? titleListNameOf(tool.fileSystem, *plan.setNumber) : std::string();
    // A failure may come after some files are in place, which is why the whole list of names goes
    // to reportFailure.
    if (const auto failure = writeImport(tool.fileSystem, plan, titles)) {
        reportFailure(tool, *failure, filesOf(plan, titleList));
        return exitRefused;
    }

    // What the reader guessed, and every item it made of several lines, comes
    // first, so that no guess stands behind the summary unsaid.
    for (const std::string& note : importReport(read))
        tool.out.line() << listName << ": " << note;
    if (phoneticNote) tool.out.line() << listName << ": " << *phoneticNote;
    tool.out.line() << listName << ": " << counted(plan.itemCount, "item") << " into "
                    << tool.inDataFolder(unitRange(plan));
    // With 20 places, 19 items give "item 20 is empty" and 17 give "items 18 to 20 are empty"; a
    // full unit gets no line. The first case stands apart only for its singular wording.
    for (const PlannedUnit& unit : plan.units)
        if (unit.itemCount + 1 == itemsPerUnit)
            tool.out.line() << unit.fileName << ": item " << itemsPerUnit
                            << " is empty: the lesson asks it with no question";
        else if (unit.itemCount < itemsPerUnit)
            tool.out.line() << unit.fileName << ": items " << unit.itemCount + 1 << " to "
                            << itemsPerUnit << " are empty: the lesson asks them with no question";
    reportWarnings(tool, listName, plan);
    for (const PlannedUnit& unit : plan.units)
        tool.out.line() << unitSummary(unit);
    // Written, but lines the check flags are the learner's to mend.
    const int status = plan.warnings.empty() ? exitDone : exitRefused;
    // The title list is reported only if the plan has a set number. The status is exitRefused when
    // there were warnings, though the import has been written by now.
    if (!plan.setNumber) return status;
    OutputLine line = tool.out.line();
    line << titleList << ": " << (plan.units.size() == 1 ? "title of unit " : "titles of units ")
         << plan.units.front().number;
    if (plan.units.size() > 1) line << " to " << plan.units.back().number;
    return status;
}

}  // namespace vek
