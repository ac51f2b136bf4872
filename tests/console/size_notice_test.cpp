/*
 * Checks the notice shown when a terminal is too small: its text is broken into rows for a given
 * number of rows and columns. Two tests cover the layout, first with fixed small sizes and then
 * with a sweep of widths that puts the text together again. The third takes the host from two
 * strings through terminalHostFrom and checks that the advice at the end of the notice suits it.
 */
#include "console/size_notice.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace vek {
namespace {

TEST(SizeNotice, WrapsAtBlanksAndCutsWhatDoesNotFit)
{
    struct Case {
        int rows;
        int columns;
        std::vector<std::string> shown;
    };
    // "VEK needs a terminal" is exactly 20 characters, so a row may be filled to its last column.
    // With 8 columns "VEK needs" would take 9, so the break comes after "VEK".
    const Case cases[] = {
        {2, 20, {"VEK needs a terminal", "of 80 x 25; this one"}},  // the rest is cut
        {3, 8, {"VEK", "needs a", "terminal"}},
        {1, 2, {"VE"}},  // a word longer than the row is cut
        {0, 40, {}},
        {10, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        EXPECT_EQ(sizeNoticeRows(c.rows, c.columns), c.shown);
    }
}

TEST(SizeNotice, EveryRowFitsAndNoWordIsLostWhereThereIsRoom)
{
    for (int columns = 16; columns <= 79; ++columns) {
        SCOPED_TRACE(columns);
        const auto rows = sizeNoticeRows(25, columns);
        std::string joined;
        for (const auto& row : rows) {
            EXPECT_LE(std::ssize(row), columns);
            // The blank lost at each break is put back, so the result equals the unbroken text
            // whatever the width.
            joined += (joined.empty() ? "" : " ") + row;
        }
        EXPECT_EQ(joined, "VEK needs a terminal of 80 x 25; this one is " +
                              std::to_string(columns) +
                              " x 25. Make it larger, or press Ctrl-C to leave. Drag a corner of "
                              "the window, or use the terminal's menu.");
    }
}

// A multiplexer's pane takes no request to grow: the notice names its keys.
TEST(SizeNotice, SaysHowToGrowWhereTheDrillRuns)
{
    struct Case {
        const char* tmux;
        const char* screen;
        TerminalHost host;
        std::string_view named;
    };
    // An empty string counts as unset, and when both are set tmux wins.
    const Case cases[] = {
        {nullptr, nullptr, TerminalHost::Plain, "Drag a corner of the window"},
        {"", "", TerminalHost::Plain, "Drag a corner of the window"},
        {"/tmp/tmux-0/default,123,0", nullptr, TerminalHost::Tmux, "Ctrl-B z zooms the pane"},
        {nullptr, "123.pts-0.host", TerminalHost::Screen, "press Ctrl-A and type :height 25"},
        {"/tmp/tmux-0/default,123,0", "123.pts-0.host", TerminalHost::Tmux, "In tmux"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        const TerminalHost host = terminalHostFrom(c.tmux, c.screen);
        EXPECT_EQ(host, c.host);
        std::string joined;
        // One row short of 25, at full width. The blank after each row lets a phrase match even
        // where a break falls inside it.
        for (const auto& row : sizeNoticeRows(24, 80, host))
            joined += row + " ";
        EXPECT_TRUE(joined.starts_with("VEK needs a terminal of 80 x 25; this one is 80 x 24. "
                                       "Make it larger, or press Ctrl-C to leave. "))
            << joined;
        EXPECT_NE(joined.find(c.named), std::string::npos) << joined;
    }
}

}  // namespace
}  // namespace vek
