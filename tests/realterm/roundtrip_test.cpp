/*
 * Follows the drill and its pager as they hand one terminal to each other, and the pager on its
 * own. The first test stores new settings, goes round from drill to pager and back four times, and
 * then checks descriptors, memory, terminal modes and the settings file. The others start a copy
 * of the pager in a folder of its own, so that each test decides whether a drill stands beside it.
 * Tests wait for a page's text and cursor first and for its colours after that, since a screen can
 * arrive in pieces.
 */
#include "realterm/drill_run.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace vek::realterm {

namespace {

namespace fs = std::filesystem;

// The tests check that this file exists before they use it, so a missing build gives a clear
// message instead of a puzzling timeout.
const fs::path quilmar = fs::path(VEK_BUILD_DIR) / "quilmar";

constexpr std::string_view pageOneStart = "You are likely to learn a language much faster";
constexpr std::string_view pageTwoStart = "Even words common to English are pronounced";
constexpr std::string_view pagerPrompt = "Enter X or M or Press ENTER to Continue";
// Printing a line shows that the pager started it. The read then keeps it running, so the screen
// can be examined while the process is alive.
constexpr std::string_view standIn = "#!/bin/sh\n"
                                     "printf 'STAND-IN READY\\n'\n"
                                     "read answer\n";

// PC colours as the terminal numbers them: blue is 4 there, cyan 6.
constexpr int terminalBlue = 4;
constexpr int terminalCyan = 6;
constexpr int terminalWhite = 7;
constexpr int terminalBlack = 0;

// The prompt fills columns 31 to 69 and the cursor waits at 73. Asking for the start of the text,
// the prompt and the cursor together keeps a half-drawn page from passing.
bool showsPage(const PtySession& session, std::string_view start, int promptRow)
{
    return session.textAt(1, 1, start.size()) == start &&
           session.textAt(promptRow, 31, pagerPrompt.size()) == pagerPrompt &&
           session.cursor() == std::make_pair(promptRow, 73);
}

// Looks at all 2000 cells, blank ones too, so the background must be painted everywhere. A cell
// left in the terminal's default colours has -1 and counts as wrong.
int cellsNotIn(const PtySession& session, int foreground, int background)
{
    int wrong = 0;
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) {
            const ScreenCell cell = session.cell(row, column);
            if (cell.foreground != foreground || cell.background != background) ++wrong;
        }
    return wrong;
}

// A screen arrives in more than one read: wait for all of it.
bool allCellsIn(PtySession& session, int foreground, int background)
{
    if (session.waitUntil([&] { return cellsNotIn(session, foreground, background) == 0; }, 2s))
        return true;
    // The failure is recorded without ending the test, so callers may ignore the result and go on.
    ADD_FAILURE() << cellsNotIn(session, foreground, background) << " cells in other colours";
    return false;
}

long residentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    // The line looks like "VmRSS:   1234 kB". The name with its colon is 6 characters; stol skips
    // the blanks after it and stops before the unit. A process without such a line gives -1.
    while (std::getline(status, line))
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    return -1;
}

// Leaving the alternate screen would show the shell's screen for a moment.
std::size_t alternateScreenExits(const std::string& output)
{
    std::size_t exits = 0;
    // None of the three sequences is contained in another, so an exit is counted once.
    for (const std::string_view leave : {"\x1b[?1049l", "\x1b[?1047l", "\x1b[?47l"})
        for (auto at = output.find(leave); at != std::string::npos; at = output.find(leave, at + 1))
            ++exits;
    return exits;
}

void writeProgram(const fs::path& path, std::string_view text)
{
    // The temporary stream is closed at the end of this statement. The text is thus on file before
    // the permissions change and before anyone runs it, as a file still open for writing cannot be
    // executed.
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

}  // namespace

