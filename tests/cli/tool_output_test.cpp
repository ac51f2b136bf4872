/*
 * Pins how output is made harmless to a terminal: a line is collected, its controls are replaced,
 * and it goes out in one piece when the OutputLine is destroyed. Commands are then run with
 * controls in a file and in typed arguments.
 */
#include "cli/tool_output.hpp"
#include "cli_fixture.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace vek::test {
namespace {

TEST(OutputLine, IsWrittenWholeAndSafeWhenItEnds)
{
    std::ostringstream stream;
    const OutputStream out(stream);
    {
        // The inner scope ends the line's life, and that is what writes it.
        OutputLine line = out.line();
        line << "list.txt:" << 3 << ": \x1B[2Jforged\r\nvek: done";
        EXPECT_EQ(stream.str(), "") << "nothing goes out before the line is whole";
    }
    // A line given nothing is still a line; it makes the second of the two line ends expected
    // below.
    out.line();
    out.line() << std::string(longestOutputLine + 1, 'x');
    // text() keeps its line ends, which line() would show as ^J.
    out.text("usage: vek\n  more\n");
    EXPECT_EQ(stream.str(), "list.txt:3: ^[[2Jforged^M^Jvek: done\n\n" +
                                std::string(longestOutputLine, 'x') + "...\nusage: vek\n  more\n");
}

using ToolOutputTest = CliTest;

// A message that quotes a character of the file, and a typed argument, are
// made safe where the line is written, whatever built them.
TEST_F(ToolOutputTest, NoCommandPassesAControlOn)
{
    workDir.writeFile("list.txt", "un\tone\ndeux\xC2\x9B\ttwo\n");
    EXPECT_EQ(run({"import", "list.txt", "21"}), 1);
    EXPECT_EQ(err.str(),
              "vek: list.txt:2: U+009B cannot be written in a unit file (\"<U+009B>\")\n");
    EXPECT_EQ(run({"progress", "1\x1B[2J"}), 1);
    EXPECT_EQ(err.str(),
              "vek: progress: no unit file FR1^[[2J.DAT here and no pass of it in the log\n");
    EXPECT_EQ(run({"\x1B]0;owned\a"}), 2);
    EXPECT_TRUE(err.str().starts_with("vek: unknown command '^[]0;owned^G'")) << err.str();
}

}  // namespace
}  // namespace vek::test
