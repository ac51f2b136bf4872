#include "cli/import_command.hpp"

#include "cli/command_arguments.hpp"
#include "cli/command_output.hpp"
#include "console/cp437_utf8.hpp"
#include "console/run_failure.hpp"
#include "material/exchange/column_order.hpp"
#include "material/exchange/exchange_items.hpp"
#include "material/exchange/import_plan.hpp"
#include "material/exchange/import_source.hpp"

#include <stdexcept>

namespace vek {

namespace {

constexpr std::string_view usage =
    "usage: vek import FILE FIRST-UNIT [--columns ORDER] [--yes]\n"
    "  ORDER: a letter a column, f French, p phonetic, e English, n note, - skipped\n";

int badUsage(std::ostream& err, std::string_view why)
{
    err << "vek import: " << why << '\n' << usage;
    return exitUsage;
}

void reportWarnings(std::ostream& out, std::string_view listName, const ImportPlan& plan)
{
    for (const ImportWarning& warning : plan.warnings)
        out << warning.finding.fileName << ':' << warning.finding.lineNumber << ": "
            << utf8FromCp437(warning.finding.text) << " (" << listName << " line "
            << warning.sourceLine << ")\n";
}

std::string unitSummary(const PlannedUnit& unit)
{
    std::string summary = unit.fileName + ": " + counted(unit.itemCount, "item");
    if (unit.itemCount < itemsPerUnit)
        summary += " and " + counted(itemsPerUnit - unit.itemCount, "empty place");
    if (unit.exists) summary += " (replaced)";
    return summary;
}

}  // namespace

int runImportCommand(const std::vector<std::string>& arguments, FileSystem& fileSystem,
                     std::ostream& out, std::ostream& err)
{
    const CommandArguments split = splitArguments(arguments, {"yes"}, {"columns"});
    if (split.unknown) return badUsage(err, "unknown option " + *split.unknown);
    if (split.plain.size() != 2) return badUsage(err, "give the file and the first unit");
    const std::string& listName = split.plain[0];
    const auto firstUnit = firstUnitNumber(split.plain[1]);
    if (!firstUnit) return badUsage(err, "the first unit is a number from 1 to 100");
    std::optional<ColumnOrder> order;
    if (const auto text = split.value("columns")) {
        order = columnOrderFrom(*text);
        if (!order) return badUsage(err, "the column order \"" + *text + "\" is not one");
    }

    const auto table = readImportTable(fileSystem, listName);
    if (const auto* problem = std::get_if<ExchangeProblem>(&table)) {
        reportProblem(err, listName, *problem);
        return exitRefused;
    }
    const ExchangeTable& records = std::get<ExchangeTable>(table);
    const auto items = exchangeItems(records, order.value_or(defaultColumnOrder(records)));
    if (const auto* problem = std::get_if<ExchangeProblem>(&items)) {
        reportProblem(err, listName, *problem);
        return exitRefused;
    }
    const auto planned =
        planImport(fileSystem, std::get<std::vector<ExchangeItem>>(items), *firstUnit);
    if (const auto* problem = std::get_if<ExchangeProblem>(&planned)) {
        reportProblem(err, listName, *problem);
        return exitRefused;
    }
    const ImportPlan& plan = std::get<ImportPlan>(planned);
    const std::vector<std::string> existing = existingUnitNames(plan);
    if (!existing.empty() && !split.has("yes")) {
        for (const std::string& name : existing)
            err << name << ": the unit exists; --yes replaces it\n";
        err << "vek import: nothing written\n";
        return exitRefused;
    }

    reportWarnings(out, listName, plan);
    for (const PlannedUnit& unit : plan.units) {
        try {
            writePlannedUnit(fileSystem, unit);
        } catch (const RunFailure&) {
            reportWriteFailure(err, unit.fileName);
            return exitRefused;
        }
        out << unitSummary(unit) << '\n';
    }
    if (!plan.setNumber) return exitDone;

    std::vector<std::string> titles;
    for (std::size_t u = 0; u < plan.units.size(); ++u)
        titles.push_back(defaultTitle(listName, plan, u));
    const std::string titleList = titleListNameOf(fileSystem, *plan.setNumber);
    try {
        writeImportTitles(fileSystem, plan, titles);
    } catch (const RunFailure&) {
        reportWriteFailure(err, titleList);
        return exitRefused;
    }
    out << titleList << ": " << (plan.units.size() == 1 ? "title of unit " : "titles of units ")
        << plan.units.front().number;
    if (plan.units.size() > 1) out << " to " << plan.units.back().number;
    out << '\n';
    return exitDone;
}

}  // namespace vek