TEST(RoundTrip, DrillPagerAndDrillAgainAnyNumberOfTimes)
{
    ASSERT_TRUE(fs::exists(quilmar)) << "build quilmar first";
    DrillRun run;
    PtySession session(run.launch);
    ASSERT_TRUE(reachMainMenu(session));

    // New colours and values, stored for the next start.
    session.type("4\r");
    ASSERT_TRUE(session.waitForText(7, 28, "COLOR OPTIONS FOR PRINT"));
    // The answers 1, 3, 20, 40 and f become the five fields of Vek.dat in this order, which the
    // last check of the test reads back.
    session.type("1\r");
    ASSERT_TRUE(session.waitForText(7, 29, "CONTRAST COLOR OPTIONS"));
    session.type("3\r");
    ASSERT_TRUE(session.waitForText(12, 24, "The Present Control Number is  50"));
    // Choices 1 and 3 take effect at once: the next question already appears in blue on cyan.
    allCellsIn(session, terminalBlue, terminalCyan);
    session.type("20\r");
    ASSERT_TRUE(session.waitForText(11, 20, "The Music Speed Control Number is now 33"));
    session.type("40\r");
    ASSERT_TRUE(session.waitForText(10, 19, "Program is now in English to French Mode"));
    session.type("f\r");
    ASSERT_TRUE(session.waitUntil([&] { return showsMainMenu(session); }));
    allCellsIn(session, terminalBlue, terminalCyan);

    std::vector<std::string> firstDescriptors;
    long firstResident = 0;
    // One round goes from the menu through both pages of the pager, then by way of the title back
    // to the menu. Several rounds are needed to see anything that piles up.
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        session.type("2\r");
        ASSERT_TRUE(session.waitUntil([&] { return showsPage(session, pageOneStart, 19); }));
        allCellsIn(session, terminalWhite, terminalBlack);
        // While the pager shows its page, the process has just the three standard descriptors; one
        // left open by the drill would appear here.
        EXPECT_EQ(openDescriptors(session.pid()), (std::vector<std::string>{"0", "1", "2"}));
        session.type("\r");
        ASSERT_TRUE(session.waitUntil([&] { return showsPage(session, pageTwoStart, 11); }));
        session.type("\r");

        // A fresh drill: the settings read again, the title screen white on black.
        ASSERT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }));
        allCellsIn(session, terminalWhite, terminalBlack);
        session.type("\r");
        ASSERT_TRUE(session.waitUntil([&] { return showsMainMenu(session); }));
        allCellsIn(session, terminalWhite, terminalBlack);
        const auto descriptors = openDescriptors(session.pid());
        const long resident = residentKilobytes(session.pid());
        // The first full round sets the measure, so the comparison is between states reached in
        // the same way.
        if (round == 1) {
            firstDescriptors = descriptors;
            firstResident = resident;
        } else {
            EXPECT_EQ(descriptors, firstDescriptors);
            // Memory may grow by a quarter plus 512 kB: from 4000 kB up to 5512 kB. That leaves
            // room for normal variation but not for a large gain with each round.
            EXPECT_LE(resident, firstResident + firstResident / 4 + 512);
        }
        EXPECT_TRUE(session.alternateScreen());
    }
    // The flag tested in each round shows just the state at that moment. The output also reveals
    // an exit that was undone at once.
    EXPECT_EQ(alternateScreenExits(session.output()), 0u);

    session.type("4\r");
    ASSERT_TRUE(session.waitForText(7, 28, "COLOR OPTIONS FOR PRINT"));
    session.type("\r");
    // The 20 typed before the first round has come back from the settings file after four fresh
    // starts.
    EXPECT_TRUE(session.waitForText(12, 24, "The Present Control Number is  20"));
    session.type("\r");  // refused: the screen again, now with 0
    EXPECT_TRUE(session.waitForText(12, 24, "The Present Control Number is  0 "));
    session.type("x\r");
    const auto exit = session.waitExit(2s);
    ASSERT_TRUE(exit.has_value());
    ASSERT_TRUE(WIFEXITED(exit->status));
    EXPECT_EQ(WEXITSTATUS(exit->status), 0);
    EXPECT_TRUE(sameModes(session.slaveModes(), session.modesBeforeStart()));
    EXPECT_EQ(alternateScreenExits(session.output()), 1u);  // at the very end only
    // The empty answers and the x given on this second visit must not change what was stored.
    EXPECT_EQ(fileText(run.workDir.path() / "Vek.dat"), "1,3,20,40,\"f\"\r\n");
}

// The pager alone, beside a stand-in for the drill.
struct PagerRun {
    // Work folder and program folder are separate, so data files such as GO.DAT do not mix with
    // the programs. Both are removed when the run goes out of scope, and a session declared after
    // it has ended its process by then.
    TempDir workDir;
    TempDir programs;
    Launch launch;
    PagerRun()
    {
        // The copy stands alone in its folder. A test that wants a drill beside it writes one
        // there.
        fs::copy_file(quilmar, programs.path() / "quilmar");
        launch.program = programs.path() / "quilmar";
        launch.workDir = workDir.path();
    }
};

