/*
 * Turns pass records into progress by unit. A UnitGathering is given the folder's names first,
 * then the passes one at a time through add; units then orders the histories and the missed items
 * and hands the result over. progressByUnit runs that path over a whole list of passes, and
 * mostMissed runs it for a single unit to get its missed items.
 */
#include "material/progress/unit_progress.hpp"

#include "console/ascii.hpp"
#include "console/numbers.hpp"
#include "material/file_names.hpp"
#include "material/progress/schedule.hpp"

#include <algorithm>
#include <map>
#include <utility>

namespace vek {

namespace {

bool sameName(std::string_view a, std::string_view b)
{
    return equalIgnoringAsciiCase(a, b);
}

}  // namespace

std::vector<int> ScoreHistory::scores() const
{
    std::vector<int> result;
    result.reserve(dated.size());
    for (const DatedScore& pass : dated)
        result.push_back(pass.score);
    return result;
}

// The last in the vector's order, which is pass order once UnitGathering::units has sorted the
// history.
std::optional<int> ScoreHistory::lastScore() const
{
    if (dated.empty()) return std::nullopt;
    return dated.back().score;
}

std::optional<int> ScoreHistory::bestScore() const
{
    if (dated.empty()) return std::nullopt;
    return std::max_element(
               dated.begin(), dated.end(),
               [](const DatedScore& a, const DatedScore& b) { return a.score < b.score; })
        ->score;
}

std::optional<CalendarDate> ScoreHistory::lastDate() const
{
    if (dated.empty()) return std::nullopt;
    return dated.back().date;
}

std::optional<CalendarDate> ScoreHistory::firstDate() const
{
    if (dated.empty()) return std::nullopt;
    return dated.front().date;
}

const ScoreHistory& UnitProgress::in(PassDirection direction) const
{
    switch (direction) {
    case PassDirection::FrenchToEnglish:
        return frenchToEnglish;
    case PassDirection::Dictation:
        return dictation;
    case PassDirection::EnglishToFrench:
        break;
    }
    return englishToFrench;
}

ScoreHistory& UnitProgress::in(PassDirection direction)
{
    // The const overload alone chooses the history. Casting const away is allowed because this
    // object is not const here.
    return const_cast<ScoreHistory&>(std::as_const(*this).in(direction));
}

std::vector<PassDirection> UnitProgress::directionsDrilled() const
{
    std::vector<PassDirection> drilled;
    for (const auto direction :
         {PassDirection::EnglishToFrench, PassDirection::FrenchToEnglish, PassDirection::Dictation})
        if (in(direction).passes() > 0) drilled.push_back(direction);
    return drilled;
}

std::optional<std::string> unitTextOf(std::string_view fileName)
{
    const std::string folded = upperCased(fileName);
    // FR.DAT itself is six characters long, so a name must be longer to have any text in the
    // middle.
    if (folded.size() <= 6 || !folded.starts_with("FR") || !folded.ends_with(".DAT"))
        return std::nullopt;
    // Cut from the name as given, not from the folded one, so the letter case stays: Fr3a.dat
    // gives 3a.
    return std::string(fileName.substr(2, fileName.size() - 6));
}

UnitGathering::UnitGathering(const std::vector<std::string>& fileNames)
{
    for (const std::string& name : fileNames) {
        const auto text = unitTextOf(name);
        if (!text || !isUnitNumberText(*text)) continue;
        // Names that differ only in letter case share one entry, and the last one listed gives it
        // its name.
        UnitProgress& unit = units_[upperCased(name)].unit;
        unit.unitFile = name;
        unit.unitText = *text;
        unit.hasFile = true;
    }
}

UnitGathering::~UnitGathering() = default;

// Answers from byName_ when this spelling was met before. Otherwise it finds the unit in units_,
// or creates it without a file, and remembers the answer, null included, so that a name that is no
// unit is examined only once. The pointers stay good because a std::map does not move its elements
// when others are added.
UnitGathering::Gathered* UnitGathering::gatheredFor(const std::string& unitFile)
{
    const auto known = byName_.find(unitFile);
    if (known != byName_.end()) return known->second;
    Gathered* gathered = nullptr;
    const auto text = unitTextOf(unitFile);
    if (text && isUnitNumberText(*text)) gathered = &units_[upperCased(unitFile)];
    byName_.emplace(unitFile, gathered);
    return gathered;
}

void UnitGathering::add(const PassRecord& pass)
{
    Gathered* found = gatheredFor(pass.unitFile);
    const auto date = dates_.of(pass.time);
    if (!found || !date) return;
    Gathered& gathered = *found;
    UnitProgress& unit = gathered.unit;
    if (!unit.hasFile) {
        // The name the log gave last.
        if (unit.unitFile != pass.unitFile) {
            unit.unitFile = pass.unitFile;
            // There is always a text here: gatheredFor gives a unit only for names that unitTextOf
            // accepts.
            unit.unitText = *unitTextOf(pass.unitFile);
        }
    }
    ScoreHistory& history = unit.in(pass.direction);
    history.dated.push_back({*date, pass.score});
    for (const MissedItem& item : pass.missed) {
        // Places a short unit leaves empty are no items.
        if (item.french.empty() && item.expected.empty()) continue;
        // A negative number becomes a huge one in this cast, so the single range test below covers
        // both ends.
        const auto number = static_cast<std::size_t>(item.itemNumber);
        MissedItemTally* unused = nullptr;
        // A reference to the slot itself, so that setting last also updates lastOfItem. Numbers
        // outside the array use the throwaway pointer and go through the map each time.
        MissedItemTally*& last =
            number < gathered.lastOfItem.size() ? gathered.lastOfItem[number] : unused;
        // Pointers into the map stay good as it grows.
        if (!last || last->count.french != item.french) last = &gathered.missed[item.french];
        MissedItemTally& tally = *last;
        if (tally.count.times == 0) tally.count.french = item.french;
        tally.count.times += 1;
        if (tally.count.lastTyped != item.typed) tally.count.lastTyped = item.typed;
        // One counter runs over all units, so no two tallies share a value and a later miss has
        // the higher one.
        tally.lastMiss = ++missOrder_;
    }
}

// To be called once, after the last add: it moves the histories and tallies out and clears both
// maps. A pass added afterwards would start a unit anew, with the folder's names forgotten.
std::vector<UnitProgress> UnitGathering::units(CalendarDate today)
{
    std::vector<UnitProgress> result;
    result.reserve(units_.size());
    for (auto& [name, gathered] : units_) {
        UnitProgress& unit = gathered.unit;
        for (ScoreHistory* history :
             {&unit.englishToFrench, &unit.frenchToEnglish, &unit.dictation})
            history->dated = inPassOrder(std::move(history->dated), today);
        std::vector<MissedItemTally> sorted;
        for (auto& entry : gathered.missed)
            sorted.push_back(std::move(entry.second));
        // The tallies come out of an unordered map in no fixed order. As lastMiss differs between
        // any two of them, this comparison leaves no ties and the result is the same on every run.
        std::sort(sorted.begin(), sorted.end(),
                  [](const MissedItemTally& a, const MissedItemTally& b) {
                      if (a.count.times != b.count.times) return a.count.times > b.count.times;
                      return a.lastMiss > b.lastMiss;
                  });
        for (MissedItemTally& tally : sorted)
            unit.missed.push_back(std::move(tally.count));
        result.push_back(std::move(unit));
    }
    units_.clear();
    byName_.clear();
    // The map gives the units by name, where FR10.DAT stands before FR2.DAT, so they are put in
    // order of number here. For equal numbers the shorter text goes first, 3 before 03, and the
    // stable sort leaves whatever still ties in name order.
    std::stable_sort(result.begin(), result.end(),
                     [](const UnitProgress& a, const UnitProgress& b) {
                         const float numberA = numericValueOrInfinity(a.unitText);
                         const float numberB = numericValueOrInfinity(b.unitText);
                         if (numberA != numberB) return numberA < numberB;
                         return a.unitText.size() < b.unitText.size();
                     });
    return result;
}

std::vector<UnitProgress> progressByUnit(const std::vector<PassRecord>& passes,
                                         const std::vector<std::string>& fileNames,
                                         CalendarDate today)
{
    UnitGathering gathering(fileNames);
    for (const PassRecord& pass : passes)
        gathering.add(pass);
    return gathering.units(today);
}

// Compares texts, not numbers, so 3 does not find a unit whose text is 03. The pointer leads into
// the caller's vector and is good only as long as that vector is unchanged.
const UnitProgress* findUnit(const std::vector<UnitProgress>& units, std::string_view unitText)
{
    const auto found = std::find_if(units.begin(), units.end(), [&](const UnitProgress& unit) {
        return sameName(unit.unitText, unitText);
    });
    return found == units.end() ? nullptr : &*found;
}

std::vector<MissedCount> mostMissed(const std::vector<PassRecord>& passes,
                                    std::string_view unitFile)
{
    const auto text = unitTextOf(unitFile);
    if (!text) return {};
    // Started without folder names and fed only passes of one file name, the gathering holds one
    // unit at most, so front below is the unit asked for.
    UnitGathering gathering({});
    for (const PassRecord& pass : passes)
        if (sameName(pass.unitFile, unitFile)) gathering.add(pass);
    // The day only affects the order of the histories, which are thrown away here, so any date
    // gives the same missed items.
    auto units = gathering.units(CalendarDate{});
    return units.empty() ? std::vector<MissedCount>{} : std::move(units.front().missed);
}

}  // namespace vek
