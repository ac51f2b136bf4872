#pragma once

#include "console/file_system.hpp"
#include "material/progress/local_time.hpp"
#include "material/progress/schedule.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vek {

// Today's schedule, worked out again only when the day, the folder's names or
// the log's size or time of change have moved: a long log takes most of a
// second to read, and the unit prompt is shown after every pass.
class ScheduleCache {
  public:
    // A folder that cannot be listed throws RunFailure (Other), as
    // readFolderProgress does.
    const UnitSchedule& today(FileSystem& fileSystem, CalendarDate today);

  private:
    struct Key {
        CalendarDate today;
        std::vector<std::string> names;
        std::optional<std::string> logName;
        int logError = 0;
        FileType logType = FileType::Other;
        std::uint64_t logSize = 0;
        std::int64_t logModified = 0;
        bool operator==(const Key&) const = default;
    };
    static Key keyOf(FileSystem& fileSystem, CalendarDate today);

    std::optional<Key> key_;
    UnitSchedule schedule_;
};

}  // namespace vek
