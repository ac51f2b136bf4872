#pragma once

#include "material/progress/pass_log.hpp"
#include "material/progress/pass_record.hpp"
#include "material/progress/unit_progress.hpp"
#include "material/unit/title_list_file.hpp"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

class FileSystem;

// What the working folder tells of the learner's progress: its log of passes
// and its unit files.
struct FolderProgress {
    std::vector<PassRecord> passes;  // those asked for, with their missed items
    std::vector<UnitProgress> units;
    std::size_t badLines = 0;    // lines of the log skipped
    bool logUnreadable = false;  // a log that is there but is no file, or fails to read
};

// What the screen and the command say of a log that is there but cannot be
// read (a folder of its name, a FIFO, a read error).
inline constexpr std::string_view logUnreadableNote =
    "the log of passes progress.tsv cannot be read";

// Which units get their words missed most: the schedule alone needs none, and
// reads faster without them; a unit's own page needs only its own.
enum class MissedWords { Counted, Left, OfOneUnit };

// A folder that cannot be listed throws RunFailure (Other). The log is read
// once, whatever its length; each unit gets its figures (and its words missed
// most), and only the passes keepPasses names are kept whole (none when it is
// empty). A pass dated after today is placed as inPassOrder says.
FolderProgress readFolderProgress(FileSystem& fileSystem, CalendarDate today,
                                  const KeepMissedItems& keepPasses = {},
                                  MissedWords words = MissedWords::Counted,
                                  std::string_view oneUnit = {});

// The unit the typed text names; one never drilled when the folder knows none.
UnitProgress unitNamed(const FolderProgress& progress, std::string_view unitText);

// Titles from each set's list, each list read once; a unit outside the sets or
// a set without a list has none.
class UnitTitles {
  public:
    explicit UnitTitles(FileSystem& fileSystem) : fileSystem_(fileSystem) {}
    std::string of(std::string_view unitText);

  private:
    FileSystem& fileSystem_;
    std::map<int, TitleReading> sets_;
};

}  // namespace vek
