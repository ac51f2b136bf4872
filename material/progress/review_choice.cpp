#include "material/progress/review_choice.hpp"

#include "console/ascii.hpp"
#include "material/file_names.hpp"
#include "material/progress/unit_progress.hpp"
#include "material/unit/unit_file_io.hpp"

#include <algorithm>
#include <map>
#include <tuple>

namespace vek {

namespace {

CalendarDate firstReviewDay(CalendarDate today)
{
    return today - std::chrono::days(reviewDays - 1);
}

// A unit the schedule takes, and that the question screen names as it is:
// FR7b.DAT would be shown as unit 7, FR1e39.DAT not at all.
bool isReviewedUnit(std::string_view unitFile)
{
    const auto text = unitTextOf(unitFile);
    return text && isUnitNumberText(*text) && text->front() != '0' &&
           std::all_of(text->begin(), text->end(), isAsciiDigit);
}

}  // namespace

KeepMissedItems missedItemsForReview(CalendarDate today)
{
    return [firstDay = firstReviewDay(today),
            dates = CalendarDates()](const PassRecord& pass) mutable {
        const auto date = dates.of(pass.time);
        return date && *date >= firstDay;
    };
}

namespace {

struct Tally {
    ReviewCandidate candidate;
    std::size_t lastPass = 0;
    int itemNumber = 0;  // in that pass
};

using Tallies = std::map<std::tuple<std::string, PassDirection, std::string>, Tally>;

// A review's record has a row for each item asked, its answer typed as it is
// when it was right. A right answer wipes out the item's misses so far; one
// missed again is a miss. The row does not name the unit: every unit's item
// of that French line, asked that way, is the one.
void learnFromReview(const PassRecord& review, Tallies& tallies, std::size_t order)
{
    for (const MissedItem& item : review.missed) {
        // Asked English to French, the answer is the French line itself.
        const PassDirection direction = item.expected == item.french
                                            ? PassDirection::EnglishToFrench
                                            : PassDirection::FrenchToEnglish;
        const bool right = item.typed == item.expected;
        for (auto& [key, tally] : tallies) {
            if (std::get<1>(key) != direction || std::get<2>(key) != item.french) continue;
            if (right) {
                tally.candidate.times = 0;
            } else {
                tally.candidate.times += 1;
                tally.lastPass = order;
                tally.itemNumber = item.itemNumber;
            }
        }
    }
}

}  // namespace

std::vector<ReviewCandidate> reviewCandidates(const std::vector<PassRecord>& passes,
                                              CalendarDate today)
{
    Tallies tallies;
    std::size_t order = 0;  // of the passes
    const CalendarDate firstDay = firstReviewDay(today);
    for (const PassRecord& pass : passes) {
        const auto date = calendarDateOf(pass.time);
        if (!date || *date < firstDay) continue;
        if (pass.unitFile == reviewPassName) {
            learnFromReview(pass, tallies, ++order);
            continue;
        }
        if (pass.missed.empty() || !isReviewedUnit(pass.unitFile)) continue;
        ++order;
        for (const MissedItem& item : pass.missed) {
            // Places a short unit leaves empty are no items.
            if (item.french.empty() && item.expected.empty()) continue;
            Tally& tally = tallies[{upperCased(pass.unitFile), pass.direction, item.french}];
            tally.candidate.unitFile = pass.unitFile;
            tally.candidate.direction = pass.direction;
            tally.candidate.french = item.french;
            tally.candidate.times += 1;
            tally.lastPass = order;
            tally.itemNumber = item.itemNumber;
        }
    }
    std::vector<Tally> sorted;
    for (auto& entry : tallies)
        if (entry.second.candidate.times > 0) sorted.push_back(std::move(entry.second));
    std::sort(sorted.begin(), sorted.end(), [](const Tally& a, const Tally& b) {
        if (a.candidate.times != b.candidate.times) return a.candidate.times > b.candidate.times;
        if (a.lastPass != b.lastPass) return a.lastPass > b.lastPass;
        return a.itemNumber < b.itemNumber;
    });
    std::vector<ReviewCandidate> result;
    for (Tally& tally : sorted)
        result.push_back(std::move(tally.candidate));
    return result;
}

std::vector<ReviewItem> reviewItems(FileSystem& fileSystem,
                                    const std::vector<ReviewCandidate>& candidates)
{
    std::map<std::string, UnitReading> units;  // each file read once, by its folded name
    std::vector<ReviewItem> items;
    for (const ReviewCandidate& candidate : candidates) {
        if (items.size() == reviewItemCount) break;
        const std::string key = upperCased(candidate.unitFile);
        auto found = units.find(key);
        if (found == units.end())
            found = units.emplace(key, readUnitFile(fileSystem, candidate.unitFile)).first;
        const UnitReading& unit = found->second;
        if (!unit.found || unit.readFailure || unit.holdsNul) continue;
        const auto item =
            std::find_if(unit.items.begin(), unit.items.end(),
                         [&](const UnitItem& i) { return i.french == candidate.french; });
        if (item == unit.items.end()) continue;
        const bool frenchToEnglish = candidate.direction == PassDirection::FrenchToEnglish;
        items.push_back({*unitTextOf(candidate.unitFile), candidate.direction, *item,
                         frenchToEnglish ? item->french : item->english,
                         frenchToEnglish ? item->english : item->french});
    }
    return items;
}

PassDirection reviewDirection(const std::vector<ReviewItem>& items)
{
    const auto french = std::count_if(items.begin(), items.end(), [](const ReviewItem& item) {
        return item.direction == PassDirection::FrenchToEnglish;
    });
    return 2 * french > static_cast<std::ptrdiff_t>(items.size()) ? PassDirection::FrenchToEnglish
                                                                  : PassDirection::EnglishToFrench;
}

}  // namespace vek
