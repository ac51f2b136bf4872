#include "cli/progress_command.hpp"

#include "console/cp437.hpp"
#include "console/log_file.hpp"
#include "console/name_listing.hpp"
#include "console/run_failure.hpp"
#include "material/file_names.hpp"
#include "material/progress/local_time.hpp"
#include "material/progress/pass_log.hpp"
#include "material/progress/progress_table.hpp"
#include "material/progress/score_chart.hpp"
#include "material/progress/unit_progress.hpp"
#include "material/unit/title_list_file.hpp"

#include <cstdint>
#include <ctime>
#include <map>
#include <ostream>

namespace vek {

namespace {

constexpr std::string_view usage = "usage: vek progress [UNIT]\n";
constexpr std::size_t maxLogBytes = 64 * 1024 * 1024;

// A row of the screen as a line of text: its glyphs in UTF-8, no blanks at the end.
std::string lineOf(std::string_view row)
{
    row = row.substr(0, row.find_last_not_of(' ') + 1);
    std::string utf8;
    for (const char byte : row)
        utf8 += utf8Of(cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    return utf8 + '\n';
}

class Titles {
  public:
    explicit Titles(FileSystem& fileSystem) : fileSystem_(fileSystem) {}

    std::string of(std::string_view unitText)
    {
        const auto place = titlePlaceOf(unitText);
        if (!place) return {};
        auto found = sets_.find(place->set);
        if (found == sets_.end())
            found = sets_
                        .emplace(place->set,
                                 readTitleFile(fileSystem_,
                                               titleListFileName(std::to_string(place->set))))
                        .first;
        return found->second.titles[place->place];
    }

  private:
    FileSystem& fileSystem_;
    std::map<int, TitleReading> sets_;
};

void printAllUnits(const std::vector<UnitProgress>& units, Titles& titles, std::string_view now,
                   std::ostream& out)
{
    out << lineOf(progressHeading());
    for (const UnitProgress& unit : units)
        out << lineOf(progressRow(unit, titles.of(unit.unitText), now));
}

void printOneUnit(const std::vector<UnitProgress>& units, const std::vector<PassRecord>& passes,
                  const std::string& unitText, Titles& titles, std::string_view now,
                  std::ostream& out)
{
    UnitProgress unknown;
    unknown.unitFile = unitFileName(unitText);
    unknown.unitText = unitText;
    const UnitProgress* found = findUnit(units, unitText);
    const UnitProgress& unit = found ? *found : unknown;
    out << lineOf("Unit " + unit.unitText + "   " + titles.of(unit.unitText));
    out << lineOf(unitFigures(unit, now)) << '\n';
    for (const std::string& row : scoreChart(unit.scores))
        out << lineOf(row);
    const auto missed = mostMissed(passes, unit.unitFile);
    if (missed.empty()) return;
    out << '\n' << lineOf(missedHeading());
    for (const MissedCount& item : missed)
        out << lineOf(missedRow(item));
}

}  // namespace

int runProgressCommand(const std::vector<std::string>& arguments, FileSystem& fileSystem,
                       std::ostream& out, std::ostream& err)
{
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out << usage;
        return 0;
    }
    if (arguments.size() > 1 ||
        (arguments.size() == 1 && (arguments[0].empty() || arguments[0].starts_with('-')))) {
        err << usage;
        return 2;
    }

    PassLogReading reading;
    std::vector<std::string> names;
    try {
        if (const auto bytes = readLog(fileSystem, passLogName, maxLogBytes))
            reading = readPassLog(*bytes);
        names = usableNames(fileSystem);
    } catch (const RunFailure&) {
        err << "vek progress: the folder or its log " << passLogName << " cannot be read\n";
        return 1;
    }
    if (reading.badLines > 0)
        err << "vek progress: " << reading.badLines << " line" << (reading.badLines == 1 ? "" : "s")
            << " of " << passLogName << " could not be read and "
            << (reading.badLines == 1 ? "was" : "were") << " left out\n";

    const auto units = progressByUnit(reading.passes, names);
    const std::string now = localTimeText(std::time(nullptr));
    Titles titles(fileSystem);
    if (arguments.empty())
        printAllUnits(units, titles, now, out);
    else
        printOneUnit(units, reading.passes, arguments[0], titles, now, out);
    return 0;
}

}  // namespace vek
