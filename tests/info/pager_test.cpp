/*
 * Drives the pager from its first page to its end and checks which screens appear and how the run
 * finishes. Typed lines go in ahead of time; the pager then either returns 0 or starts the drill,
 * which the test console turns into a ProgramStarted exception. Screens are sorted into page one,
 * page two and loading screen, so a test can state a whole path as a short list. A launcher that
 * fails in different ways covers the return to page one. The table tests make a new console for
 * each row, because screens and hand-over counts add up within a console.
 */
#include "console/console.hpp"
#include "console/run_failure.hpp"
#include "info/pager.hpp"
#include "support/screen_rows.hpp"
#include "support/small_stack.hpp"
#include "support/temp_work_dir.hpp"
#include "support/test_console.hpp"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace vek {
namespace {

using test::TempWorkDir;

const std::string pagerPrompt =
    "                              Enter X or M or Press ENTER to Continue   ";
constexpr std::string_view pageOneFirst =
    "You are likely to learn a language much faster if tackled in short segments.";
constexpr std::string_view pageTwoFirst =
    "Even words common to English are pronounced so differently from English";
// 31 blanks put the text at column 32. Comparing with them included checks the column as well as
// the words.
const std::string loadingRow = std::string(31, ' ') + "Loading Program";

using test::trimmed;

// Keeps every screen the program showed, not only those at a key.
enum class Shown { PageOne, PageTwo, Loading, Other };

// Goes by the start of row 1 or by row 10 alone, so it names a screen but does not prove the rest
// of it. Anything unknown becomes Other, which no expected list holds.
Shown whatIs(const VirtualScreen& screen)
{
    if (screen.rowText(1).starts_with(pageOneFirst)) return Shown::PageOne;
    if (screen.rowText(1).starts_with(pageTwoFirst)) return Shown::PageTwo;
    if (trimmed(screen.rowText(10)) == loadingRow) return Shown::Loading;
    return Shown::Other;
}

class PagerTest : public ::testing::Test {
  protected:
    TempWorkDir workDir;
    test::TestConsole console;

