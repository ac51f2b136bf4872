/*
 * Serves the schedule from memory while a freshly built key equals the stored one; any difference
 * leads to a new reading of the folder and the log.
 */
#include "material/progress/schedule_cache.hpp"

#include "console/name_listing.hpp"
#include "console/name_lookup.hpp"
#include "material/file_names.hpp"
#include "material/progress/progress_folder.hpp"

namespace vek {

ScheduleCache::Key ScheduleCache::keyOf(FileSystem& fileSystem, CalendarDate today)
{
    Key key;
    key.today = today;
    key.names = usableNames(fileSystem);
    key.logName = findName(fileSystem, passLogName);
    if (key.logName) {
        // Followed as the reading follows it: a link moved to another log is
        // another log.
        const auto status = fileSystem.status(*key.logName, /*followLinks=*/true);
        key.logError = status.error;
        key.logType = status.value.type;
        key.logSize = status.value.size;
        key.logModified = status.value.modified;
    }
    return key;
}

const UnitSchedule& ScheduleCache::today(FileSystem& fileSystem, CalendarDate today)
{
    // Taken before the log is read: a log that grows during the reading then differs from this key
    // at the next call.
    Key key = keyOf(fileSystem, today);
    if (key_ == key) return schedule_;
    // Dropped first, so that a throw below leaves no key and the next call reads again.
    key_.reset();
    const FolderProgress progress = readFolderProgress(fileSystem, today, {}, MissedWords::Left);
    schedule_ = scheduleOf(progress.units, today, progress.logUnreadable);
    key_ = std::move(key);
    return schedule_;
}

}  // namespace vek
