#include "cli/import_command.hpp"

#include "cli/command_arguments.hpp"
#include "cli/command_output.hpp"
#include "cli/tool_context.hpp"
#include "console/cp437_utf8.hpp"
#include "console/run_failure.hpp"
#include "console/terminal_text.hpp"
#include "material/exchange/column_order.hpp"
#include "material/exchange/exchange_items.hpp"
#include "material/exchange/import_items.hpp"
#include "material/exchange/import_plan.hpp"
#include "material/exchange/import_source.hpp"
#include "material/exchange/reading_notes.hpp"

namespace vek {

namespace {

constexpr std::string_view usage =
    "usage: vek import FILE FIRST-UNIT [--columns ORDER] [--notetype NAME]\n"
    "                  [--items FIRST-LAST] [--ipa keep] [--yes]\n"
    "  Another trainer's UTF-8 text (fields by tabs, semicolons or commas), or its\n"
    "  package (.apkg, .colpkg), into units of 20 from FIRST-UNIT.\n"
    "  FILE is a path from the current folder, or a full one.\n"
    "  --columns ORDER  a letter a column: f French, p phonetic, e English, n note,\n"
    "                   - skipped\n"
    "  --notetype NAME  a package's notes of that type (else the type of most notes)\n"
    "  --items F-L      items F to L of the list only, in its order\n"
    "  --ipa keep       refuses IPA in the phonetic column instead of respelling it\n"
    "  -y, --yes        replaces unit files that exist\n";

int badUsage(const ToolContext& tool, std::string_view why)
{
    tool.err.line() << "vek import: " << why;
    tool.err.text(usage);
    return exitUsage;
}

void reportWarnings(const ToolContext& tool, std::string_view listName, const ImportPlan& plan)
{
    for (const ImportWarning& warning : plan.warnings)
        tool.out.line() << warning.finding.fileName << ':' << warning.finding.lineNumber << ": "
                        << utf8FromCp437(warning.finding.text) << " (" << listName << " line "
                        << warning.sourceLine << ")";
}

std::string unitRange(const ImportPlan& plan)
{
    std::string range = plan.units.front().fileName;
    if (plan.units.size() > 1) range += " to " + plan.units.back().fileName;
    return range;
}

// The list of names as one phrase: "FR20.DAT", "FR20.DAT and FR21.DAT".
std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

std::string unitSummary(const PlannedUnit& unit)
{
    std::string summary = unit.fileName + ": " + counted(unit.itemCount, "item");
    if (unit.itemCount < itemsPerUnit)
        summary += " and " + counted(itemsPerUnit - unit.itemCount, "empty place");
    if (unit.exists) summary += " (replaced)";
    return summary;
}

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
    line << tool.inDataFolder(failure.fileName) << ": " << writeFailureReason;
    if (failure.placed == 0) {
        line << "; nothing was written";
        return;
    }
    const std::vector<std::string> done(files.begin(),
                                        files.begin() + static_cast<long>(failure.placed));
    const std::vector<std::string> left(files.begin() + static_cast<long>(failure.placed),
                                        files.end());
    line << "; " << joined(done) << (done.size() == 1 ? " was" : " were") << " written, not "
         << joined(left);
}

}  // namespace

int runImportCommand(const std::vector<std::string>& arguments, const ToolContext& tool)
{
    const CommandArguments split = splitArguments(arguments, {{"yes", 'y'},
                                                              {"columns", '\0', true},
                                                              {"notetype", '\0', true},
                                                              {"items", '\0', true},
                                                              {"ipa", '\0', true}});
    if (split.help) {
        tool.out.text(usage);
        return exitDone;
    }
    if (split.error) return badUsage(tool, *split.error);
    if (split.plain.size() != 2) return badUsage(tool, "give the file and the first unit");
    const std::string& typedName = split.plain[0];
    const std::string listName = terminalSafe(typedName);
    const auto firstUnit = firstUnitNumber(split.plain[1]);
    if (!firstUnit) return badUsage(tool, "the first unit is a number from 1 to 100");
    std::optional<ColumnOrder> order;
    if (const auto text = split.value("columns")) {
        order = columnOrderFrom(*text);
        if (!order) return badUsage(tool, "the column order \"" + *text + "\" is not one");
    }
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

    const auto listPath = tool.pathOf(typedName);
    if (!listPath) {
        tool.err.line() << listName << ": the name is not that of a file";
        return exitRefused;
    }
    const auto table = readImportTable(tool.fileSystem, *listPath,
                                       split.value("notetype").value_or(""), tool.libraries);
    if (const auto* problem = std::get_if<ExchangeProblem>(&table)) {
        reportProblem(tool.err, listName, *problem);
        return exitRefused;
    }
    const ExchangeTable& records = std::get<ExchangeTable>(table);
    const auto items = importItems(records, choices);
    if (const auto* problem = std::get_if<ExchangeProblem>(&items)) {
        reportProblem(tool.err, listName, *problem);
        return exitRefused;
    }
    const ImportItems& read = std::get<ImportItems>(items);
    const auto planned = planImport(tool.fileSystem, read.items, *firstUnit);
    if (const auto* problem = std::get_if<ExchangeProblem>(&planned)) {
        reportProblem(tool.err, listName, *problem);
        if (read.items.size() > itemsThatFit(*firstUnit))
            tool.err.line() << "vek import: --items FIRST-LAST takes a slice, such as --items 1-"
                            << itemsThatFit(*firstUnit);
        return exitRefused;
    }
    const ImportPlan& plan = std::get<ImportPlan>(planned);
    const std::vector<std::string> existing = existingUnitNames(plan);
    if (!existing.empty() && !split.has("yes")) {
        tool.err.line() << tool.inDataFolder(joined(existing)) << ": "
                        << (existing.size() == 1 ? "the unit exists; --yes replaces it"
                                                 : "the units exist; --yes replaces them");
        tool.err.line() << "vek import: nothing written";
        return exitRefused;
    }

    std::vector<std::string> titles;
    for (std::size_t u = 0; u < plan.units.size(); ++u)
        titles.push_back(defaultTitle(listName, plan, u));
    const std::string titleList =
        plan.setNumber ? titleListNameOf(tool.fileSystem, *plan.setNumber) : std::string();
    if (const auto failure = writeImport(tool.fileSystem, plan, titles)) {
        reportFailure(tool, *failure, filesOf(plan, titleList));
        return exitRefused;
    }

    // What the reader guessed, and every item it made of several lines, comes
    // first, so that no guess stands behind the summary unsaid.
    for (const std::string& note : readingNotes(records))
        tool.out.line() << listName << ": " << note;
    for (const std::string& note : importNotes(records, read))
        tool.out.line() << listName << ": " << note;
    tool.out.line() << listName << ": " << counted(plan.itemCount, "item") << " into "
                    << tool.inDataFolder(unitRange(plan));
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
    if (!plan.setNumber) return exitDone;
    OutputLine line = tool.out.line();
    line << titleList << ": " << (plan.units.size() == 1 ? "title of unit " : "titles of units ")
         << plan.units.front().number;
    if (plan.units.size() > 1) line << " to " << plan.units.back().number;
    return exitDone;
}

}  // namespace vek
