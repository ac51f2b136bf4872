#include "realterm/drill_run.hpp"

#include <gtest/gtest.h>

namespace vek::realterm {

namespace {

constexpr std::string_view notice = "VEK needs a terminal of 80 x 25";

}  // namespace

TEST(Resize, TooSmallShowsTheNoticeThenTheScreenComesBack)
{
    const DrillRun run;
    PtySession session(run.launch);
    ASSERT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }));

    struct Case {
        int rows;
        int columns;
        std::string told;
    };
    const Case cases[] = {{25, 79, "79 x 25."}, {24, 80, "80 x 24."}, {10, 60, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        session.resize(c.rows, c.columns);
        const std::string expected = std::string(notice) + "; this one is " + c.told;
        const std::string shown =
            expected.substr(0, std::min<std::size_t>(expected.size(), c.columns));
        EXPECT_TRUE(session.waitForText(1, 1, c.told.empty() ? std::string(notice) : shown));
        // Typed blind while the notice stands, X would end the drill: it is ignored.
        const std::size_t before = session.bytesTakenIn();
        session.type("x\r");
        ASSERT_TRUE(session.waitUntil([&] { return session.bytesTakenIn() >= before + 2; }));
        session.resize(25, 80);
        ASSERT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }));
        EXPECT_EQ(session.textAt(1, 1, 80), std::string(80, ' '));
        EXPECT_EQ(session.cursor(), std::make_pair(17, 54));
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
    for (int row = 1; row <= 30; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(session.textAt(row, 81, 20), std::string(20, ' '));
    }
    EXPECT_EQ(session.textAt(26, 1, 80), std::string(80, ' '));
    session.type("\r");
    EXPECT_TRUE(session.waitUntil([&] { return showsMainMenu(session); }));
}

}  // namespace vek::realterm
