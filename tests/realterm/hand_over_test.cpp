/*
 * Checks how tavrin passes the terminal to its sibling program quilmar, and what it shows when
 * there is none. Shell scripts play the sibling, and tavrin is copied to a folder apart from the
 * working directory, so that a test decides which of the two folders holds a quilmar.
 */
#include "realterm/drill_run.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace vek::realterm {

namespace {

namespace fs = std::filesystem;

// Waits for a line so the test can look at the terminal meanwhile, then becomes the tavrin beside
// it. With exec the process keeps its number, so session.pid() still names the running program.
constexpr std::string_view standIn = "#!/bin/sh\n"
                                     "printf 'STAND-IN READY\\n'\n"
                                     "read answer\n"
                                     "exec \"$(dirname \"$0\")/tavrin\"\n";
constexpr std::string_view decoy = "#!/bin/sh\nprintf 'DECOY RAN\\n'\nsleep 5\n";

void writeProgram(const fs::path& path, std::string_view text)
{
    // The temporary stream closes the file at the end of this statement; Linux refuses to execute
    // a file that is still open for writing.
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

// A copy of tavrin in a folder of its own, away from the working directory.
struct HandOverRun : DrillRun {
    TempDir programs;
    HandOverRun()
    {
        fs::copy_file(VEK_TAVRIN, programs.path() / "tavrin");
        // Overrides the path set by the DrillRun constructor, which has already run.
        launch.program = programs.path() / "tavrin";
    }
};

}  // namespace

TEST(HandOver, LoadingScreenThenTheSiblingOnTheSameTerminalAndBackAgain)
{
    HandOverRun run;
    writeProgram(run.programs.path() / "quilmar", standIn);
    PtySession session(run.launch);
    ASSERT_TRUE(reachMainMenu(session));

    session.type("2\r");
    ASSERT_TRUE(session.waitForText(11, 1, "STAND-IN READY"));
    // The picture was left as it stood, and the sibling got the modes of our start.
    EXPECT_EQ(session.textAt(10, 30, 15), "LOADING PROGRAM");
    EXPECT_TRUE(session.alternateScreen());
    EXPECT_TRUE(sameModes(session.slaveModes(), session.modesBeforeStart()));

    session.type("\r");
    ASSERT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }));
    // A descriptor left open across the hand-over would appear here as a fourth name.
    EXPECT_EQ(openDescriptors(session.pid()), (std::vector<std::string>{"0", "1", "2"}));
    session.type("x\r");
    expectEndsAsX(session, 1s);
}

TEST(HandOver, MissingSiblingGivesTheNotFoundScreenAndThenTheMenu)
{
    HandOverRun run;
    // One in the working directory does not count.
    writeProgram(run.workDir.path() / "quilmar", decoy);
    PtySession session(run.launch);
    ASSERT_TRUE(reachMainMenu(session));

    session.type("2\r");
    ASSERT_TRUE(
        session.waitForText(10, 15, "The Selected File was not Found, Press ENTER to Continue  "));
    session.type("\r");
    EXPECT_TRUE(session.waitUntil([&] { return showsMainMenu(session); }));
    // The menu could come up even after the decoy had run, so its text is looked for as well.
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(session.rowText(row).find("DECOY"), std::string::npos);
}

}  // namespace vek::realterm
