#include "console/console.hpp"
#include "support/screen_rows.hpp"
#include "support/test_console.hpp"

#include <gtest/gtest.h>
#include <string>

namespace vek {
namespace {

using test::trimmed;

// Keys as a terminal sends them.
constexpr std::string_view left = "\x1b[D";
constexpr std::string_view right = "\x1b[C";
constexpr std::string_view home = "\x1b[H";
constexpr std::string_view end = "\x1bOF";
constexpr std::string_view del = "\x1b[3~";
constexpr std::string_view ctrlA = "\x01";
constexpr std::string_view ctrlE = "\x05";
constexpr std::string_view ctrlU = "\x15";
constexpr std::string_view ctrlW = "\x17";

std::string keys(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (const auto part : parts)
        text += part;
    return text;
}

std::string times(int count, std::string_view key)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += key;
    return text;
}

TEST(LineEditor, TheKeysMoveAndEraseWithinTheLineAndTheEchoFollows)
{
    struct Case {
        std::string_view name;
        std::string sent;
        std::string line;
    };
    const Case cases[] = {
        {"a letter put in", keys({"bonjur", left, left, "o"}), "bonjour"},
        {"Home and End", keys({"our", home, "j", end, "s"}), "jours"},
        {"Ctrl-A and Ctrl-E", keys({"eau", ctrlA, "l'", ctrlE, "x"}), "l'eaux"},
        {"Delete under the cursor", keys({"abcd", home, del, end, del}), "bcd"},
        {"backspace in the middle", keys({"abxc", left, "\x7f"}), "abc"},
        {"Ctrl-U erases the whole line", keys({"le chien", left, left, ctrlU, "le chat"}),
         "le chat"},
        {"Ctrl-W erases the word before", keys({"le petit chat", ctrlW, "chien"}),
         "le petit chien"},
        {"Ctrl-W takes the blanks after it too", keys({"le chat  ", ctrlW}), "le "},
        {"Ctrl-W within the line", keys({"un grand chat", times(5, left), ctrlW}), "un  chat"},
        {"nothing before the start or past the end",
         keys({left, home, "\x7f", "ab", right, del, "c"}), "abc"},
        {"Right back to the end", keys({"abc", home, right, right, right, right, "d"}), "abcd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestConsole console;
        console.locate(10, 1);
        console.printText("Go ");
        console.terminal.typeSent(c.sent + "\r");
        EXPECT_EQ(console.lineInput(), c.line);
        // Drawn as if typed straight: no leftover letter, the cursor where
        // ENTER leaves it, nothing noted as left out.
        EXPECT_EQ(console.screen().rowText(10),
                  "Go " + c.line + std::string(77 - c.line.size(), ' '));
        EXPECT_EQ(console.screen().cursorRow(), 11);
        EXPECT_EQ(console.screen().cursorColumn(), 1);
        EXPECT_TRUE(console.typingNotes().empty());
    }
}

TEST(LineEditor, TheCursorStandsWhereTheNextLetterGoes)
{
    struct Case {
        std::string sent;
        int row;
        int column;
    };
    // "Go " at row 10, column 75: the line begins at column 78 and its fourth
    // letter wraps to row 11.
    const Case cases[] = {
        {"abcdef", 11, 4},
        {keys({"abcdef", left, left}), 11, 2},
        {keys({"abcdef", home}), 10, 78},
        {keys({"abcdef", home, right, right, right}), 11, 1},
        {keys({"abcdef", ctrlA, ctrlE}), 11, 4},
        {keys({"abcdef", left, ctrlW}), 10, 78},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        test::TestConsole console;
        console.locate(10, 75);
        console.printText("Go ");
        console.terminal.typeSent(c.sent + "\r");
        console.lineInput();
        const VirtualScreen& beforeEnter = console.screenAtEnter(0);
        EXPECT_EQ(beforeEnter.cursorRow(), c.row);
        EXPECT_EQ(beforeEnter.cursorColumn(), c.column);
    }
}

// A line that wraps past the last column, edited near its start: the rows
// below follow, and the row it ends on keeps no stale letter.
TEST(LineEditor, AWrappedLineIsRedrawnAcrossItsRows)
{
    test::TestConsole console;
    console.locate(10, 70);
    const std::string typed = "abcdefghijklmnopqrst";  // 11 on row 10, 9 on row 11
    console.terminal.typeSent(keys({typed, home, "XY"}));
    console.terminal.typeSent("\r");
    EXPECT_EQ(console.lineInput(), "XY" + typed);
    EXPECT_EQ(console.screen().rowText(10).substr(69), "XYabcdefghi");
    EXPECT_EQ(trimmed(console.screen().rowText(11)), "jklmnopqrst");
    EXPECT_EQ(console.screen().cursorRow(), 12);

    console.locate(15, 70);
    console.terminal.typeSent(keys({typed, home, del, del, del}));
    console.terminal.typeSent("\r");
    EXPECT_EQ(console.lineInput(), typed.substr(3));
    EXPECT_EQ(console.screen().rowText(15).substr(69), "defghijklmn");
    EXPECT_EQ(trimmed(console.screen().rowText(16)), "opqrst");
}

TEST(LineEditor, FortyColumnsWrapAtTheirOwnLastColumn)
{
    test::TestConsole console;
    console.setWidth(40);
    console.locate(5, 35);
    console.terminal.typeSent(keys({"abcdefghij", home, "X", end, "\x7f"}));
    console.terminal.typeSent("\r");
    EXPECT_EQ(console.lineInput(), "Xabcdefghi");
    EXPECT_EQ(console.screen().rowText(5).substr(34), "Xabcde");
    EXPECT_EQ(trimmed(console.screen().rowText(6)), "fghi");
}

// On the bottom row the screen scrolls as the line grows; the line's letters
// move up with it and the cursor keeps to them.
TEST(LineEditor, ALineOnTheBottomRowFollowsTheScroll)
{
    test::TestConsole console;
    console.locate(24, 1);
    console.printLine("above");
    const std::string typed(79, 'a');
    // The 80th letter, put in at the start, fills the bottom row and scrolls.
    console.terminal.typeSent(keys({typed, home, "Z", "Y", end, "b"}));
    console.terminal.typeSent("\r");
    EXPECT_EQ(console.lineInput(), "ZY" + typed + "b");
    EXPECT_EQ(trimmed(console.screen().rowText(22)), "above");
    EXPECT_EQ(console.screen().rowText(23), "ZY" + std::string(78, 'a'));
    EXPECT_EQ(trimmed(console.screen().rowText(24)), "ab");
    EXPECT_EQ(console.screen().cursorRow(), 25);
    EXPECT_EQ(console.screen().cursorColumn(), 1);
}

// A line of exactly one row, ended after the cursor was moved back to its end,
// leaves no empty row, as when it was typed straight.
TEST(LineEditor, ALineThatFillsItsRowIsEndedOnceAfterMoves)
{
    for (const int row : {3, 25}) {
        SCOPED_TRACE(row);
        test::TestConsole console;
        console.locate(row, 1);
        console.terminal.typeSent(keys({std::string(80, 'q'), left, right}));
        console.terminal.typeSent("\r");
        console.lineInput();
        const int lineRow = row == 25 ? 24 : row;
        EXPECT_EQ(console.screen().rowText(lineRow), std::string(80, 'q'));
        EXPECT_EQ(console.screen().cursorRow(), lineRow + 1);
        EXPECT_EQ(console.screen().cursorColumn(), 1);
    }
}

TEST(LineEditor, AFullLineTakesNoLetterPutInAndSaysItWasCut)
{
    test::TestConsole console;
    console.terminal.typeSent(keys({"abcde", home, "x", left, end, "y"}));
    console.terminal.typeSent("\r");
    EXPECT_EQ(console.promptInput("", false, 5), "abcde");
    EXPECT_EQ(console.terminal.bells, 2);
    EXPECT_TRUE(console.typingNotes().cut);
    EXPECT_EQ(trimmed(console.screen().rowText(1)), "abcde");
}

// Backspace and Ctrl-U never reach into the prompt, wherever the cursor is.
TEST(LineEditor, EditsStayWithinTheTypedLine)
{
    test::TestConsole console;
    console.locate(20, 1);
    console.terminal.typeSent(keys({"ab", home, "\x7f\x7f", ctrlW, ctrlU, ctrlU, "z"}));
    console.terminal.typeSent("\r");
    EXPECT_EQ(console.promptInput("Go ", false), "z");
    EXPECT_EQ(trimmed(console.screen().rowText(20)), "Go z");
}

}  // namespace
}  // namespace vek
