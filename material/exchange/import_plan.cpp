/*
 * Lays a list of items out over consecutive units and puts the result on disk. planImport does the
 * first half without writing: it cuts the list into units, looks up which files are there already,
 * gathers warnings and decides whether a title list can go with them. The later steps work from
 * the plan it returns, whose word on existing files holds for the moment it was made. writeImport
 * then stages every file before it places the first.
 */
#include "material/exchange/import_plan.hpp"

#include "console/ascii.hpp"
#include "console/full_path.hpp"
#include "console/name_lookup.hpp"
#include "console/numbers.hpp"
#include "console/run_failure.hpp"
#include "console/text_file.hpp"
#include "material/exchange/exchange_items.hpp"
#include "material/file_names.hpp"
#include "material/rules/unit_rules.hpp"
#include "material/unit/unit_file_io.hpp"
#include "material/unit/unit_lines.hpp"

#include <algorithm>

namespace vek {

namespace {

constexpr std::size_t titleWidth = 34;  // two to a row of the title screen

// Units count from 1, so one comes off before the division: with 20 units to a set, unit 20 gives
// 19 / 20 + 1 = 1 and unit 21 gives 20 / 20 + 1 = 2.
int setOf(int unitNumber)
{
    return (unitNumber - 1) / unitsPerSet + 1;
}

void addWarnings(ImportPlan& plan, const PlannedUnit& unit)
{
    // Covers the filled items only, as the last unit of a plan may be part empty.
    const std::size_t lines = unit.itemCount * linesPerItem;
    for (auto&& findings : {checkNeverMatched(unit.fileName, unit.items, lines),
                            checkTooWide(unit.fileName, unit.items, lines),
                            checkControlBytes(unit.fileName, unit.items, lines),
                            checkPhoneticSigns(unit.fileName, unit.items, lines)})
        for (const Finding& finding : findings)
            plan.warnings.push_back(
                {finding, unit.sourceLines[(finding.lineNumber - 1) / linesPerItem]});
}

// Runs once the plan holds all its units, because the same French can stand in two different ones.
void addSameFrenchWarnings(ImportPlan& plan)
{
    std::vector<NamedUnit> named;
    for (const PlannedUnit& unit : plan.units)
        named.push_back({unit.fileName, unit.items, unit.itemCount * linesPerItem});
    for (const Finding& finding : checkSameFrench(named)) {
        // A finding names its unit by file name only. The search relies on checkSameFrench giving
        // back names just as they were handed in.
        const auto unit =
            std::find_if(plan.units.begin(), plan.units.end(),
                         [&](const PlannedUnit& u) { return u.fileName == finding.fileName; });
        plan.warnings.push_back(
            {finding, unit->sourceLines[(finding.lineNumber - 1) / linesPerItem]});
    }
}

}  // namespace

std::optional<int> firstUnitNumber(std::string_view text)
{
    // The limit bounds only the top and keeps the cast within int; zero is refused by its own
    // test.
    const auto number = plainNumber(trimmed(text), lastUnitNumber);
    if (!number || *number < 1) return std::nullopt;
    return static_cast<int>(*number);
}

std::variant<ImportPlan, ExchangeProblem>
planImport(FileSystem& fileSystem, const std::vector<ExchangeItem>& items, int firstUnit)
{
    // Without items unitCount would be 0 and lastUnit would fall one below firstUnit.
    if (items.empty()) return ExchangeProblem{0, "the file holds no items"};
    // Rounds up: itemsPerUnit + 1 items come to 2 * itemsPerUnit / itemsPerUnit = 2 units, while
    // an exact multiple gains none.
    const std::size_t unitCount = (items.size() + itemsPerUnit - 1) / itemsPerUnit;
    const int lastUnit = firstUnit + static_cast<int>(unitCount) - 1;
    if (lastUnit > lastUnitNumber) {
        // The same sum as in itemsThatFit, so the two must change together. It expects a firstUnit
        // no higher than lastUnitNumber, as firstUnitNumber yields.
        const std::size_t room =
            static_cast<std::size_t>(lastUnitNumber - firstUnit + 1) * itemsPerUnit;
        return ExchangeProblem{
            0, std::to_string(items.size()) + " items need units " + std::to_string(firstUnit) +
                   " to " + std::to_string(lastUnit) + ", but units end at " +
                   std::to_string(lastUnitNumber) + ": from unit " + std::to_string(firstUnit) +
                   " at most " + std::to_string(room) + " items fit"};
    }

    ImportPlan plan;
    plan.itemCount = items.size();
    for (std::size_t u = 0; u < unitCount; ++u) {
        PlannedUnit unit;
        unit.number = firstUnit + static_cast<int>(u);
        const std::string name = unitFileName(std::to_string(unit.number));
        // A file that is found keeps the name findName reports for it; the built name serves for a
        // new one.
        const auto found = findName(fileSystem, name);
        unit.exists = found.has_value();
        unit.fileName = found.value_or(name);
        for (std::size_t i = 0; i < itemsPerUnit; ++i) {
            const std::size_t at = u * itemsPerUnit + i;
            if (at >= items.size()) break;
            unit.items[i] = {items[at].english, items[at].french, items[at].phonetic};
            unit.sourceLines[i] = items[at].line;
            ++unit.itemCount;
        }
        // Has to come before the move, which gives the unit's contents away.
        addWarnings(plan, unit);
        plan.units.push_back(std::move(unit));
    }
    addSameFrenchWarnings(plan);
    // The units are consecutive, so comparing the two ends is enough. With 20 to a set, units 19
    // to 22 touch sets 1 and 2: setNumber stays empty and no titles are written.
    if (setOf(firstUnit) == setOf(lastUnit)) plan.setNumber = setOf(firstUnit);
    return plan;
}

std::vector<std::string> existingUnitNames(const ImportPlan& plan)
{
    std::vector<std::string> names;
    for (const PlannedUnit& unit : plan.units)
        if (unit.exists) names.push_back(unit.fileName);
    return names;
}

std::string defaultTitle(std::string_view listName, const ImportPlan& plan, std::size_t unitIndex)
{
    // A list named by its path is titled by its own name alone.
    listName = lastPartOf(listName);
    const std::size_t dot = listName.rfind('.');
    // A dot in first place is part of the name: "verbs.txt" becomes "verbs", but ".verbs" stays
    // whole.
    if (dot != std::string_view::npos && dot > 0) listName = listName.substr(0, dot);
    std::string title = titleLead(plan.units[unitIndex].number) + shownInCodePage(listName);
    if (plan.units.size() > 1) title += " part " + std::to_string(unitIndex + 1);
    // A title field cannot hold a double quote, a line end, the end-of-file
    // mark or a NUL (a file name can hold all but the last); none belongs in a
    // default.
    std::replace(title.begin(), title.end(), '"', '\'');
    std::replace_if(
        title.begin(), title.end(), [](char c) { return c == '\r' || c == '\n' || c == '\x1a'; },
        ' ');
    std::erase(title, '\0');
    // Pads last, after the erase above may have shortened the title. A longer title is not cut
    // here.
    if (title.size() < titleWidth) title.resize(titleWidth, ' ');
    return title;
}

// Writes one unit by itself, without the staging that writeImport uses to hold a whole import
// together.
void writePlannedUnit(FileSystem& fileSystem, const PlannedUnit& unit)
{
    writeUnitFile(fileSystem, unit.fileName, unit.items, {});
}

std::string titleListNameOf(FileSystem& fileSystem, int setNumber)
{
    const std::string name = titleListFileName(std::to_string(setNumber));
    return findName(fileSystem, name).value_or(name);
}

namespace {

TitlePlaces placesWithTitles(FileSystem& fileSystem, const std::string& listName,
                             const ImportPlan& plan, const std::vector<std::string>& titles)
{
    // Starts from the titles already in the list, so units of the set outside this import keep
    // theirs, as do those past the end of titles.
    TitleReading reading = readTitleFile(fileSystem, listName);
    for (std::size_t u = 0; u < plan.units.size() && u < titles.size(); ++u) {
        // The place within the set, from 0: with 20 to a set, unit 21 gives 20 % 20 = 0 and unit
        // 40 gives 39 % 20 = 19. Places are distinct only within one set, which is why both
        // callers test setNumber first.
        const auto place = static_cast<std::size_t>((plan.units[u].number - 1) % unitsPerSet);
        reading.titles[place] = titles[u];
    }
    return reading.titles;
}

}  // namespace

void writeImportTitles(FileSystem& fileSystem, const ImportPlan& plan,
                       const std::vector<std::string>& titles)
{
    if (!plan.setNumber) return;
    const std::string name = titleListNameOf(fileSystem, *plan.setNumber);
    writeTitleFile(fileSystem, name, placesWithTitles(fileSystem, name, plan, titles));
}

std::optional<ImportFailure> writeImport(FileSystem& fileSystem, const ImportPlan& plan,
                                         const std::vector<std::string>& titles)
{
    std::vector<StagedFile> staged;
    // Set before each step that can throw, so that the handler can name the file at fault.
    std::string writing;
    try {
        for (const PlannedUnit& unit : plan.units) {
            writing = unit.fileName;
            TextFile file(fileSystem);
            file.openOutput(unit.fileName);
            writeUnitLines(file, unit.items, {});
            staged.push_back(file.stage());
        }
        if (plan.setNumber) {
            writing = titleListNameOf(fileSystem, *plan.setNumber);
            staged.push_back(stageTitleFile(fileSystem, writing,
                                            placesWithTitles(fileSystem, writing, plan, titles)));
        }
    } catch (const RunFailure&) {
        // Nothing has been placed yet, hence the 0.
        return ImportFailure{writing, 0};
    }
    // Every file is whole on the disk now: the renames follow each other, the
    // titles last, so that a kill leaves whole units and at worst no titles.
    for (std::size_t i = 0; i < staged.size(); ++i) {
        try {
            staged[i].place();
        } catch (const RunFailure&) {
            // i files are in place by now and the rest are not. An i equal to the number of units
            // means that only the title list failed.
            return ImportFailure{staged[i].target(), i};
        }
    }
    return std::nullopt;
}

}  // namespace vek
