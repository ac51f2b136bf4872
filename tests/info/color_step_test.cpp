/*
 * Checks how a GO.DAT file in the working directory decides the colours of the pager's screens.
 * Each test puts the file in place first, scripts the typed lines on a test console, runs the
 * pager and then reads back the screens that were shown. A screen is reduced to one pair of
 * foreground and background, so a single cell in another colour is enough to fail a test. The
 * working directory belongs to the fixture, so a file written for one table row is still there for
 * the next unless that row replaces or removes it.
 */
#include "info/pager.hpp"
#include "support/temp_work_dir.hpp"
#include "support/test_console.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace vek {
namespace {

struct Colors {
    int foreground;
    int background;
    bool operator==(const Colors&) const = default;
};

// Lets a failed comparison print a pair as "1 on 7" and not as raw bytes.
std::ostream& operator<<(std::ostream& out, const Colors& colors)
{
    return out << colors.foreground << " on " << colors.background;
}

// The colours of every cell are the same; anything else is reported as -1.
Colors colorsOf(const VirtualScreen& screen)
{
    // The top left cell is the measure for all others, blank cells included. No test expects -1,
    // so a screen of mixed colours fails whatever pair was asked for.
    const Cell first = screen.cellAt(1, 1);
    for (int row = 1; row <= VirtualScreen::rows; ++row)
        for (int column = 1; column <= screen.width(); ++column) {
            const Cell& cell = screen.cellAt(row, column);
            if (cell.foreground != first.foreground || cell.background != first.background)
                return {-1, -1};
        }
    return {first.foreground, first.background};
}

class ColorStepTest : public ::testing::Test {
  protected:
    test::TempWorkDir workDir;
};

TEST_F(ColorStepTest, GoDatSetsTheColorsOfThePages)
{
    // What the pages show when the file is absent or its content is refused.
    const Colors unchanged = {7, 0};
    struct Case {
        std::string name;
        std::optional<std::string> file;  // nothing: no GO.DAT
        Colors colors;
    };
    // Numbers are rounded, halves to the even neighbour: 2.5 gives 2, while 3.5 gives 4. The test
    // for a leading seven comes before rounding, so "7,1" changes nothing but "7.4,1" gives 7 on
    // 1. The range is judged after rounding, so -0.4 passes as 0 and 7.6 is refused as 8. If
    // either field is refused, both colours stay as they were.
    const Case cases[] = {
        {"no file", std::nullopt, unchanged},
        {"7,1: seven leaves the colours alone", "7,1\r\n", unchanged},
        {"7 alone", "7\r\n", unchanged},
        {"1,7", "1,7\r\n", {1, 7}},
        {"on two lines", "1\r\n7\r\n", {1, 7}},
        {"blanks and more fields", " 4 , 3 ,9,junk\r\n", {4, 3}},
        {"6.6,0: applied as 7", "6.6,0\r\n", {7, 0}},
        {"7.4,1: not 7 as read", "7.4,1\r\n", {7, 1}},
        {"2.5,1: halves to even", "2.5,1\r\n", {2, 1}},
        {"3.5,2.5", "3.5,2.5\r\n", {4, 2}},
        {"0,0 as asked", "0,0\r\n", {0, 0}},
        {"-0.4,3: rounds to 0", "-0.4,3\r\n", {0, 3}},
        {"one number", "1\r\n", unchanged},
        {"empty", "", unchanged},
        {"text", "blue,white\r\n", unchanged},
        {"text for the background", "1,white\r\n", unchanged},
        {"an empty field", ",7\r\n", unchanged},
        {"huge", "99999,99999\r\n", unchanged},
        {"1e40", "1e40,1\r\n", unchanged},
        {"background 1e40", "1,1e40\r\n", unchanged},
        {"negative", "-1,-2\r\n", unchanged},
        {"background 8", "1,8\r\n", unchanged},
        {"foreground 15", "15,1\r\n", unchanged},
        {"7.6 rounds to 8", "7.6,1\r\n", unchanged},
        {"binary", std::string("\x00\xff\x1b[31m\x01\x02,\x80\x9a", 11), unchanged},
        {"end mark first",
         "\x1a"
         "1,7\r\n",
         unchanged},
        {"a megabyte line", std::string(1 << 20, '1'), unchanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the row before must go; removing one that does not exist is no error.
        if (c.file)
            workDir.writeFile("GO.DAT", *c.file);
        else
            std::filesystem::remove("GO.DAT");
        test::TestConsole console;
        // Leaving at the first prompt makes page one the screen at index 0.
        console.typeLines({"x"});
        EXPECT_EQ(runPager(console), 0);
        const VirtualScreen& page = console.screenAtEnter(0);
        EXPECT_EQ(colorsOf(page), c.colors);
        // Even a refused file must not keep the page text from appearing.
        EXPECT_EQ(page.rowText(1).substr(0, 10), "You are li");
    }
}

TEST_F(ColorStepTest, ALowerCaseNameIsFoundToo)
{
    workDir.writeFile("go.dat", "2,3\r\n");
    test::TestConsole console;
    console.typeLines({"x"});
    runPager(console);
    EXPECT_EQ(colorsOf(console.screenAtEnter(0)), (Colors{2, 3}));
}

TEST_F(ColorStepTest, BlueOnWhiteForBothPagesAndTheLoadingScreen)
{
    workDir.writeFile("GO.DAT", "1,7\r\n");
    test::TestConsole console;
    // With the drill known to the launcher the start succeeds, which the test console reports by
    // throwing ProgramStarted. The screens are therefore read after the exception has been caught.
    console.launcher.programs.insert("TAVRIN");
    console.typeLines({"", ""});
    EXPECT_THROW(runPager(console), test::ProgramStarted);
    EXPECT_EQ(colorsOf(console.screenAtEnter(0)), (Colors{1, 7}));
    EXPECT_EQ(colorsOf(console.screenAtEnter(1)), (Colors{1, 7}));
    // The loading screen waits for no key, so it is not among the screens kept at ENTER. Offset 31
    // is column 32.
    const VirtualScreen& loading = console.terminal.lastShown;
    EXPECT_EQ(loading.rowText(10).substr(31, 15), "Loading Program");
    EXPECT_EQ(colorsOf(loading), (Colors{1, 7}));
}

}  // namespace
}  // namespace vek
