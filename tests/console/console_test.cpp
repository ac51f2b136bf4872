#include "console/console.hpp"
#include "console/run_failure.hpp"
#include "support/failure_of.hpp"
#include "support/screen_rows.hpp"
#include "support/temp_work_dir.hpp"
#include "support/test_console.hpp"

#include <gtest/gtest.h>

namespace vek {
namespace {

using test::failureOf;
using test::trimmed;

class ConsoleTest : public ::testing::Test {
  protected:
    test::TempWorkDir workDir;
    test::TestConsole console;
};

TEST_F(ConsoleTest, PromptRepliesAreTrimmedAndQuotesAndCommasFollowTheRules)
{
    struct Case {
        std::string_view typed;
        std::string_view reply;
    };
    // Quotes count only at the start of a reply: they protect blanks and commas, may be left open,
    // and whatever follows the closing quote is dropped, so "ab"cd gives ab. In a"b the quote is
    // an ordinary character.
    const Case cases[] = {
        {"  ", ""},           {" 7 ", "7"},       {"x", "x"},
        {"\"a, b\"", "a, b"}, {"\" x \"", " x "}, {"\"open, end", "open, end"},
        {"\"ab\"cd", "ab"},   {"a\"b", "a\"b"},   {std::string_view("\xe9t\x82", 3), "\xe9t\x82"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed));
        console.typeLines({c.typed});
        EXPECT_EQ(console.promptInput("", false), c.reply);
    }
}

// Each refused reply uses two rows, its own and the message: rows 5 to 8 for two refusals. The
// accepted one stands on row 9 and leaves the cursor on row 10.
TEST_F(ConsoleTest, ACommaOutsideQuotesAsksAgainBelowRedoFromStart)
{
    console.locate(5, 1);
    console.typeLines({"1,2", "\"a\",b", "ok"});
    EXPECT_EQ(console.promptInput("Name", true), "ok");
    const auto& screen = console.screen();
    EXPECT_EQ(trimmed(screen.rowText(5)), "Name? 1,2");
    EXPECT_EQ(trimmed(screen.rowText(6)), "Redo from start");
    EXPECT_EQ(trimmed(screen.rowText(7)), "Name? \"a\",b");
    EXPECT_EQ(trimmed(screen.rowText(8)), "Redo from start");
    EXPECT_EQ(trimmed(screen.rowText(9)), "Name? ok");
    EXPECT_EQ(screen.cursorRow(), 10);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(ConsoleTest, LineInputKeepsTheLineExactly)
{
    console.typeLines({"  le chat, \"noir\"  "});
    EXPECT_EQ(console.lineInput(), "  le chat, \"noir\"  ");
}

TEST_F(ConsoleTest, TypedLinesAreEchoedEditedAndBounded)
{
    console.locate(14, 1);
    // Three backspaces turn chien into ch, and the rest makes it chat.
    console.terminal.type("chien\b\b\bat\n");
    EXPECT_EQ(console.lineInput(), "chat");
    EXPECT_EQ(trimmed(console.screen().rowText(14)), "chat");

    // Characters beyond the 255th are ignored, and Enter still ends the line.
    console.terminal.type(std::string(300, 'a') + "\n");
    EXPECT_EQ(console.lineInput(), std::string(255, 'a'));

    // Backspace never eats into the prompt.
    console.locate(20, 1);
    console.terminal.type("\b\b\bz\n");
    EXPECT_EQ(console.promptInput("Go ", false), "z");
    EXPECT_EQ(trimmed(console.screen().rowText(20)), "Go z");
}

// A full row already moves the cursor on, so the line's end must not move it again: from row 3 to
// 4, then from 4 to 5.
TEST_F(ConsoleTest, ALineThatFillsTheRowLeavesNoEmptyRow)
{
    console.locate(3, 1);
    console.typeLines({std::string(80, 'q')});
    console.lineInput();
    EXPECT_EQ(console.screen().cursorRow(), 4);
    console.printLine(std::string(80, 'r'));
    EXPECT_EQ(console.screen().cursorRow(), 5);
}

// No keys are queued, so the prompt meets the end of input at once. The screen last shown must be
// empty again.
TEST_F(ConsoleTest, TheEndOfInputEndsTheProgramAsXDoes)
{
    console.printLine("something");
    EXPECT_THROW(console.promptInput("", false), LeaveProgram);
    EXPECT_EQ(trimmed(console.terminal.lastShown.rowText(1)), "");
}

// The blank before 0 stands where a minus sign would, and another blank follows the number. The
// flag chooses whether the line ends: -3 starts on row 2, and the bar lands right behind its
// field.
TEST_F(ConsoleTest, NumbersPrintAsFields)
{
    console.printNumber(0, true);
    console.printNumber(-3, false);
    console.printText("|");
    EXPECT_EQ(console.screen().rowText(1).substr(0, 3), " 0 ");
    EXPECT_EQ(console.screen().rowText(2).substr(0, 4), "-3 |");
}

TEST_F(ConsoleTest, ColoursAndPlacesOutsideTheScreenAreFailures)
{
    console.setColors(1, 7);
    console.printText("a");
    EXPECT_EQ(console.screen().cellAt(1, 1), (Cell{'a', 1, 7}));
    // Besides values outside 0 to 7, a fraction is refused, and so is a number too large for an
    // int, which has to be caught before it is converted.
    const std::pair<float, float> refused[] = {{8, 0}, {-1, 0}, {0, 8}, {1.5f, 0}, {0, 1e30f}};
    for (const auto& colours : refused) {
        SCOPED_TRACE(std::to_string(colours.first) + " on " + std::to_string(colours.second));
        EXPECT_EQ(failureOf([&] { console.setColors(colours.first, colours.second); }),
                  FailureKind::Other);
    }
    EXPECT_THROW(console.locate(26, 1), RunFailure);
    console.setWidth(40);
    // Column 41 is refused because the limit follows the current width, now 40.
    EXPECT_THROW(console.locate(1, 41), RunFailure);
}

TEST_F(ConsoleTest, TonesAndPausesReachTheirBackends)
{
    console.playTone(523, 4.5f);
    console.pause(2500);
    EXPECT_EQ(console.speaker.tones, (std::vector<test::Tone>{{523, 4.5f}}));
    EXPECT_EQ(console.pauser.pauses, (std::vector<double>{2500}));
    EXPECT_THROW(console.playTone(523, -1), RunFailure);
}

// Whatever was typed while a pause or a melody ran is the terminal's to drop:
// the console lets it keep up during every wait that is one, and at its end.
TEST_F(ConsoleTest, PausesAndTonesLetTheTerminalKeepUpButAnEmptyPauseDoesNot)
{
    console.pause(0);
    console.pause(-3);
    EXPECT_EQ(console.terminal.waitsKeptUp, 0);
    console.pause(2500);
    EXPECT_EQ(console.terminal.waitsKeptUp, 1);
    console.playTone(523, 4.5f);
    console.playTone(659, 4.5f);
    console.endMelody();
    // One for the pause, one for each tone and one for the end of the melody.
    EXPECT_EQ(console.terminal.waitsKeptUp, 4);
}

TEST_F(ConsoleTest, ARefusedKeyRingsTheBellAndPutsNothingInTheLine)
{
    console.terminal.keys.push_back({KeyEvent::Kind::Character, 'o'});
    console.terminal.keys.push_back({KeyEvent::Kind::Refused, 0});
    console.terminal.keys.push_back({KeyEvent::Kind::Character, 'k'});
    console.terminal.keys.push_back({KeyEvent::Kind::Enter, 0});
    EXPECT_EQ(console.lineInput(), "ok");
    EXPECT_EQ(console.terminal.bells, 1);
    EXPECT_EQ(trimmed(console.screen().rowText(1)), "ok");
}

// The terminal is handed over only for a program that exists, so after a failure the console still
// has its screen. The launcher's exception marks the point where the other program would take
// over.
TEST_F(ConsoleTest, AMissingProgramIsNotFoundAndTheProgramGoesOn)
{
    EXPECT_EQ(failureOf([&] { console.runProgram("QUILMAR"); }), FailureKind::NotFound);
    EXPECT_EQ(console.terminal.handOvers, 0);

    console.launcher.programs.insert("QUILMAR");
    EXPECT_THROW(console.runProgram("QUILMAR"), test::ProgramStarted);
    EXPECT_EQ(console.terminal.handOvers, 1);
}

}  // namespace
}  // namespace vek
