/*
 * Writes to a VirtualScreen, ends lines and moves the cursor, then reads back cells, rows and
 * cursor position. Rows and columns count from 1, and the tests rely on 25 rows and, unless
 * setWidth says otherwise, 80 columns. The delicate case is a write into the last column: the
 * cursor has then already left that row, and both endLine and eraseBack have to allow for it.
 */
#include "console/virtual_screen.hpp"
#include "support/screen_rows.hpp"

#include <gtest/gtest.h>
#include <string>

namespace vek {
namespace {

using test::trimmed;

TEST(VirtualScreen, LinesWrapAtTheLastColumnAndTakeOneRowWhenTheyFillIt)
{
    struct Case {
        int width;
        std::size_t length;
        int rowAfter;  // cursor row after the line is ended
    };
    // With 80 columns, 79 characters stay on row 1 and endLine moves to row 2. The 80th wraps to
    // row 2 by itself, so endLine must add nothing; an 81st stands on row 2 and the line ends on
    // row 3.
    const Case cases[] = {{80, 79, 2}, {80, 80, 2}, {80, 81, 3}, {80, 160, 3},
                          {40, 40, 2}, {40, 42, 3}, {80, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " columns, " + std::to_string(c.length));
        VirtualScreen screen;
        screen.setWidth(c.width);
        screen.write(std::string(c.length, 'a'));
        screen.endLine();
        EXPECT_EQ(screen.cursorRow(), c.rowAfter);
        EXPECT_EQ(screen.cursorColumn(), 1);
    }
}

TEST(VirtualScreen, TextLongerThanTheRowGoesOnAtColumnOne)
{
    VirtualScreen screen;
    screen.moveCursor(10, 27);
    // Columns 27 to 80 take exactly 54 characters, so "Continue" starts row 11 and leaves the
    // cursor at column 9.
    screen.write(std::string(54, 'x') + "Continue");
    EXPECT_EQ(screen.cellAt(10, 80).byte, 'x');
    EXPECT_EQ(trimmed(screen.rowText(11)), "Continue");
    EXPECT_EQ(screen.cursorRow(), 11);
    EXPECT_EQ(screen.cursorColumn(), 9);
}

TEST(VirtualScreen, EndingALineOnTheBottomRowScrollsUp)
{
    VirtualScreen screen;
    for (int row = 1; row <= 25; ++row) {
        screen.write("row " + std::to_string(row));
        screen.endLine();
    }
    EXPECT_EQ(trimmed(screen.rowText(1)), "row 2");
    EXPECT_EQ(trimmed(screen.rowText(24)), "row 25");
    EXPECT_EQ(trimmed(screen.rowText(25)), "");
    EXPECT_EQ(screen.cursorRow(), 25);

    // A character in the very last cell scrolls at once; the line is not ended twice.
    screen.moveCursor(25, 80);
    screen.write("z");
    EXPECT_EQ(screen.cellAt(24, 80).byte, 'z');
    screen.endLine();
    // The z moved "row 25" from row 24 to 23; a second scroll by endLine would have put it on row
    // 22.
    EXPECT_EQ(trimmed(screen.rowText(23)), "row 25");
}

TEST(VirtualScreen, ClearingFillsWithTheBackgroundAndHomesTheCursor)
{
    VirtualScreen screen;
    screen.write("abc");
    screen.setColors(1, 2);
    screen.clear();
    EXPECT_EQ(screen.cellAt(25, 80), (Cell{' ', 1, 2}));
    EXPECT_EQ(screen.cellAt(1, 1), (Cell{' ', 1, 2}));
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
    // The byte must be stored as 130, not as the negative number a signed char would make of it.
    screen.write("\x82");
    EXPECT_EQ(screen.cellAt(1, 1), (Cell{130, 1, 2}));
}

TEST(VirtualScreen, BackspaceTakesBackAcrossARowEnd)
{
    VirtualScreen screen;
    screen.moveCursor(3, 79);
    screen.write("ab");
    ASSERT_EQ(screen.cursorRow(), 4);
    // The b filled column 80 and sent the cursor to row 4, so erasing has to step back over the
    // row end to find it.
    screen.eraseBack();
    EXPECT_EQ(screen.cursorRow(), 3);
    EXPECT_EQ(screen.cursorColumn(), 80);
    EXPECT_EQ(screen.cellAt(3, 80).byte, ' ');
    EXPECT_EQ(screen.cellAt(3, 79).byte, 'a');
}

}  // namespace
}  // namespace vek
