/*
 * Turns the items of one unit, or of the units found in a set, into tab-separated lines and writes
 * them to a text file. Both selections go through addUnit and come back as an ExportSelection,
 * where a filled problem means that its lines are not to be exported. The caller has to look at
 * problem first, since writeExport writes whatever lines it is given.
 */
#include "material/exchange/export_units.hpp"

#include "console/full_path.hpp"
#include "console/numbers.hpp"
#include "console/run_failure.hpp"
#include "console/text_file.hpp"
#include "material/exchange/exchange_writer.hpp"
#include "material/exchange/import_plan.hpp"
#include "material/file_names.hpp"
#include "material/unit/unit_file_io.hpp"

namespace vek {

namespace {

// Integer division: units after the last full set belong to no set.
constexpr int setCount = lastUnitNumber / unitsPerSet;

// A unit is exported as the drill would read it: a file that is binary or
// damaged on the way gives nothing, rather than half of itself.
std::optional<std::string> addUnit(const UnitReading& reading, std::vector<std::string>& lines)
{
    if (!reading.found) return "there is no such unit";
    if (!reading.readToEnd || reading.holdsNul || reading.lineCount == 0)
        return "it is no unit file the drill can read";
    // Division rounds down, so the lines of an unfinished last item are left out.
    const std::size_t items = std::min(itemsPerUnit, reading.lineCount / linesPerItem);
    for (std::size_t i = 0; i < items; ++i) {
        const UnitItem& item = reading.items[i];
        std::string line = exchangeLine(item.french, item.phonetic, item.english);
        if (!line.empty()) lines.push_back(std::move(line));
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> setNumberFrom(std::string_view text)
{
    const auto set = plainNumber(text, setCount);
    // The limit given to plainNumber is the upper one; zero is refused here, as sets count from 1.
    if (!set || *set < 1) return std::nullopt;
    return static_cast<int>(*set);
}

ExportSelection oneUnit(FileSystem& fileSystem, std::string_view unitText)
{
    ExportSelection selection;
    const std::string name = unitFileName(unitText);
    selection.description = name;
    if (const auto problem = addUnit(readUnitFile(fileSystem, name), selection.lines))
        selection.problem.emplace(name, *problem);
    else if (selection.lines.empty())
        selection.problem.emplace(name, "every item of the unit is empty");
    return selection;
}

ExportSelection unitsOfSet(FileSystem& fileSystem, int setNumber)
{
    ExportSelection selection;
    int units = 0;
    // Set 1 starts at unit 1, set 2 at unitsPerSet + 1.
    const int first = (setNumber - 1) * unitsPerSet + 1;
    for (int number = first; number < first + unitsPerSet; ++number) {
        const std::string name = unitFileName(std::to_string(number));
        const UnitReading reading = readUnitFile(fileSystem, name);
        // A gap in the set is no problem; addUnit would report the missing unit as one and end the
        // export.
        if (!reading.found) continue;
        if (const auto problem = addUnit(reading, selection.lines)) {
            // Lines of earlier units stay in the selection and description is still unset, so only
            // problem counts here.
            selection.problem.emplace(name, *problem);
            return selection;
        }
        ++units;
    }
    selection.description = std::to_string(units) + " units of set " + std::to_string(setNumber);
    const std::string set = "set " + std::to_string(setNumber);
    if (units == 0)
        selection.problem.emplace(set, "none of units " + std::to_string(first) + " to " +
                                           std::to_string(first + unitsPerSet - 1) + " exists");
    else if (selection.lines.empty())
        selection.problem.emplace(set, "every item of its units is empty");
    return selection;
}

std::optional<std::string> exportPathOf(FileSystem& fileSystem, std::string_view typed)
{
    auto path = fullPathOf(fileSystem, typed);
    // Empty also stands for a path that could not be made full; the caller cannot tell the two
    // apart.
    if (path && isDrillFileName(*path)) return std::nullopt;
    return path;
}

void writeExport(FileSystem& fileSystem, std::string_view fileName,
                 const ExportSelection& selection)
{
    // Checked again before anything is opened, for a name that did not come through exportPathOf.
    if (isDrillFileName(fileName)) throw RunFailure(FailureKind::Other);
    TextFile file(fileSystem);
    if (isFullPath(fileName))
        file.openOutputAt(fileName);
    else
        file.openOutput(fileName);
    for (const std::string& line : selection.lines)
        file.writeLine(line);
    file.close();
}

}  // namespace vek
