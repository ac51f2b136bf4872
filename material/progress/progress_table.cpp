#include "material/progress/progress_table.hpp"

#include "console/numbers.hpp"
#include "material/progress/local_time.hpp"
#include "material/progress/score_chart.hpp"

#include <algorithm>
#include <cmath>

namespace vek {

namespace {

constexpr std::size_t unitWidth = 5;
constexpr std::size_t titleWidth = 28;
constexpr std::size_t figureWidth = 6;
constexpr std::size_t missedFrenchWidth = 34;
constexpr std::size_t missedTypedWidth = 32;
constexpr std::string_view neverDrilled = "never drilled";
constexpr int unitsPerSet = 20;
constexpr int setCount = 5;

std::string fitted(std::string_view text, std::size_t width)
{
    std::string result(text.substr(0, width));
    result.resize(width, ' ');
    return result;
}

std::string rightAligned(std::string_view text, std::size_t width)
{
    if (text.size() >= width) return std::string(text.substr(text.size() - width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

std::string figure(std::optional<int> value)
{
    return rightAligned(value ? std::to_string(*value) : "", figureWidth);
}

std::optional<int> daysSinceLast(const UnitProgress& unit, std::string_view now)
{
    if (unit.lastTime.empty()) return std::nullopt;
    const auto days = daysBetween(unit.lastTime, now);
    // A clock set back must not show a pass from the future.
    if (!days) return std::nullopt;
    return std::max(*days, 0);
}

}  // namespace

std::string progressHeading()
{
    return rightAligned("Unit", unitWidth) + ' ' + fitted("Title", titleWidth) +
           rightAligned("Passes", figureWidth) + rightAligned("Last", figureWidth) +
           rightAligned("Best", figureWidth) + rightAligned("Days", figureWidth) + "  Last 12";
}

std::string progressRow(const UnitProgress& unit, std::string_view title, std::string_view now)
{
    std::string row = rightAligned(unit.unitText, unitWidth) + ' ' + fitted(title, titleWidth) +
                      figure(unit.passes());
    if (unit.scores.empty()) return row + "  " + std::string(neverDrilled);
    return row + figure(unit.lastScore()) + figure(unit.bestScore()) +
           figure(daysSinceLast(unit, now)) + "  " + scoreStrip(unit.scores);
}

std::string unitFigures(const UnitProgress& unit, std::string_view now)
{
    if (unit.scores.empty()) return "Passes 0, never drilled";
    std::string figures = "Passes " + std::to_string(unit.passes()) + "   Last " +
                          std::to_string(*unit.lastScore()) + "   Best " +
                          std::to_string(*unit.bestScore());
    if (const auto days = daysSinceLast(unit, now))
        figures += "   Days since the last pass " + std::to_string(*days);
    return figures;
}

std::string missedHeading()
{
    return "Times  " + fitted("Missed most often", missedFrenchWidth) + "Last wrong answer";
}

std::string missedRow(const MissedCount& missed)
{
    // \xFA is a small dot: nothing was typed.
    const std::string typed = missed.lastTyped.empty() ? "\xFA" : missed.lastTyped;
    return rightAligned(std::to_string(missed.times), 5) + "  " +
           fitted(missed.french, missedFrenchWidth) + fitted(typed, missedTypedWidth);
}

std::optional<TitlePlace> titlePlaceOf(std::string_view unitText)
{
    const float value = numericValue(unitText);
    if (value < 1 || value > unitsPerSet * setCount || value != std::floor(value))
        return std::nullopt;
    const int number = static_cast<int>(value);
    return TitlePlace{(number - 1) / unitsPerSet + 1,
                      static_cast<std::size_t>((number - 1) % unitsPerSet)};
}

}  // namespace vek
