#pragma once

#include "material/progress/local_time.hpp"
#include "material/progress/pass_log.hpp"
#include "material/progress/pass_record.hpp"
#include "material/unit/unit_item.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

class FileSystem;

// The name a review round is logged under: no unit file (FR*.DAT) has it, so
// neither the schedule nor the progress table takes it for a unit.
inline constexpr std::string_view reviewPassName = "review";
inline constexpr std::size_t reviewItemCount = 20;
inline constexpr int reviewDays = 30;

// An item missed in the passes of units, in the direction it was missed in.
struct ReviewCandidate {
    std::string unitFile;  // as the log gave it last
    PassDirection direction = PassDirection::EnglishToFrench;
    std::string french;  // the item's French line, which tells it in its unit
    int times = 0;
};

// Every item missed in a unit's pass of the last 30 days (today's included; a
// pass dated after today counts as today's), most missed first; of two missed
// as often, the one missed last first (in one pass, in the pass's order). An
// item is its unit (letter case folded), its direction and its French line.
// A review learns from the reviews before it: an item answered right in one
// has no misses left, and one missed again counts a miss.
std::vector<ReviewCandidate> reviewCandidates(const std::vector<PassRecord>& passes,
                                              CalendarDate today);

// For readFolderProgress: the passes whose missed items the choice looks at.
KeepMissedItems missedItemsForReview(CalendarDate today);

// An item of the round, as its unit file holds it now.
struct ReviewItem {
    std::string unitText;  // 7 for FR7.DAT
    PassDirection direction = PassDirection::EnglishToFrench;
    UnitItem item;
    std::string question;
    std::string answer;
};

// The first 20 candidates whose unit file still holds their French line, read
// and never written. An item whose unit is gone or changed is left out.
std::vector<ReviewItem> reviewItems(FileSystem& fileSystem,
                                    const std::vector<ReviewCandidate>& candidates);

// The direction most of the round's items are asked in, for the log's record
// of the round (English to French when as many go each way).
PassDirection reviewDirection(const std::vector<ReviewItem>& items);

}  // namespace vek
