/*
 * Checks how a grid of screen cells becomes UTF-8 text, each test writing a few bytes into a grid
 * of blanks.
 */
#include "console/parting_picture.hpp"

#include <gtest/gtest.h>
#include <string_view>

namespace vek {
namespace {

void put(ShownCells& shown, int row, int column, std::string_view bytes)
{
    for (const char byte : bytes)
        shown[static_cast<std::size_t>(row)][static_cast<std::size_t>(column++)].byte =
            static_cast<std::uint8_t>(byte);
}

ShownCells blankCells()
{
    ShownCells shown{};
    for (auto& row : shown)
        for (Cell& cell : row)
            cell.byte = ' ';
    return shown;
}

TEST(PartingPicture, RowsUpToTheLastWrittenOneWithoutTrailingBlanks)
{
    ShownCells shown = blankCells();
    put(shown, 1, 3, "MENU");
    put(shown, 4, 0, "\x82t\xE9");  // code page 437: é, t, Θ
    EXPECT_EQ(partingPicture(shown, 80), "\n   MENU\n\n\n\xC3\xA9t\xCE\x98\n");
}

TEST(PartingPicture, OnlyTheColumnsOfTheWidthCountAndAnEmptyScreenLeavesNothing)
{
    ShownCells shown = blankCells();
    EXPECT_EQ(partingPicture(shown, 80), "");
    put(shown, 0, 45, "beyond forty");
    // The text starts in column 45, outside a width of 40, so row 0 counts as blank. Once "A"
    // stands in row 2, the two blank rows above it appear as empty lines.
    EXPECT_EQ(partingPicture(shown, 40), "");
    put(shown, 2, 0, "A");
    EXPECT_EQ(partingPicture(shown, 40), "\n\nA\n");
}

}  // namespace
}  // namespace vek