    // What the learner saw at each ENTER.
    std::vector<Shown> pagesAtEnter() const
    {
        // Has one entry for each screen kept at a key, in the order they were shown; the loading
        // screen waits for none and so does not appear here.
        std::vector<Shown> pages;
        for (const auto& screen : console.terminal.screensAtKeys)
            pages.push_back(whatIs(screen));
        return pages;
    }
    // Runs the pager; the name of the program it started, if any.
    std::optional<std::string> runToEnd()
    {
        // Starting the drill leaves runPager by an exception, so the return value is only checked
        // when the pager ends by itself. An empty result thus means that nothing was started.
        try {
            EXPECT_EQ(runPager(console), 0);
        } catch (const test::ProgramStarted& started) {
            return started.program;
        }
        return std::nullopt;
    }
};

using Pages = std::vector<Shown>;

TEST_F(PagerTest, XLeavesWithThePageStillOnTheScreen)
{
    struct Case {
        std::vector<std::string_view> lines;
        Pages pages;
    };
    // Case and outer blanks do not matter for X. Any other text, such as "go on", counts like a
    // bare ENTER and leads to page two.
    const Case cases[] = {
        {{"x"}, {Shown::PageOne}},
        {{"X"}, {Shown::PageOne}},
        {{"  x  "}, {Shown::PageOne}},
        {{"", "x"}, {Shown::PageOne, Shown::PageTwo}},
        {{"go on", "X"}, {Shown::PageOne, Shown::PageTwo}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.size());
        test::TestConsole fresh;
        for (const auto line : c.lines)
            fresh.typeLines({line});
        EXPECT_EQ(runPager(fresh), 0);
        Pages pages;
        for (const auto& screen : fresh.terminal.screensAtKeys)
            pages.push_back(whatIs(screen));
        EXPECT_EQ(pages, c.pages);
        // The page on which X was typed must also be the last thing shown, with no cleared screen
        // after it.
        EXPECT_EQ(whatIs(fresh.terminal.lastShown), c.pages.back());
        EXPECT_EQ(fresh.terminal.handOvers, 0);
    }
}

TEST_F(PagerTest, EveryOtherWayGoesOnToTheDrill)
{
    struct Case {
        std::vector<std::string_view> lines;
        Pages pages;
    };
    // On page one M skips page two. On page two every line but X goes on to the drill, so "Menu"
    // does the same as "m" or a bare ENTER.
    const Case cases[] = {
        {{"M"}, {Shown::PageOne}},  // page 2 is never shown
        {{" m "}, {Shown::PageOne}},
        {{"", ""}, {Shown::PageOne, Shown::PageTwo}},
        {{"", "m"}, {Shown::PageOne, Shown::PageTwo}},
        {{"", "M"}, {Shown::PageOne, Shown::PageTwo}},
        {{"xx", "Menu"}, {Shown::PageOne, Shown::PageTwo}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.size());
        test::TestConsole fresh;
        fresh.launcher.programs.insert("TAVRIN");
        for (const auto line : c.lines)
            fresh.typeLines({line});
        try {
            runPager(fresh);
            // Reached only when the pager returns normally, which would otherwise let the row pass
            // unnoticed.
            ADD_FAILURE() << "the drill was not started";
        } catch (const test::ProgramStarted& started) {
            EXPECT_EQ(started.program, "TAVRIN");
        }
        Pages pages;
        for (const auto& screen : fresh.terminal.screensAtKeys)
            pages.push_back(whatIs(screen));
        EXPECT_EQ(pages, c.pages);
        // The last screen before the start is the loading screen, though the keys were read on the
        // pages before it.
        EXPECT_EQ(whatIs(fresh.terminal.lastShown), Shown::Loading);
        EXPECT_EQ(fresh.terminal.handOvers, 1);
    }
}

TEST_F(PagerTest, TheLoadingScreenStandsAloneAtRowTenColumnThirtyTwo)
{
    console.launcher.programs.insert("TAVRIN");
    console.typeLines({"m"});
    EXPECT_EQ(runToEnd(), "TAVRIN");
    const VirtualScreen& loading = console.terminal.lastShown;
    // All 25 rows are compared, so remains of page one around the text would show up.
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(trimmed(loading.rowText(row)), row == 10 ? loadingRow : "") << row;
    // The cursor rests at the start of the row below the text.
    EXPECT_EQ(loading.cursorRow(), 11);
    EXPECT_EQ(loading.cursorColumn(), 1);
}

TEST_F(PagerTest, WithoutTheDrillTheLoadingScreenLeadsToPageOneAgain)
{
    // The two empty lines pass both pages; the drill is missing, so page one returns. There "m"
    // tries again and fails again, and "x" ends the run on the fourth screen.
    console.typeLines({"", "", "m", "x"});
    EXPECT_EQ(runToEnd(), std::nullopt);
    EXPECT_EQ(pagesAtEnter(),
              (Pages{Shown::PageOne, Shown::PageTwo, Shown::PageOne, Shown::PageOne}));
    // A program the launcher does not know is noticed before the terminal is handed over. A start
    // that fails later does count as a hand-over, as the next test shows.
    EXPECT_EQ(console.terminal.handOvers, 0);
}

TEST_F(PagerTest, AnyFailureToStartTheDrillLeadsToPageOneAgain)
{
    for (const FailureKind kind :
         {FailureKind::NotFound, FailureKind::PermissionDenied, FailureKind::Other}) {
        SCOPED_TRACE(static_cast<int>(kind));
        test::TestConsole pager;
        test::ScriptedTerminal& terminal = pager.terminal;
        pager.launcher.startFailure = kind;
        // M asks for the drill at once; x is left for the page one that must follow the failure.
        terminal.type("M\nx\n");
        EXPECT_EQ(runPager(pager), 0);
        std::vector<Shown> shown;
        for (const auto& screen : terminal.shown)
            shown.push_back(whatIs(screen));
        // The loading screen was on the terminal before the drill was tried.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), Shown::Loading), 1);
        // Must stop the test when it fails, since the next line reads the second screen.
        ASSERT_EQ(terminal.screensAtKeys.size(), 2u);
        EXPECT_EQ(whatIs(terminal.screensAtKeys[1]), Shown::PageOne);
        EXPECT_EQ(terminal.handOvers, 1);
        // Each hand-over has to be matched by a resume, or page one would be shown on a terminal
        // the pager had not taken back.
        EXPECT_EQ(terminal.resumes, 1);
    }
}

TEST_F(PagerTest, OnlyAllocationAndSystemErrorsLeadToPageOneAgain)
{
    struct Case {
        const char* name;
        std::function<void()> raise;
        bool pageOneAgain;  // otherwise the exception leaves the pager
    };
    // The exceptions are thrown by the hook that runs before the start. Only the first two are
    // turned into a return to page one; an index error has to get out of runPager.
    const Case cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, true},
        {"system error", [] { throw std::system_error(EIO, std::generic_category()); }, true},
        {"out of range", [] { throw std::out_of_range("index"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestConsole pager;
        pager.launcher.programs.insert("TAVRIN");
        pager.launcher.beforeStart = c.raise;
        pager.terminal.type("M\nx\n");
        if (!c.pageOneAgain) {
            EXPECT_ANY_THROW(runPager(pager));
            // The exception ended this run, so there is no second page to look at.
            continue;
        }
        EXPECT_EQ(runPager(pager), 0);
        ASSERT_EQ(pager.terminal.screensAtKeys.size(), 2u);
        EXPECT_EQ(whatIs(pager.terminal.screensAtKeys[1]), Shown::PageOne);
    }
}

TEST_F(PagerTest, AfterAFailedHandOverTheColorsStayAndTheFileIsNotReadAgain)
{
    workDir.writeFile("GO.DAT", "1,7\r\n");
    test::TestConsole pager;
    test::ScriptedTerminal& terminal = pager.terminal;
    pager.launcher.startFailure = FailureKind::Other;
    // The file changes in the middle of the hand-over. If the pager read it again on its way back,
    // page one would come out as 4 on 2 and not as 1 on 7.
    pager.launcher.beforeStart = [&] { workDir.writeFile("GO.DAT", "4,2\r\n"); };
    terminal.type("M\nx\n");
    EXPECT_EQ(runPager(pager), 0);
    ASSERT_EQ(terminal.screensAtKeys.size(), 2u);
    const VirtualScreen& again = terminal.screensAtKeys[1];
    EXPECT_EQ(whatIs(again), Shown::PageOne);
    // Goes through blank cells too, so a clear in other colours is found. ASSERT stops at the
    // first wrong cell instead of reporting up to 2000 of them.
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) {
            ASSERT_EQ(again.cellAt(row, column).foreground, 1) << row << "," << column;
            ASSERT_EQ(again.cellAt(row, column).background, 7) << row << "," << column;
        }
}

TEST_F(PagerTest, ACommaIsRefusedAndThePromptShownAgain)
{
    console.typeLines({"a,b", "x"});
    EXPECT_EQ(runToEnd(), std::nullopt);
    // Index 1 is the screen at the second ENTER. The refused line stays in row 19, the message
    // follows in row 20, and the prompt comes again below without the page being redrawn.
    const VirtualScreen& again = console.screenAtEnter(1);
    EXPECT_EQ(trimmed(again.rowText(19)), trimmed(pagerPrompt + "a,b"));
    EXPECT_EQ(trimmed(again.rowText(20)), "Redo from start");
    EXPECT_EQ(trimmed(again.rowText(21)), trimmed(pagerPrompt + "x"));
}

TEST_F(PagerTest, RoundsOfFailedHandOversKeepTheStackFlat)
{
    // If each failed start called the page code again from inside itself, 2000 rounds would use up
    // the small stack. A loop gets through with the same depth each time.
    test::runOnSmallStack([&] {
        for (int round = 0; round < 2000; ++round)
            console.typeLines({"M"});
        console.typeLines({"x"});
        console.terminal.screensKept = 0;
        EXPECT_EQ(runPager(console), 0);
        // Empty keys show that every round really was played and that the pager did not stop early
        // with 0.
        EXPECT_TRUE(console.terminal.keys.empty());
    });
}

// X here leaves the page standing, and so does every other stop.
TEST_F(PagerTest, TheEndOfInputEndsTheProgramLikeX)
{
    struct Case {
        std::vector<std::string_view> lines;  // then the input ends
        Shown page;
    };
    // With no line at all the input ends on page one; after a single ENTER it ends on page two.
    // Both runs return 0 and leave that page showing.
    const Case cases[] = {{{}, Shown::PageOne}, {{""}, Shown::PageTwo}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.size());
        test::TestConsole fresh;
        for (const auto line : c.lines)
            fresh.typeLines({line});
        EXPECT_EQ(runPager(fresh), 0);
        EXPECT_EQ(whatIs(fresh.terminal.lastShown), c.page);
    }
}

}  // namespace
}  // namespace vek
