#pragma once

#include "material/progress/pass_record.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

// The passes of one unit in one direction.
struct ScoreHistory {
    std::vector<int> scores;  // oldest first
    std::string lastTime;     // of the last pass; empty when never drilled
    std::string firstTime;    // of the first pass; empty when never drilled

    int passes() const { return static_cast<int>(scores.size()); }
    std::optional<int> lastScore() const;
    std::optional<int> bestScore() const;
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

// One entry per unit that has a file among fileNames or a pass in the log, in
// the order of their numbers (03 beside 3, after it). A name whose text is no
// unit number (FRabc.DAT, FR1e39.DAT) is passed over: no prompt reaches it.
std::vector<UnitProgress> progressByUnit(const std::vector<PassRecord>& passes,
                                         const std::vector<std::string>& fileNames);

// The unit that the learner's typed text names, or nothing.
const UnitProgress* findUnit(const std::vector<UnitProgress>& units, std::string_view unitText);

struct MissedCount {
    std::string french;  // the item's French line
    int times = 0;
    std::string lastTyped;  // the last wrong answer; empty when nothing was typed
};

// The items of a unit missed most often, most first; of two missed as often,
// the one missed last comes first. Places a short unit leaves empty are no
// items and are left out.
std::vector<MissedCount> mostMissed(const std::vector<PassRecord>& passes,
                                    std::string_view unitFile);

}  // namespace vek
