#include "material/progress/unit_progress.hpp"

#include "console/ascii.hpp"
#include "console/numbers.hpp"
#include "material/file_names.hpp"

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

std::optional<int> ScoreHistory::lastScore() const
{
    if (scores.empty()) return std::nullopt;
    return scores.back();
}

std::optional<int> ScoreHistory::bestScore() const
{
    if (scores.empty()) return std::nullopt;
    return *std::max_element(scores.begin(), scores.end());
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
    if (folded.size() <= 6 || !folded.starts_with("FR") || !folded.ends_with(".DAT"))
        return std::nullopt;
    return std::string(fileName.substr(2, fileName.size() - 6));
}

std::vector<UnitProgress> progressByUnit(const std::vector<PassRecord>& passes,
                                         const std::vector<std::string>& fileNames)
{
    std::map<std::string, UnitProgress> units;  // by the name in capitals
    for (const std::string& name : fileNames) {
        const auto text = unitTextOf(name);
        if (!text || !isUnitNumberText(*text)) continue;
        UnitProgress& unit = units[upperCased(name)];
        unit.unitFile = name;
        unit.unitText = *text;
        unit.hasFile = true;
    }
    for (const PassRecord& pass : passes) {
        const auto text = unitTextOf(pass.unitFile);
        if (!text || !isUnitNumberText(*text)) continue;
        UnitProgress& unit = units[upperCased(pass.unitFile)];
        if (!unit.hasFile) {
            unit.unitFile = pass.unitFile;
            unit.unitText = *text;
        }
        ScoreHistory& history = unit.in(pass.direction);
        history.scores.push_back(pass.score);
        if (history.firstTime.empty()) history.firstTime = pass.time;
        history.lastTime = pass.time;
    }
    std::vector<UnitProgress> result;
    for (auto& entry : units)
        result.push_back(std::move(entry.second));
    std::stable_sort(result.begin(), result.end(),
                     [](const UnitProgress& a, const UnitProgress& b) {
                         const float numberA = numericValueOrInfinity(a.unitText);
                         const float numberB = numericValueOrInfinity(b.unitText);
                         if (numberA != numberB) return numberA < numberB;
                         return a.unitText.size() < b.unitText.size();
                     });
    return result;
}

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
    struct Tally {
        MissedCount count;
        std::size_t lastMiss = 0;
    };
    std::map<std::string, Tally> tallies;
    std::size_t order = 0;
    for (const PassRecord& pass : passes) {
        if (!sameName(pass.unitFile, unitFile)) continue;
        for (const MissedItem& item : pass.missed) {
            if (item.french.empty() && item.expected.empty()) continue;
            Tally& tally = tallies[item.french];
            tally.count.french = item.french;
            tally.count.times += 1;
            tally.count.lastTyped = item.typed;
            tally.lastMiss = ++order;
        }
    }
    std::vector<Tally> sorted;
    for (auto& entry : tallies)
        sorted.push_back(std::move(entry.second));
    std::sort(sorted.begin(), sorted.end(), [](const Tally& a, const Tally& b) {
        if (a.count.times != b.count.times) return a.count.times > b.count.times;
        return a.lastMiss > b.lastMiss;
    });
    std::vector<MissedCount> result;
    for (Tally& tally : sorted)
        result.push_back(std::move(tally.count));
    return result;
}

}  // namespace vek
