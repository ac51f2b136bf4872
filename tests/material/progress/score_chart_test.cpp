/*
 * Checks the two pictures made from a list of scores: a chart with a bar for each pass and a
 * one-line strip of shades. Both show only the newest scores, oldest on the left. Expected
 * pictures are written in plain letters, and a helper turns the glyphs into those letters before
 * comparing; the test of the last twenty passes reads the glyphs themselves.
 */
#include "material/progress/score_chart.hpp"

#include <gtest/gtest.h>
#include <map>

namespace vek {
namespace {

// The glyphs as letters, so that a picture can be written down here.
std::string drawn(std::string row)
{
    const std::map<char, char> letters = {
        {'\xDB', '#'}, {'\xDC', 'o'}, {'\xB3', '|'}, {'\xB4', '+'}, {'\xC0', 'L'},
        {'\xC4', '-'}, {'\xB0', '1'}, {'\xB1', '2'}, {'\xB2', '3'}, {'\xFA', '.'}};
    // A character with no entry stays as it is, so digits and blanks can be compared directly.
    for (char& c : row)
        if (const auto letter = letters.find(c); letter != letters.end()) c = letter->second;
    return row;
}

TEST(ScoreChart, DrawsEachScoreAsABarOfTwoPointsARow)
{
    // An odd score ends in a half cell: 19 is nine full cells and a half, 1 a half cell alone. A
    // score of 0 has no bar but is still written below the axis.
    const auto chart = scoreChart({20, 0, 1, 2, 15, 19, 10});
    const std::vector<std::string> picture = {
        "20 + ##             oo                                           ",
        "   | ##             ##                                           ",
        "16 + ##          oo ##                                           ",
        "   | ##          ## ##                                           ",
        "12 + ##          ## ##                                           ",
        "   | ##          ## ## ##                                        ",
        " 8 + ##          ## ## ##                                        ",
        "   | ##          ## ## ##                                        ",
        " 4 + ##          ## ## ##                                        ",
        "   | ##    oo ## ## ## ##                                        ",
        " 0 L-------------------------------------------------------------",
        "     20  0  1  2 15 19 10                                        ",
    };
    // The loop reads a chart row for each picture row, so a shorter chart must stop the test here.
    ASSERT_EQ(chart.size(), picture.size());
    for (std::size_t row = 0; row < picture.size(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(drawn(chart[row]), picture[row]);
    }
}

TEST(ScoreChart, ShowsTheLastTwentyPassesOldestFirst)
{
    std::vector<int> scores;
    // The scores run from 0 to 20 and then from 0 to 3. The last twenty are therefore 5 to 20 and
    // 0 to 3.
    for (int i = 0; i < 25; ++i)
        scores.push_back(i % 21);
    const auto chart = scoreChart(scores);
    const std::string& written = chart.back();
    for (std::size_t bar = 0; bar < chartLength; ++bar) {
        SCOPED_TRACE(bar);
        const int score = scores[scores.size() - chartLength + bar];
        const std::string text = (score < 10 ? " " : "") + std::to_string(score);
        EXPECT_EQ(written.substr(chartFirstBarColumn + bar * chartBarPitch, 2), text);
        // The top row of a bar is where its score ends.
        const std::size_t column = chartFirstBarColumn + bar * chartBarPitch;
        // Counted in points from one column of the bar: 2 for a full cell, 1 for a half.
        int height = 0;
        for (std::size_t row = 0; row < chartBarRows; ++row) {
            const char cell = chart[row][column];
            height += cell == '\xDB' ? 2 : cell == '\xDC' ? 1 : 0;
        }
        EXPECT_EQ(height, score);
    }
}

TEST(ScoreStrip, ShadesTheLastTwelveScoresByBand)
{
    struct Case {
        std::vector<int> scores;
        std::string strip;
    };
    // The shade changes at 5, 10 and 15, and 20 has its own. Nine scores leave three dots on the
    // left; of fourteen, the first two are dropped.
    const Case cases[] = {
        {{}, "............"},
        {{0, 4, 5, 9, 10, 14, 15, 19, 20}, "...  112233#"},
        {{20, 20, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "     1111122"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strip);
        // An expected strip must have at least stripLength characters, or the unsigned difference
        // wraps and substr throws.
        EXPECT_EQ(drawn(scoreStrip(c.scores)), c.strip.substr(c.strip.size() - stripLength));
    }
}

}  // namespace
}  // namespace vek
