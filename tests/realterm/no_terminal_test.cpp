/*
 * Runs the drill eight times, each time with one thing wrong about its terminal or locale, and
 * checks how it gives up. Each case turns its table row into launch settings, starts a session in
 * a fresh folder and waits up to a second for the exit. The status, the captured stderr, the
 * terminal's output and the work folder are then checked in turn.
 */
#include "realterm/drill_run.hpp"
#include "support/folder_names.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string_view>
#include <sys/wait.h>

namespace vek::realterm {

// Started where it cannot draw, the drill says so in one line on stderr, exits
// with 2 and writes nothing else anywhere.
TEST(NoTerminal, OneLineOnStderrAndStatusTwo)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::optional<std::string>>> environment;
        bool inputFromNull;
        bool outputToFile;
        std::string_view says = "";  // a part of the line
    };
    // The two cases that remove LC_ALL need to, because the session sets it to C.UTF-8 by default
    // and that would override LANG and LC_CTYPE.
    const Case cases[] = {
        {"stdin from /dev/null", {}, true, false},
        {"stdout to a file", {}, false, true},
        {"TERM unset", {{"TERM", std::nullopt}}, false, false},
        {"TERM dumb", {{"TERM", "dumb"}}, false, false},
        {"TERM unknown", {{"TERM", "no-such-terminal"}}, false, false},
        {"locale not UTF-8", {{"LC_ALL", "C"}}, false, false, "set LC_ALL=C.UTF-8"},
        // Named but not installed: an ssh login forwards the other machine's.
        {"locale missing",
         {{"LC_ALL", std::nullopt}, {"LANG", "xx_YY.UTF-8"}},
         false,
         false,
         "LANG=xx_YY.UTF-8 is not installed here: set LC_ALL=C.UTF-8"},
        {"no such locale",
         {{"LC_ALL", std::nullopt}, {"LC_CTYPE", "UTF-8"}},
         false,
         false,
         "LC_CTYPE=UTF-8 is not installed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrillRun run;
        const TempDir captures;
        run.launch.environment = c.environment;
        // With stderr in a file, a byte count of zero on the terminal shows that nothing was drawn
        // there.
        run.launch.standardError = captures.path() / "stderr";
        if (c.inputFromNull) run.launch.standardInput = "/dev/null";
        if (c.outputToFile) run.launch.standardOutput = captures.path() / "stdout";

        PtySession session(run.launch);
        const auto exit = session.waitExit(1s);
        ASSERT_TRUE(exit.has_value());
        ASSERT_TRUE(WIFEXITED(exit->status));
        EXPECT_EQ(WEXITSTATUS(exit->status), 2);
        const std::string errors = fileText(captures.path() / "stderr");
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_EQ(errors.back(), '\n');
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
        EXPECT_EQ(session.bytesRead(), 0u);
        if (c.outputToFile) {
            EXPECT_EQ(fileText(captures.path() / "stdout"), "");
        }
        // The settings file must be there alone and unchanged, so a refused start leaves no trace.
        EXPECT_EQ(test::namesIn(run.workDir.path()), std::vector<std::string>{"Vek.dat"});
        EXPECT_EQ(fileText(run.workDir.path() / "Vek.dat"), usualSettings);
    }
}

}  // namespace vek::realterm
