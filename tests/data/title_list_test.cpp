/*
 * Checks the titles of set1.FRN first as fields read through the console's file channel, then as
 * showStructureScreen lays them out. The fixture copies the material into the working directory
 * before each test, since the files are opened there by bare name. The two tests share one width:
 * titles 1 to 10 carry their own padding, which is what makes titles 11 to 20 line up beside them.
 */
#include "data/material.hpp"
#include "drill/lesson/structure_screen.hpp"
#include "drill/state/drill_state.hpp"
#include "drill/state/next_screen.hpp"
#include "support/temp_work_dir.hpp"
#include "support/test_console.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vek::test {
namespace {

constexpr std::size_t leftColumnWidth = 34;

class SetOneTitles : public ::testing::Test {
  protected:
    TempWorkDir workDir;
    TestConsole console;
    DrillState state;

    void SetUp() override { copyMaterialHere(); }
};

TEST_F(SetOneTitles, AreTwentyFieldsNumberedAsTheUnits)
{
    console.openInput("set1.FRN");
    std::vector<std::string> titles;
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(console.atEnd()) << "before title " << i + 1;
        titles.push_back(console.readField());
    }
    EXPECT_TRUE(console.atEnd());
    console.close();

    for (int unit = 1; unit <= 20; ++unit) {
        const std::string& title = titles[static_cast<std::size_t>(unit - 1)];
        SCOPED_TRACE(title);
        // The number is right-aligned in two places, so " 9  " and "10  " both take four bytes and
        // the title text must begin at index 4.
        const std::string number = (unit < 10 ? " " : "") + std::to_string(unit) + "  ";
        EXPECT_TRUE(title.starts_with(number));
        EXPECT_EQ(title.find_first_not_of(' ', number.size()), number.size());
        // The unit the title names is there to be drilled.
        EXPECT_NO_THROW(dataFileBytes(unitFileName(unit)));
        // A right-hand title must not end in a blank, because the screen test finds its end by the
        // last nonblank in the row.
        if (unit <= 10)
            EXPECT_EQ(title.size(), leftColumnWidth) << "the right column would not line up";
        else
            EXPECT_NE(title.back(), ' ');
    }
}

TEST_F(SetOneTitles, StandInTwoColumnsOnTheTitleListScreen)
{
    console.typeLines({"1", "m"});
    EXPECT_THROW(showStructureScreen(console, state), ReturnToMenu);
    const VirtualScreen& screen = console.screenAtEnter(1);
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE("row " + std::to_string(7 + k));
        const std::string row = screen.rowText(7 + k);
        const std::string& left = state.titleList.titles[static_cast<std::size_t>(k - 1)];
        // Row 8 holds titles 1 and 11, at indexes 0 and 10; row 17 holds titles 10 and 20.
        const std::string& right = state.titleList.titles[static_cast<std::size_t>(k + 9)];
        EXPECT_EQ(row.substr(0, 4), "    ");
        EXPECT_EQ(row.substr(4, leftColumnWidth), left);
        EXPECT_EQ(row.substr(4 + leftColumnWidth, 2), "  ");
        EXPECT_EQ(row.substr(6 + leftColumnWidth, right.size()), right);
        // The right title starts at index 40, so one of 20 bytes ends at 59; anything drawn behind
        // it would move this position.
        EXPECT_EQ(row.find_last_not_of(' '), 5 + leftColumnWidth + right.size());
    }
    // Nothing wrapped: the unit prompt is where it stands after ten rows.
    EXPECT_EQ(screen.cursorRow(), 19);
}

}  // namespace
}  // namespace vek::test
