#include "material/progress/progress_folder.hpp"

#include "console/log_file.hpp"
#include "console/name_listing.hpp"
#include "console/run_failure.hpp"
#include "material/file_names.hpp"
#include "material/progress/pass_log.hpp"
#include "material/progress/progress_table.hpp"

namespace vek {

namespace {

// Years of daily passes come to a few megabytes.
constexpr std::size_t maxLogBytes = 64 * 1024 * 1024;

}  // namespace

FolderProgress readFolderProgress(FileSystem& fileSystem)
{
    FolderProgress progress;
    try {
        if (const auto bytes = readLog(fileSystem, passLogName, maxLogBytes)) {
            PassLogReading reading = readPassLog(*bytes);
            progress.passes = std::move(reading.passes);
            progress.badLines = reading.badLines;
        }
    } catch (const RunFailure&) {
        progress.logUnreadable = true;
    }
    progress.units = progressByUnit(progress.passes, usableNames(fileSystem));
    return progress;
}

UnitProgress unitNamed(const FolderProgress& progress, std::string_view unitText)
{
    if (const UnitProgress* found = findUnit(progress.units, unitText)) return *found;
    UnitProgress unknown;
    unknown.unitFile = unitFileName(unitText);
    unknown.unitText = unitText;
    return unknown;
}

std::string UnitTitles::of(std::string_view unitText)
{
    const auto place = titlePlaceOf(unitText);
    if (!place) return {};
    auto found = sets_.find(place->set);
    if (found == sets_.end()) {
        const std::string name = titleListFileName(std::to_string(place->set));
        found = sets_.emplace(place->set, readTitleFile(fileSystem_, name)).first;
    }
    return found->second.titles[place->place];
}

}  // namespace vek