TEST(RoundTrip, GoDatOneSevenGivesBlueOnWhiteOnTheTerminal)
{
    ASSERT_TRUE(fs::exists(quilmar)) << "build quilmar first";
    PagerRun run;
    // Written before the session starts, so the pager finds it at its first look. The 1 and 7 must
    // appear as terminal colours 4 and 7.
    std::ofstream(run.workDir.path() / "GO.DAT", std::ios::binary) << "1,7\r\n";
    writeProgram(run.programs.path() / "tavrin", standIn);
    PtySession session(run.launch);
    ASSERT_TRUE(session.waitUntil([&] { return showsPage(session, pageOneStart, 19); }));
    allCellsIn(session, terminalBlue, terminalWhite);
    session.type("\r");
    ASSERT_TRUE(session.waitUntil([&] { return showsPage(session, pageTwoStart, 11); }));
    allCellsIn(session, terminalBlue, terminalWhite);
    session.type("m\r");
    ASSERT_TRUE(session.waitForText(11, 1, "STAND-IN READY"));
    EXPECT_EQ(session.textAt(10, 32, 15), "Loading Program");
    // The whole of row 10 must keep the page's colours, including the cells beside the message.
    for (int column = 1; column <= 80; ++column) {
        const ScreenCell cell = session.cell(10, column);
        EXPECT_EQ(cell.foreground, terminalBlue) << column;
        EXPECT_EQ(cell.background, terminalWhite) << column;
    }
}

TEST(RoundTrip, WithoutTheDrillThePagerShowsPageOneAgain)
{
    ASSERT_TRUE(fs::exists(quilmar)) << "build quilmar first";
    PagerRun run;
    PtySession session(run.launch);
    ASSERT_TRUE(session.waitUntil([&] { return showsPage(session, pageOneStart, 19); }));
    session.type("M\r");
    // The typed M goes with the redrawn page.
    ASSERT_TRUE(session.waitUntil([&] {
        // The page was already there before M was typed, so its text alone proves nothing. A blank
        // at column 73, where the M was typed, and the loading message in the output show that the
        // pager tried, failed and drew the page again.
        return showsPage(session, pageOneStart, 19) && session.textAt(19, 73, 1) == " " &&
               session.output().find("Loading Program") != std::string::npos;
    }));
    session.type("x\r");
    const auto exit = session.waitExit(2s);
    ASSERT_TRUE(exit.has_value());
    ASSERT_TRUE(WIFEXITED(exit->status));
    EXPECT_EQ(WEXITSTATUS(exit->status), 0);
    EXPECT_TRUE(sameModes(session.slaveModes(), session.modesBeforeStart()));
}

TEST(RoundTrip, ThePagerWithoutATerminalSaysSoAndExitsWithTwo)
{
    ASSERT_TRUE(fs::exists(quilmar)) << "build quilmar first";
    PagerRun run;
    const TempDir captures;
    // Output still goes to the terminal in this test, so the zero byte count at the end shows that
    // the pager drew nothing before it gave up.
    run.launch.standardInput = "/dev/null";
    run.launch.standardError = captures.path() / "stderr";
    PtySession session(run.launch);
    const auto exit = session.waitExit(2s);
    ASSERT_TRUE(exit.has_value());
    ASSERT_TRUE(WIFEXITED(exit->status));
    EXPECT_EQ(WEXITSTATUS(exit->status), 2);
    const std::string errors = fileText(captures.path() / "stderr");
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_TRUE(errors.starts_with("quilmar: ")) << errors;
    EXPECT_EQ(session.bytesRead(), 0u);
}

TEST(RoundTrip, XInThePagerLeavesThePageOnTheTerminalsOwnScreen)
{
    ASSERT_TRUE(fs::exists(quilmar)) << "build quilmar first";
    PagerRun run;
    PtySession session(run.launch);
    ASSERT_TRUE(session.waitUntil([&] { return showsPage(session, pageOneStart, 19); }));
    session.type("x\r");
    ASSERT_TRUE(expectEndsAsX(session, 1s).has_value());
    // The emulator keeps the normal and the alternate screen apart. Finding the page after the
    // switch back means that the pager put it on the normal screen too, where the user can go on
    // reading it.
    EXPECT_FALSE(session.alternateScreen());
    EXPECT_TRUE(session.rowText(1).starts_with(pageOneStart)) << session.rowText(1);
    EXPECT_TRUE(session.rowText(19).find("Enter X or M or Press ENTER to Continue") !=
                std::string::npos)
        << session.rowText(19);
}

}  // namespace vek::realterm
