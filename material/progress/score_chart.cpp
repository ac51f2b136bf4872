/*
 * Draws scores as text in two shapes: a strip of one shaded cell per score, and a bar chart built
 * row by row from the top, then a base line and the scores in digits. Both first cut the list to
 * its latest entries. Each chart row starts at full width, so cells are put in place by column.
 */
#include "material/progress/score_chart.hpp"

#include <algorithm>

namespace vek {

namespace {

constexpr char noPass = '\xFA';  // a small middle dot
constexpr char lightShade = '\xB0';
constexpr char mediumShade = '\xB1';
constexpr char darkShade = '\xB2';
constexpr char fullBlock = '\xDB';
constexpr char lowerHalfBlock = '\xDC';
constexpr char axis = '\xB3';
constexpr char axisTick = '\xB4';
constexpr char corner = '\xC0';
constexpr char baseLine = '\xC4';

char bandOf(int score)
{
    if (score >= 20) return fullBlock;
    if (score >= 15) return darkShade;
    if (score >= 10) return mediumShade;
    if (score >= 5) return lightShade;
    return ' ';
}

template <class T>
std::vector<T> lastOf(const std::vector<T>& values, std::size_t count)
{
    // The min keeps the subtraction from wrapping when there are fewer values than asked for: 25
    // values with a count of 20 skip 5, 8 values skip none.
    const std::size_t skipped = values.size() - std::min(values.size(), count);
    return {values.begin() + static_cast<std::ptrdiff_t>(skipped), values.end()};
}

std::string twoWide(int value)
{
    const std::string digits = std::to_string(value);
    return std::string(digits.size() < 2 ? 2 - digits.size() : 0, ' ') + digits;
}

}  // namespace

std::string scoreStrip(const std::vector<int>& scores)
{
    const auto shown = lastOf(scores, stripLength);
    std::string strip(stripLength - shown.size(), noPass);
    for (const int score : shown)
        strip += bandOf(score);
    return strip;
}

std::vector<std::string> scoreChart(const std::vector<int>& scores, std::size_t bars)
{
    const std::size_t chartWidth = chartFirstBarColumn + bars * chartBarPitch;
    const auto shown = lastOf(scores, bars);
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < chartBarRows; ++row) {
        const int level =
            static_cast<int>(chartBarRows - row);  // the row's upper point is 2 * level
        std::string line(chartWidth, ' ');
        if (level % 2 == 0) {
            // Only even levels carry a number, so the scale reads 20, 16, 12, 8, 4 downwards.
            line.replace(0, 2, twoWide(2 * level));
            line[3] = axisTick;
        } else {
            line[3] = axis;
        }
        for (std::size_t bar = 0; bar < shown.size(); ++bar) {
            const int score = std::clamp(shown[bar], 0, 20);
            // A score of 13 fills level 6 and below (13 >= 12), gets the half block at level 7 (13
            // == 2 * 7 - 1) and leaves the levels above blank.
            const char cell = score >= 2 * level       ? fullBlock
                              : score == 2 * level - 1 ? lowerHalfBlock
                                                       : ' ';
            const std::size_t column = chartFirstBarColumn + bar * chartBarPitch;
            line[column] = cell;
            line[column + 1] = cell;
        }
        rows.push_back(line);
    }
    std::string base(chartWidth, baseLine);
    // Four characters, which put the corner in column 3, right under the axis.
    base.replace(0, 4, std::string(" 0 ") + corner);
    rows.push_back(base);
    std::string written(chartWidth, ' ');
    for (std::size_t bar = 0; bar < shown.size(); ++bar)
        written.replace(chartFirstBarColumn + bar * chartBarPitch, 2, twoWide(shown[bar]));
    rows.push_back(written);
    return rows;
}

}  // namespace vek
