#include "material/progress/progress_folder.hpp"

#include "console/ascii.hpp"
#include "console/log_file.hpp"
#include "console/name_listing.hpp"
#include "console/run_failure.hpp"
#include "material/file_names.hpp"
#include "material/progress/pass_log.hpp"
#include "material/progress/progress_table.hpp"
#include "material/unit/title_list_file.hpp"

#include <algorithm>

namespace vek {

namespace {

// Title lists write each unit's number into its title, for the title screen's
// columns; beside a number column of our own it would stand twice.
std::string withoutOwnNumber(std::string_view title, int set, std::size_t place)
{
    const std::string number =
        std::to_string((set - 1) * unitsPerSet + static_cast<int>(place) + 1);
    const std::size_t start = title.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    std::string_view rest = title.substr(start);
    if (rest.starts_with(number) && rest.size() > number.size() && rest[number.size()] == ' ')
        rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(' ', number.size())));
    return std::string(rest.substr(0, rest.find_last_not_of(' ') + 1));
}

}  // namespace

FolderProgress readFolderProgress(FileSystem& fileSystem, CalendarDate today,
                                  const KeepMissedItems& keepPasses, MissedWords words,
                                  std::string_view oneUnit)
{
    FolderProgress progress;
    // Listed first: a folder that cannot be listed is no place to read a log in.
    UnitGathering gathering(usableNames(fileSystem));
    // The log streams through, however long: only the figures of each unit,
    // and the passes asked for, stay.
    PassLogReader reader(
        [&](PassRecord& pass) {
            gathering.add(pass);
            if (keepPasses && keepPasses(pass)) progress.passes.push_back(std::move(pass));
        },
        [&](const PassRecord& pass) {
            return words == MissedWords::Counted || (keepPasses && keepPasses(pass)) ||
                   (words == MissedWords::OfOneUnit &&
                    equalIgnoringAsciiCase(pass.unitFile, oneUnit));
        });
    try {
        readLogInPieces(fileSystem, passLogName,
                        [&](std::string_view piece) { reader.read(piece); });
    } catch (const RunFailure&) {
        progress.logUnreadable = true;
    }
    progress.badLines = reader.finish();
    progress.units = gathering.units(today);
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
    return withoutOwnNumber(found->second.titles[place->place], place->set, place->place);
}

}  // namespace vek
