#include "realterm/drill_run.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vek::realterm {

namespace {

std::vector<ScreenCell> picture(const PtySession& session)
{
    std::vector<ScreenCell> cells;
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
            cells.push_back(session.cell(row, column));
    return cells;
}

// A continue draws every cell of the drill's screen again from scratch: what
// the terminal showed before, built from only the cells that changed frame
// by frame, must be the same picture.
void expectSameAfterAWholeRedraw(PtySession& session)
{
    session.drain(100ms);
    const std::vector<ScreenCell> built = picture(session);
    const std::size_t before = session.bytesRead();
    session.sendSignal(SIGCONT);
    ASSERT_TRUE(session.waitUntil([&] { return session.bytesRead() > before; }));
    session.drain(100ms);
    const std::vector<ScreenCell> redrawn = picture(session);
    for (std::size_t i = 0; i < built.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i / 80 + 1) + " column " + std::to_string(i % 80 + 1));
        ASSERT_EQ(built[i].character, redrawn[i].character);
        ASSERT_EQ(built[i].foreground, redrawn[i].foreground);
        ASSERT_EQ(built[i].background, redrawn[i].background);
    }
}

}  // namespace

// The terminal gets only the cells that changed since the last frame (the first
// frame: only those that are not blank), through the title, the menu, a wrong
// answer's correction, a praise in 40 columns and back to 80.
TEST(Redraw, TheChangedCellsAloneBuildTheWholeScreen)
{
    const DrillRun run;
    run.writeFile("Vek.dat", "7,0,1,33,\"E\"\r\n");
    std::string unit = "the pupil\r\nl'\x82l\x8ave\r\nlay-lev\r\nthe house\r\nla maison\r\nlah\r\n";
    for (int item = 3; item <= 20; ++item)
        unit += "item " + std::to_string(item) + "\r\nB\r\nC\r\n";
    run.writeFile("FR3.DAT", unit);
    PtySession session(run.launch);

    ASSERT_TRUE(session.waitUntil([&] { return showsTitleScreen(session); }));
    expectSameAfterAWholeRedraw(session);
    session.type("\r");
    ASSERT_TRUE(session.waitUntil([&] { return showsMainMenu(session); }));
    expectSameAfterAWholeRedraw(session);
    session.type("1\r");
    ASSERT_TRUE(session.waitForText(5, 27, "Veltoring French Structure"));
    session.type("\r");
    ASSERT_TRUE(session.waitForText(18, 31, "Select Unit by Number"));
    expectSameAfterAWholeRedraw(session);
    session.type("3\r");
    ASSERT_TRUE(session.waitForText(11, 1, "the pupil"));
    expectSameAfterAWholeRedraw(session);
    session.type("wrong\r");
    ASSERT_TRUE(session.waitForText(24, 23, "Enter R or S or Press Enter to Continue"));
    expectSameAfterAWholeRedraw(session);
    session.type("\r");
    ASSERT_TRUE(session.waitForText(11, 1, "the house"));
    session.type("la maison\r");
    ASSERT_TRUE(session.waitForText(11, 1, "item 3 "));
    expectSameAfterAWholeRedraw(session);
    session.type("B\r");
    ASSERT_TRUE(session.waitForText(11, 1, "item 4 "));
    expectSameAfterAWholeRedraw(session);
}

}  // namespace vek::realterm
