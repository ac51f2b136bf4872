#pragma once

#include "material/progress/local_time.hpp"
#include "material/progress/pass_record.hpp"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vek {

// One pass as the schedule sees it: its day and its score.
struct DatedScore {
    CalendarDate date;
    int score = 0;
    bool afterToday = false;  // dated after today, its date now the one it stands at
    bool operator==(const DatedScore&) const = default;
};

// The passes of one unit in one direction, in the order the schedule takes
// them (see inPassOrder).
struct ScoreHistory {
    std::vector<DatedScore> dated;

    int passes() const { return static_cast<int>(dated.size()); }
    std::vector<int> scores() const;
    std::optional<int> lastScore() const;
    std::optional<int> bestScore() const;
    std::optional<CalendarDate> lastDate() const;
    std::optional<CalendarDate> firstDate() const;
};

struct MissedCount {
    std::string french;  // the item's French line
    int times = 0;
    std::string lastTyped;  // the last wrong answer; empty when nothing was typed
};

// What the log tells of one unit file. Names differing only in letter case are
// one unit, as the drill's lookup finds them.
struct UnitProgress {
    std::string unitFile;  // the name on disk, else the one the log gave last
    std::string unitText;  // what the learner types for it: 3 for FR3.DAT
    bool hasFile = false;
    ScoreHistory englishToFrench;
    ScoreHistory frenchToEnglish;
    ScoreHistory dictation;
    std::vector<MissedCount> missed;  // as mostMissed gives them

    const ScoreHistory& in(PassDirection direction) const;
    ScoreHistory& in(PassDirection direction);
    int passes() const
    {
        return englishToFrench.passes() + frenchToEnglish.passes() + dictation.passes();
    }
    // The directions it was drilled in, English to French first, dictation last.
    std::vector<PassDirection> directionsDrilled() const;
};

// The unit text of a unit file name, FR<text>.DAT in any letter case.
std::optional<std::string> unitTextOf(std::string_view fileName);

// The units of a folder gathered pass by pass, as the log is read: one entry
// per unit that has a file among fileNames or a pass in the log, in the order
// of their numbers (03 beside 3, after it). A name whose text is no unit
// number (FRabc.DAT, FR1e39.DAT) is passed over: no prompt reaches it.
class UnitGathering {
  public:
    explicit UnitGathering(const std::vector<std::string>& fileNames);
    ~UnitGathering();
    UnitGathering(const UnitGathering&) = delete;
    UnitGathering& operator=(const UnitGathering&) = delete;

    void add(const PassRecord& pass);
    // Each history in pass order as of today.
    std::vector<UnitProgress> units(CalendarDate today);

  private:
    struct MissedItemTally {
        MissedCount count;
        std::size_t lastMiss = 0;
    };
    struct Gathered {
        UnitProgress unit;
        std::unordered_map<std::string, MissedItemTally> missed;  // by the French line
        // The tally each item number had last: most misses are of an item
        // seen before, under the same number.
        std::array<MissedItemTally*, 21> lastOfItem{};
    };
    Gathered* gatheredFor(const std::string& unitFile);

    std::map<std::string, Gathered> units_;  // by the name in capitals
    // Each name as the log writes it, looked up once: none when it names no unit.
    std::unordered_map<std::string, Gathered*> byName_;
    std::size_t missOrder_ = 0;
    CalendarDates dates_;
};

std::vector<UnitProgress> progressByUnit(const std::vector<PassRecord>& passes,
                                         const std::vector<std::string>& fileNames,
                                         CalendarDate today);

// The unit that the learner's typed text names, or nothing.
const UnitProgress* findUnit(const std::vector<UnitProgress>& units, std::string_view unitText);

// The items of a unit missed most often, most first; of two missed as often,
// the one missed last comes first. Places a short unit leaves empty are no
// items and are left out.
std::vector<MissedCount> mostMissed(const std::vector<PassRecord>& passes,
                                    std::string_view unitFile);

}  // namespace vek
