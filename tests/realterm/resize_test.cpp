/*
 * Checks what the drill shows when the terminal is smaller than 80 x 25 and how it recovers. The
 * tests change the size through the session, which resizes the emulator and lets the kernel tell
 * the program, then wait for the exact notice or the title screen. Some start too small and others
 * shrink a running drill, because asking the terminal to grow belongs to the start alone.
 */
#include "realterm/drill_run.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vek::realterm {

namespace {

constexpr std::string_view notice = "VEK needs a terminal of 80 x 25";

// Compares from row 1 down and looks at no more cells than each expected text has. Bytes can stand
// for cells here because the expected texts are plain ASCII.
bool showsRows(const PtySession& session, const std::vector<std::string>& rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        if (session.textAt(row, 1, rows[i].size()) != rows[i]) return false;
    }
    return true;
}

}  // namespace

TEST(Resize, TooSmallShowsTheWholeNoticeThenTheScreenComesBack)
{
    const DrillRun run;
    PtySession session(run.launch);
    ASSERT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }));

    struct Case {
        int rows;
        int columns;
        std::vector<std::string> shown;
    };
    // Rows come first here, but the notice names columns first: {25, 79} reads "79 x 25". In 20
    // columns the words wrap at the full width, as "VEK needs a terminal" is exactly 20 characters
    // long.
    const Case cases[] = {
        {25,
         79,
         {"VEK needs a terminal of 80 x 25; this one is 79 x 25. Make it larger, or press",
          "Ctrl-C to leave."}},
        {24,
         80,
         {"VEK needs a terminal of 80 x 25; this one is 80 x 24. Make it larger, or press",
          "Ctrl-C to leave."}},
        {5,
         20,
         {"VEK needs a terminal", "of 80 x 25; this one", "is 20 x 5. Make it", "larger, or press",
          "Ctrl-C to leave."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        session.resize(c.rows, c.columns);
        EXPECT_TRUE(session.waitUntil([&] { return showsRows(session, c.shown); }))
            << session.rowText(1) << "\n"
            << session.rowText(2);
        // Typed blind, an answer would answer a prompt no one can see: it is dropped.
        const std::size_t before = session.bytesTakenIn();
        session.type("a\r");
        // Both bytes must have been read before the terminal grows again. Otherwise they could
        // still be waiting and reach the title's prompt after all.
        ASSERT_TRUE(session.waitUntil([&] { return session.bytesTakenIn() >= before + 2; }));
        session.resize(25, 80);
        ASSERT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }));
        // Row 1 held the notice, so blanks show that it was wiped. The cursor at its place in the
        // prompt shows that the dropped key left nothing there.
        EXPECT_EQ(session.textAt(1, 1, 80), std::string(80, ' '));
        EXPECT_EQ(session.cursor(), std::make_pair(17, 54));
    }
}

TEST(Resize, XAndEnterUnderTheNoticeLeaveAsXDoes)
{
    DrillRun run;
    run.launch.rows = 10;
    run.launch.columns = 40;
    PtySession session(run.launch);
    // In 40 columns the first row ends after "this", at column 37; " one" would need 41.
    ASSERT_TRUE(session.waitForText(1, 1, "VEK needs a terminal of 80 x 25; this"));
    session.type("x\r");
    expectEndsAsX(session, 1s);
}

// Terminals that take the standard request grow to 80 x 25 before a notice is
// ever drawn; a terminal large enough is never asked.
TEST(Resize, AtTheStartATooSmallTerminalIsAskedToGrow)
{
    // Rows stand before columns in this sequence: 25, then 80.
    const std::string request = "\x1b[8;25;80t";
    {
        DrillRun run;
        run.launch.rows = 24;
        PtySession session(run.launch);
        ASSERT_TRUE(
            session.waitUntil([&] { return session.output().find(request) != std::string::npos; }));
        // Nothing in the session acts on the request, so the test plays the terminal that grants
        // it.
        session.resize(25, 80);
        ASSERT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }));
        // The whole output is searched, not the screen, to catch a notice that was drawn and wiped
        // again.
        EXPECT_EQ(session.output().find(notice), std::string::npos);
    }
    {
        const DrillRun run;
        PtySession session(run.launch);
        ASSERT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }));
        EXPECT_EQ(session.output().find(request), std::string::npos);
    }
}

// At the usual 80 x 24 inside tmux or screen, which take no request to grow,
// the notice says which keys make the pane larger; and once it is, the title.
TEST(Resize, At80By24InAMultiplexerTheNoticeNamesItsKeys)
{
    struct Case {
        std::string variable;
        std::string value;
        std::vector<std::string> shown;
    };
    // tmux sets TMUX and screen sets STY for the programs inside them. The variable alone stands
    // in for the multiplexer here; none is running.
    const Case cases[] = {
        {"TMUX",
         "/tmp/tmux-0/default,4242,0",
         {"VEK needs a terminal of 80 x 25; this one is 80 x 24. Make it larger, or press",
          "Ctrl-C to leave. In tmux, Ctrl-B z zooms the pane to the whole window, Ctrl-B",
          ":resize-pane -x 80 -y 25 grows it, and Ctrl-B :set status off gives the status",
          "line's row back."}},
        {"STY",
         "4242.pts-0.host",
         {"VEK needs a terminal of 80 x 25; this one is 80 x 24. Make it larger, or press",
          "Ctrl-C to leave. In screen, press Ctrl-A and type :height 25 to grow the window,",
          "or make the terminal larger and press Ctrl-A F to fit the window to it."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        DrillRun run;
        run.launch.rows = 24;
        // Added to the environment changes that the run already has, not put in their place.
        run.launch.environment.emplace_back(c.variable, c.value);
        PtySession session(run.launch);
        EXPECT_TRUE(session.waitUntil([&] { return showsRows(session, c.shown); }))
            << session.rowText(1) << "\n"
            << session.rowText(2) << "\n"
            << session.rowText(3);
        session.resize(25, 80);
        ASSERT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }));
    }
}

TEST(Resize, ALargerTerminalHoldsTheScreenAtTheTopLeft)
{
    DrillRun run;
    run.launch.rows = 20;
    run.launch.columns = 60;
    PtySession session(run.launch);
    ASSERT_TRUE(session.waitForText(1, 1, notice));
    session.resize(30, 100);
    ASSERT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }));
    // Columns 81 to 100 must be blank in all 30 rows, so neither the notice nor the title spills
    // to the right. Row 26 is checked below for the same reason.
    for (int row = 1; row <= 30; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(session.textAt(row, 81, 20), std::string(20, ' '));
    }
    EXPECT_EQ(session.textAt(26, 1, 80), std::string(80, ' '));
    // The drill must still take keys in the larger terminal, not just draw there.
    session.type("\r");
    EXPECT_TRUE(session.waitUntil([&] { return showsMainMenu(session); }));
}

}  // namespace vek::realterm
