/*
 * Checks the drawing of the reward banner, a table of 13 text lines, without showing it on a
 * console. Two helpers read the table by line and column as they would stand on the screen, both
 * counted from 1. The tests cover the letters in their column bands, the left edge, the mark at
 * the right and the exact line lengths.
 */
#include "drill/rewards/reward_banner.hpp"

#include <gtest/gtest.h>
#include <string>

namespace vek {
namespace {

// Column c (from 1) of banner line i (from 1), blank past its end.
char at(int line, int column)
{
    const std::string_view text = rewardBanner[static_cast<std::size_t>(line - 1)];
    return column <= std::ssize(text) ? text[static_cast<std::size_t>(column - 1)] : ' ';
}

// Gives the last drawn column counted from 1. A line of blanks gives 0, because npos turns into -1
// before the 1 is added.
int lastNonBlank(std::string_view text)
{
    return static_cast<int>(text.find_last_not_of(' ')) + 1;
}

TEST(RewardBanner, EachLetterIsDrawnWithItselfWithinItsBand)
{
    struct Band {
        int first;
        int last;
        char letter;  // ' ' for the blank columns around the letters
    };
    // The bands cover columns 1 to 80 except 73 and 74, which hold the mark and have their own
    // test.
    const Band bands[] = {{1, 5, ' '},   {6, 20, 'V'},  {21, 23, ' '}, {24, 48, 'E'},
                          {49, 53, ' '}, {54, 68, 'K'}, {69, 72, ' '}, {75, 80, ' '}};
    for (int line = 1; line <= 13; ++line) {
        for (const auto& band : bands) {
            SCOPED_TRACE("line " + std::to_string(line) + ", band from column " +
                         std::to_string(band.first));
            // Starts again for each line and band, so a letter must leave at least one character
            // on each of the 13 lines.
            bool drawn = false;
            for (int column = band.first; column <= band.last; ++column) {
                const char c = at(line, column);
                EXPECT_TRUE(c == ' ' || c == band.letter) << "column " << column << ": " << c;
                drawn = drawn || c != ' ';
            }
            if (band.letter != ' ') {
                EXPECT_TRUE(drawn) << "the letter is missing from the line";
            }
        }
    }
}

TEST(RewardBanner, ThePictureStartsInColumnSix)
{
    // Begins at the screen width and sinks to the leftmost drawn column. A wholly blank line would
    // bring it down to 0 and fail the final check.
    int firstColumn = 80;
    for (const auto line : rewardBanner) {
        SCOPED_TRACE(std::string(line));
        ASSERT_GE(line.size(), 5u);
        EXPECT_EQ(line.substr(0, 5), "     ");
        firstColumn = std::min(firstColumn, static_cast<int>(line.find_first_not_of(' ')) + 1);
    }
    EXPECT_EQ(firstColumn, 6);
    EXPECT_EQ(at(1, 6), 'V');
}

TEST(RewardBanner, TheMarkIsTwoIAboveAGapAndAnO)
{
    for (int line = 1; line <= 11; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(at(line, 73), 'I');
        EXPECT_EQ(at(line, 74), 'I');
    }
    EXPECT_EQ(at(12, 73), ' ');
    EXPECT_EQ(at(12, 74), ' ');
    EXPECT_EQ(at(13, 73), ' ');
    EXPECT_EQ(at(13, 74), 'O');
}

TEST(RewardBanner, LinesEndWhereTheLayoutSays)
{
    struct Case {
        int line;
        int lastDrawn;
        std::size_t length;  // trailing blanks included
    };
    const Case cases[] = {{1, 74, 74},  {2, 74, 75},  {3, 74, 74}, {4, 74, 74}, {5, 74, 74},
                          {6, 74, 74},  {7, 74, 74},  {8, 74, 77}, {9, 74, 74}, {10, 74, 74},
                          {11, 74, 74}, {12, 68, 68}, {13, 74, 74}};
    // One case for each banner line, so a line added to the banner can't go unchecked.
    ASSERT_EQ(std::size(cases), rewardBanner.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string_view text = rewardBanner[static_cast<std::size_t>(c.line - 1)];
        EXPECT_EQ(lastNonBlank(text), c.lastDrawn);
        EXPECT_EQ(text.size(), c.length);
    }
    EXPECT_EQ(at(12, 68), 'K');
}

}  // namespace
}  // namespace vek
